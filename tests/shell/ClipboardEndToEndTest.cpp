#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CommandIds.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The running editor's copy beside another program that reads the clipboard whenever it can,
// as clipboard viewers do: the copy waits for its moment instead of failing with a box.
namespace {

constexpr int kCopies = 40;
constexpr DWORD kReadingMs = 60;

TEST(ClipboardEndToEnd, CopiesWhileAnotherProgramKeepsReadingTheClipboard)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"copy.txt");
    WriteFileBytes(path, "コピーする文\r\n");
    EditorProcess editor(L"\"" + path + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);

    for (int copy = 0; copy < kCopies && !editor.BoxShown(); ++copy) {
        ::PostMessageW(frame, WM_COMMAND, kCmdSelectAll, 0);
        ::PostMessageW(frame, WM_COMMAND, kCmdCopy, 0);
        // The other program: opens the clipboard, reads it and closes it, again and again.
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < kReadingMs) {
            if (::OpenClipboard(nullptr)) {
                ::GetClipboardData(CF_UNICODETEXT);
                ::CloseClipboard();
            }
        }
    }
    const HWND box = editor.WaitForBox(0);
    EXPECT_EQ(nullptr, box) << testing::PrintToString(box ? BoxText(box) : std::wstring());
    if (box) {
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"コピーする文\r\n"; }));
}

}  // namespace
