#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/EditorProcess.h"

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

}  // namespace
