#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/shell/EditorProcess.h"

// The running editor's frames: the limits of edit windows and new documents.
namespace {

constexpr WPARAM kCmdExitAll = 10143;
constexpr WPARAM kCmdNewTab = 10103;
constexpr WPARAM kCmdCloseTab = 10456;
constexpr UINT kTabCount = 0x1304;  // TCM_GETITEMCOUNT
constexpr DWORD kWaitMs = 10000;
constexpr DWORD kPollMs = 20;

// Answers the box that is up and waits until it is gone; its text, or empty when no box came.
std::wstring Answer(const EditorProcess& editor, int button)
{
    const HWND box = editor.WaitForBox(kWaitMs);
    if (!box) {
        return std::wstring();
    }
    const std::wstring text = BoxText(box);
    ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
    const DWORD start = ::GetTickCount();
    while (::IsWindow(box) && ::GetTickCount() - start < kWaitMs) {
        ::Sleep(kPollMs);
    }
    return text;
}

// Sends a command and waits until it is carried out; false when a box it showed is waiting.
bool Command(HWND frame, WPARAM command)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(frame, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG, kWaitMs, &result) != 0;
}

int Tabs(HWND frame)
{
    const HWND strip = ::FindWindowExW(frame, nullptr, L"SysTabControl32", nullptr);
    return strip ? static_cast<int>(::SendMessageW(strip, kTabCount, 0, 0)) : 0;
}

TEST(FrameEndToEnd, TheLimitsOfEditWindowsAndNewDocumentsAreToldOnce)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    if (Tabs(frame) != 1 || !::IsWindowVisible(::FindWindowExW(frame, nullptr, L"SysTabControl32", nullptr))) {
        GTEST_SKIP() << "the editor's settings have tab mode off";
    }
    // New documents 2 to 100, each closed again, then 49 more kept open: 50 edit windows,
    // 149 new documents.
    for (int made = 1; made < 100; ++made) {
        ASSERT_TRUE(Command(frame, kCmdNewTab)) << made;
        ASSERT_TRUE(Command(frame, kCmdCloseTab)) << made;
    }
    for (int tab = 1; tab < 50; ++tab) {
        ASSERT_TRUE(Command(frame, kCmdNewTab)) << tab;
    }
    EXPECT_EQ(50, Tabs(frame));
    EXPECT_FALSE(editor.BoxShown());
    // The 51st edit window is refused with its box.
    ::PostMessageW(frame, WM_COMMAND, kCmdNewTab, 0);
    EXPECT_EQ(L"これ以上、ウィンドウを開けません", Answer(editor, IDOK));
    EXPECT_EQ(50, Tabs(frame));
    // The 150th new document is made; the 151st is refused with its box, later ones without.
    ASSERT_TRUE(Command(frame, kCmdCloseTab));
    ASSERT_TRUE(Command(frame, kCmdNewTab));
    EXPECT_EQ(50, Tabs(frame));
    EXPECT_FALSE(editor.BoxShown());
    ASSERT_TRUE(Command(frame, kCmdCloseTab));
    ::PostMessageW(frame, WM_COMMAND, kCmdNewTab, 0);
    EXPECT_EQ(L"これ以上、ファイルは開けません", Answer(editor, IDOK));
    EXPECT_TRUE(Command(frame, kCmdNewTab));
    EXPECT_FALSE(editor.BoxShown());
    EXPECT_EQ(49, Tabs(frame));

    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

}  // namespace
