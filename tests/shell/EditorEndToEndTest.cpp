#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "core/CFmtSettings.h"
#include "core/CommandIds.h"
#include "tests/support/EditorFiles.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// Starts the editor program itself and drives it with window messages, as a user's clicks
// would.
namespace {

TEST(EditorEndToEnd, StartsWithAnEmptyTabAndTheCaptionOfANewDocument)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(L"タルベルエディタ - 新規1", TextOfWindow(frame));
    const HWND strip = ::FindWindowExW(frame, nullptr, L"SysTabControl32", nullptr);
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ(1, ::SendMessageW(strip, 0x1304 /* TCM_GETITEMCOUNT */, 0, 0));
    const HWND edit = ::FindWindowExW(frame, nullptr, L"EDITWND", nullptr);
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(::IsWindowVisible(edit));
    const HWND pane = ::FindWindowExW(edit, nullptr, L"EDITVIEW", nullptr);
    ASSERT_NE(nullptr, pane);
    EXPECT_TRUE(::IsWindowVisible(pane));

    ::PostMessageW(frame, WM_COMMAND, 10142, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

TEST(EditorEndToEnd, ExitAllEndsTheProgram)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ::PostMessageW(frame, WM_COMMAND, 10143, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// A highlight definition that cannot be read (a folder of that name) is told once at start,
// though the new document and the file read into it both load it.
TEST(EditorEndToEnd, AnUnreadableHighlightDefinitionIsToldOnceAtStart)
{
    TempFolder folder;
    const std::wstring definition = folder.Path(L"強調.hlt");
    ASSERT_TRUE(::CreateDirectoryW(definition.c_str(), nullptr));
    const std::wstring text = folder.Path(L"a.txt");
    WriteFileBytes(text, "int main;\r\n");
    ScopedFormatSettings settings([&](CFmtSettings& s) {
        s.useHighlight = 1;
        wcscpy(s.highlightPath, definition.c_str());
    });
    EditorProcess editor(L"\"" + text + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND box = editor.WaitForBox();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"強調定義体ファイルが読み込めませんでした\n" + definition, BoxText(box));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    // The next thing the person sees is the frame with the file, not the box again.
    HWND frame = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        frame = ::FindWindowW(L"VINTREL", nullptr);
        return (::IsWindow(box) == FALSE && editor.BoxShown()) ||
               (frame && ::IsWindowVisible(frame) && TextOfWindow(frame).find(L"a.txt") != std::wstring::npos);
    }));
    EXPECT_FALSE(editor.BoxShown()) << testing::PrintToString(BoxText(editor.WaitForBox(0)));
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
    ::RemoveDirectoryW(definition.c_str());
}

}  // namespace
