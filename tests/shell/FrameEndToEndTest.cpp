#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/EditorProcess.h"
#include "tests/support/UserActions.h"

// The running editor's frames: the limits of edit windows and new documents; typing marks the
// caption, closing a modified document asks, and the answers decide.
namespace {

constexpr WPARAM kCmdExit = 10142;
constexpr WPARAM kCmdNewWindow = 10105;
constexpr WPARAM kCmdExitAll = 10143;
constexpr WPARAM kCmdNewTab = 10103;
constexpr WPARAM kCmdCloseTab = 10456;
constexpr UINT kTabCount = 0x1304;  // TCM_GETITEMCOUNT
constexpr DWORD kWaitMs = 10000;
constexpr DWORD kPollMs = 20;
const std::wstring kQuestion = L"確認：新規ファイルは更新されています\n保存しますか？";

struct FrameSearch {
    DWORD process;
    std::vector<HWND> frames;
};

BOOL CALLBACK CollectFrame(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<FrameSearch*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    if (process == search->process && std::wstring(className) == L"VINTREL" && ::IsWindowVisible(window)) {
        search->frames.push_back(window);
    }
    return TRUE;
}

// The visible frames of the process that owns frame.
std::vector<HWND> FramesOfProcess(HWND frame)
{
    FrameSearch search = {0, {}};
    ::GetWindowThreadProcessId(frame, &search.process);
    ::EnumWindows(&CollectFrame, reinterpret_cast<LPARAM>(&search));
    return search.frames;
}

// Waits until the window's caption is text; false after the wait.
bool WaitForCaption(HWND window, const std::wstring& text)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kWaitMs) {
        if (TextOfWindow(window) == text) {
            return true;
        }
        ::Sleep(kPollMs);
    }
    return false;
}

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

TEST(FrameEndToEnd, TypingMarksTheCaptionAndClosingAsksWhetherToSave)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(WaitForCaption(frame, L"タルベルエディタ - 新規1"));
    Type(frame, L"abc");
    EXPECT_TRUE(WaitForCaption(frame, L"タルベルエディタ - 新規1*")) << TextOfWindow(frame);

    // Cancel keeps the text and the program.
    ::PostMessageW(frame, WM_COMMAND, kCmdExit, 0);
    EXPECT_EQ(kQuestion, Answer(editor, IDCANCEL));
    EXPECT_TRUE(::IsWindow(frame));
    EXPECT_EQ(L"タルベルエディタ - 新規1*", TextOfWindow(frame));

    // No drops it, and the last window closing ends the program.
    ::PostMessageW(frame, WM_COMMAND, kCmdExit, 0);
    EXPECT_EQ(kQuestion, Answer(editor, IDNO));
    EXPECT_EQ(0u, editor.WaitForExit());
}

TEST(FrameEndToEnd, ExitAllOverThreeFramesAsksOncePerModifiedDocument)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND first = editor.WaitForFrame();
    ASSERT_NE(nullptr, first);
    for (int i = 0; i < 2; ++i) {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(first, WM_COMMAND, kCmdNewWindow, 0, SMTO_ABORTIFHUNG, kWaitMs, &result);
    }
    const std::vector<HWND> frames = FramesOfProcess(first);
    ASSERT_EQ(3u, frames.size());
    for (const HWND frame : frames) {
        Type(frame, L"x");
    }

    ::PostMessageW(first, WM_COMMAND, kCmdExitAll, 0);
    std::vector<std::wstring> questions;
    for (int i = 0; i < 3; ++i) {
        questions.push_back(Answer(editor, IDNO));
    }
    for (const std::wstring& question : questions) {
        EXPECT_NE(std::wstring::npos, question.find(L"は更新されています\n保存しますか？")) << question;
    }
    EXPECT_EQ(0u, editor.WaitForExit());
    EXPECT_FALSE(editor.BoxShown());
}

}  // namespace
