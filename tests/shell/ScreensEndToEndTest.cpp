#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "core/CommandIds.h"
#include "tests/shell/ScreenCapture.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// What a person sees of the running editor, kept as pictures (build/screenshots, which
// tools/run turns into build/*.png): the Direct2D pane with Japanese and Latin text, the
// search dialog over it, the format settings sheet and the print preview without a printer.
namespace {

constexpr DWORD kWaitMs = 15000;

// Shift_JIS bytes of a UTF-16 text, as a Japanese user's files are.
std::string ShiftJis(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

TEST(EditorScreens, TheDirect2DPaneTheSearchDialogTheFormatSheetAndThePrintPreviewAreShown)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"サンプル.txt");
    std::wstring text;
    for (int i = 0; i < 4; ++i) {
        text += L"// 文字列を検索して置換する例です。\r\n"
                L"int 行数 = CountLines(text);\t// 行を数える\r\n"
                L"const wchar_t* 見出し = L\"タルベルエディタ\";\r\n"
                L"for (int i = 0; i < 行数; ++i) { Print(i); }\r\n\r\n";
    }
    WriteFileBytes(path, ShiftJis(text));
    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(WaitUntil([&] { return TextOfWindow(frame).find(L"サンプル.txt") != std::wstring::npos; }));

    ::SendMessageW(frame, WM_COMMAND, kCmdRendererD2D, 0);
    // Direct2D draws the glyphs: the text area holds as much ink as text gives.
    Screenshot pane;
    EXPECT_TRUE(WaitUntil([&] {
        pane = CaptureClient(frame);
        const RECT text = {pane.width / 20, pane.height / 5, pane.width / 2, pane.height * 3 / 5};
        return pane.width > 100 && DarkPixels(pane, text) > 800;
    })) << "no text drawn by Direct2D";
    SaveScreenshot(pane, L"direct2d-pane");

    ::SendMessageW(frame, WM_COMMAND, kCmdFind, 0);
    const HWND search = editor.WaitForWindow(L"検索", L"#32770");
    ASSERT_NE(nullptr, search);
    EXPECT_TRUE(VisibleOnScreen(search));
    SaveScreenshot(CaptureSettled(frame, CaptureWindow), L"search-dialog");
    ::SendMessageW(search, WM_COMMAND, IDCANCEL, 0);

    ::PostMessageW(frame, WM_COMMAND, kCmdFormatSettings, 0);
    const HWND sheet = editor.WaitForWindow(L"書式設定", L"PropSheet");
    ASSERT_NE(nullptr, sheet);
    EXPECT_TRUE(VisibleOnScreen(sheet));
    SaveScreenshot(CaptureSettled(sheet, CaptureWindow), L"format-sheet");
    ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(sheet); }));

    // Without a printer the preview shows the text on an A4 page and no error.
    ::PostMessageW(frame, WM_COMMAND, kCmdPrintPreview, 0);
    const HWND preview = editor.WaitForWindow(L"印刷プレビュー", L"PRT_PREVIEW");
    ASSERT_NE(nullptr, preview);
    EXPECT_TRUE(VisibleOnScreen(preview));
    Screenshot page;
    EXPECT_TRUE(WaitUntil([&] {
        page = CaptureClient(preview);
        const RECT body = {0, page.height / 8, page.width, page.height};
        return page.width > 100 && DarkPixels(page, body) > 400;
    })) << "no text on the previewed page";
    // A box about the missing printer would have come before the page was drawn.
    EXPECT_FALSE(editor.BoxShown()) << testing::PrintToString(BoxText(editor.WaitForBox(0)));
    SaveScreenshot(CaptureSettled(preview, CaptureWindow), L"print-preview");
    ::PostMessageW(preview, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(preview); }));
}

}  // namespace
