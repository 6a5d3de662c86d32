#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/CGlobal.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/EncodedText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The running editor greps a folder of Japanese files in several encodings into a report
// tab, and the tag jump's default key (F11 in the default bindings) on a hit line of the
// report opens that file at that line.
namespace {

constexpr DWORD kSettleMs = 20000;

// "タルベルエディタの説明", "これは検索のテストです", "三行目", "もう一度検索する", each ended
// by CR LF, in the encodings the files of the folder are written in.
const wchar_t kText[] = L"タルベルエディタの説明\r\nこれは検索のテストです\r\n三行目\r\nもう一度検索する\r\n";
const char kJis[] = "\x1B$B%\x3F%k%Y%k%(%G%#%\x3F$N@bL@\x1B(B\r\n\x1B$B$3$l$O8!:w$N%F%9%H$G$9\x1B(B\r\n"
                    "\x1B$B;09TL\\\x1B(B\r\n\x1B$B$b$&0lEY8!:w$9$k\x1B(B\r\n";
const char kEuc[] = "\xA5\xBF\xA5\xEB\xA5\xD9\xA5\xEB\xA5\xA8\xA5\xC7\xA5\xA3\xA5\xBF\xA4\xCE\xC0\xE2\xCC\xC0\r\n"
                    "\xA4\xB3\xA4\xEC\xA4\xCF\xB8\xA1\xBA\xF7\xA4\xCE\xA5\xC6\xA5\xB9\xA5\xC8\xA4\xC7\xA4\xB9\r\n"
                    "\xBB\xB0\xB9\xD4\xCC\xDC\r\n"
                    "\xA4\xE2\xA4\xA6\xB0\xEC\xC5\xD9\xB8\xA1\xBA\xF7\xA4\xB9\xA4\xEB\r\n";

std::string Utf16WithMark(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

// Posts a command to the frame, in the order of its queue with the keys posted before it.
void Post(HWND frame, WPARAM command)
{
    ::PostMessageW(frame, WM_COMMAND, command, 0);
}

void PostKey(HWND frame, UINT key)
{
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(frame, WM_KEYDOWN, key, scan | 1);
    ::PostMessageW(frame, WM_KEYUP, key, scan | 1 | (3LL << 30));
}

// What the editor copies after the posted commands, once it is on the clipboard; empty when
// nothing came within waitMs. The clipboard is opened only after the editor has changed it: a
// clipboard held open by the test at the moment the editor opens it would make the copy fail
// with the editor's box, as a person's copy fails while another program holds it.
std::wstring Copied(HWND frame, const std::vector<WPARAM>& commands, DWORD waitMs = kSettleMs)
{
    const DWORD before = ::GetClipboardSequenceNumber();
    for (WPARAM command : commands) {
        Post(frame, command);
    }
    std::wstring text;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < waitMs) {
        if (::GetClipboardSequenceNumber() != before && !(text = ClipboardText()).empty()) {
            break;
        }
        ::Sleep(50);
    }
    return text;
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The window as the screen shows it, kept beside the tests as a bitmap for whoever looks at a
// run afterwards.
void SaveScreenshot(HWND window, const std::wstring& name)
{
    RECT placed = {};
    ::GetWindowRect(window, &placed);
    const int width = placed.right - placed.left;
    const int height = placed.bottom - placed.top;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, placed.left, placed.top, SRCCOPY);
        ::GdiFlush();
        wchar_t folder[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
        const std::wstring directory = std::wstring(folder) + L"..\\screenshots";
        ::CreateDirectoryW(directory.c_str(), nullptr);
        BITMAPFILEHEADER file = {};
        const DWORD pixelBytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + pixelBytes;
        const HANDLE handle = ::CreateFileW((directory + L"\\" + name + L".bmp").c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, 0, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ::WriteFile(handle, &file, sizeof file, &written, nullptr);
            ::WriteFile(handle, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
            ::WriteFile(handle, bits, pixelBytes, &written, nullptr);
            ::CloseHandle(handle);
        }
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

// Sets a check box of the dialog as the user would click it.
void SetCheck(HWND dialog, int id, bool on)
{
    if ((::IsDlgButtonChecked(dialog, id) == BST_CHECKED) != on) {
        ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    }
}

TEST(GrepEndToEnd, AReportOfJapaneseFilesAndAJumpFromItsHitLine)
{
    TempFolder folder;
    ::CreateDirectoryW(folder.Path(L"sub").c_str(), nullptr);
    WriteFileBytes(folder.Path(L"sjis.txt"), Encoded(932, kText));
    WriteFileBytes(folder.Path(L"utf8.txt"), Encoded(CP_UTF8, kText));
    WriteFileBytes(folder.Path(L"utf16.txt"), Utf16WithMark(kText));
    WriteFileBytes(folder.Path(L"sub\\euc.txt"), kEuc);
    WriteFileBytes(folder.Path(L"sub\\jis.txt"), kJis);
    WriteFileBytes(folder.Path(L"sub\\skip.log"), Encoded(CP_UTF8, kText));
    std::wstring typed = folder.Dir();
    typed.pop_back();

    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);

    Post(frame, kCmdGrep);
    const HWND dialog = editor.WaitForWindow(L"Grepで検索", L"#32770");
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(VisibleOnScreen(dialog));
    EXPECT_FALSE(::IsWindowEnabled(frame));
    // A person types the search text at once: the focus is in its box.
    const HWND text = ::GetDlgItem(dialog, IDC_GREP_TEXT);
    EXPECT_EQ(text, ::GetParent(editor.WaitForFocus([&](HWND focus) { return ::GetParent(focus) == text; })));
    ::SetDlgItemTextW(dialog, IDC_GREP_TEXT, L"検索");
    ::SetDlgItemTextW(dialog, IDC_GREP_FOLDER, typed.c_str());
    ::SetDlgItemTextW(dialog, IDC_GREP_EXTENSIONS, L"txt");
    ::SendMessageW(::GetDlgItem(dialog, IDC_GREP_ENCODING), CB_SETCURSEL, 0, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_GREP_ENCODING, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_GREP_ENCODING)));
    SetCheck(dialog, IDC_GREP_WHOLE_WORD, false);
    SetCheck(dialog, IDC_GREP_MATCH_CASE, true);
    SetCheck(dialog, IDC_GREP_REGEX, false);
    SetCheck(dialog, IDC_GREP_SUBFOLDERS, true);
    SetCheck(dialog, IDC_GREP_PROGRESS, true);
    ::UpdateWindow(dialog);
    SaveScreenshot(dialog, L"grep_dialog");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !editor.BoxShown() && ::IsWindowEnabled(frame); }, kSettleMs));

    // While the grep runs it takes the messages of the queue and drops those it has no use
    // for, so the report is copied again until its closing line is there.
    std::wstring report;
    ASSERT_TRUE(WaitUntil(
        [&] {
            report = Copied(frame, {kCmdSelectAll, kCmdCopy}, 1000);
            return report.find(L"終了しました") != std::wstring::npos;
        },
        kSettleMs))
        << testing::PrintToString(report);
    const std::vector<std::wstring> lines = Lines(report);
    SaveScreenshot(frame, L"grep_report");
    const std::vector<std::wstring> header = {L"　検索文字列　：検索",
                                              L"　検索フォルダ：" + typed,
                                              L"　拡張子　　　：  txt",
                                              L"　文字コード　：自動判別",
                                              L"×単語単位で探す",
                                              L"○大文字・小文字を区別する",
                                              L"×正規表現を使う",
                                              L"○サブフォルダも検索する",
                                              L"// * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * "
                                              L"- * - * //",
                                              L""};
    ASSERT_EQ(22u, lines.size()) << testing::PrintToString(lines);
    EXPECT_EQ(header, std::vector<std::wstring>(lines.begin(), lines.begin() + 10));
    std::set<std::wstring> expected;
    for (const wchar_t* name : {L"sjis.txt", L"utf8.txt", L"utf16.txt", L"sub\\euc.txt", L"sub\\jis.txt"}) {
        expected.insert(std::wstring(name) + L" <2> :これは検索のテストです");
        expected.insert(std::wstring(name) + L" <4> :もう一度検索する");
    }
    EXPECT_EQ(expected, std::set<std::wstring>(lines.begin() + 10, lines.begin() + 20));
    EXPECT_EQ(L"終了しました", lines[20]);
    EXPECT_EQ(L"", lines[21]);

    // After the copy the caret stands at the end of the report; two lines up is the last
    // hit, and the tag jump's key there opens its file at its line.
    const std::wstring& hit = lines[19];
    const std::wstring name = hit.substr(0, hit.find(L" <"));
    const bool secondLine = hit.find(L"<2>") != std::wstring::npos;
    for (int i = 0; i < 2; ++i) {
        PostKey(frame, VK_UP);
    }
    PostKey(frame, VK_HOME);
    PostKey(frame, VK_F11);
    const std::wstring fileName = name.substr(name.rfind(L'\\') == std::wstring::npos ? 0 : name.rfind(L'\\') + 1);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::wstring caption = TextOfWindow(frame);
            return caption.find(fileName) != std::wstring::npos;
        },
        kSettleMs))
        << testing::PrintToString(TextOfWindow(frame)) << testing::PrintToString(name);
    EXPECT_EQ(secondLine ? L"これは" : L"もう", Copied(frame, {kCmdSelectWord, kCmdCopy}))
        << testing::PrintToString(hit);
    SaveScreenshot(frame, L"grep_jumped");
    EXPECT_FALSE(editor.BoxShown());
}

}  // namespace
