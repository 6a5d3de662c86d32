#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The running editor's frames: the limits of edit windows and frames; typing marks the caption,
// closing a modified document asks, and the answers decide.
namespace {

constexpr DWORD kWaitMs = EditorProcess::kWindowWaitMs;
constexpr DWORD kCommandWaitMs = 60000;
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
    return WaitUntil([&] { return TextOfWindow(window) == text; }, kWaitMs);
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
    WaitUntil([&] { return !::IsWindow(box); }, kWaitMs);
    return text;
}

// Whether a frame just started shows its one tab in a tab strip: the editor's settings have
// tab mode on.
bool InTabMode(HWND frame)
{
    return EditorProcess::Tabs(frame) == 1 &&
           ::IsWindowVisible(::FindWindowExW(frame, nullptr, L"SysTabControl32", nullptr));
}

// The running editor tells the limit of edit windows once it is reached: fifty tabs, the
// smallest count that reaches it. The limits are counted through all the steps by the frame's
// own tests in process.
TEST(FrameEndToEnd, TheLimitOfEditWindowsIsToldWhenItIsReached)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    if (!InTabMode(frame)) {
        GTEST_SKIP() << "the editor's settings have tab mode off";
    }
    // The new tabs are queued at once, so the editor makes them one after the other without
    // a repaint between them.
    for (int tab = 1; tab < 50; ++tab) {
        ASSERT_TRUE(::PostMessageW(frame, WM_COMMAND, kCmdNewInTab, 0)) << tab;
    }
    // Fifty edit windows take a while on a busy machine; only a count that never comes fails.
    ASSERT_TRUE(WaitUntil([&] { return EditorProcess::Tabs(frame) == 50; }, 300000)) << EditorProcess::Tabs(frame);
    EXPECT_FALSE(editor.BoxShown());
    // The 51st edit window is refused with its box.
    ::PostMessageW(frame, WM_COMMAND, kCmdNewInTab, 0);
    EXPECT_EQ(L"これ以上、ウィンドウを開けません", Answer(editor, IDOK));
    EXPECT_EQ(50, EditorProcess::Tabs(frame));
    EXPECT_FALSE(editor.BoxShown());

    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// Whether the toolbar shows the command's button enabled.
bool ButtonEnabled(HWND toolbar, UINT command)
{
    DWORD_PTR state = 0;
    ::SendMessageTimeoutW(toolbar, 0x0409 /* TB_ISBUTTONENABLED */, command, 0, SMTO_ABORTIFHUNG, kWaitMs, &state);
    return state != 0;
}

// Sends a menu command to the frame and waits until it is carried out; false when it did not
// end in time (a box the command showed is waiting).
bool Command(HWND frame, WPARAM command)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(frame, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG, kCommandWaitMs, &result) != 0;
}

// The command line of a second start naming the files, each quoted.
std::wstring QuotedNames(const std::vector<std::wstring>& paths)
{
    std::wstring line;
    for (const std::wstring& path : paths) {
        line += (line.empty() ? L"\"" : L" \"") + path + L"\"";
    }
    return line;
}

// Files opened and closed again give their tabs back: a person who opens 49 files at a time
// and closes them again can go on doing so, however many files the run has opened. Fifty tabs
// open refuse the next file with the limit's box, once for each hand-over however many files
// it names.
TEST(FrameEndToEnd, FilesOpenedAndClosedAgainGiveTheirTabsBack)
{
    TempFolder folder;
    std::vector<std::wstring> files;
    for (int i = 0; i < 49; ++i) {
        files.push_back(folder.Path(L"メモ" + std::to_wstring(i) + L".txt"));
        WriteFileBytes(files.back(), "line " + std::to_string(i) + "\r\n");
    }
    const std::vector<std::wstring> more = {folder.Path(L"追加1.txt"), folder.Path(L"追加2.txt")};
    for (const std::wstring& path : more) {
        WriteFileBytes(path, "more\r\n");
    }
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    if (!InTabMode(frame)) {
        GTEST_SKIP() << "the editor's settings have tab mode off";
    }
    // Five times 49 files: more than the 150 new documents that once ended a run.
    for (int cycle = 1; cycle <= 5; ++cycle) {
        ASSERT_TRUE(editor.HandOver(frame, QuotedNames(files))) << "cycle " << cycle << ": a box waits";
        ASSERT_EQ(50, EditorProcess::Tabs(frame)) << "cycle " << cycle;
        ASSERT_FALSE(editor.BoxShown()) << "cycle " << cycle;
        if (cycle == 5) {
            break;
        }
        for (int tab = 1; tab < 50; ++tab) {
            ASSERT_TRUE(Command(frame, kCmdCloseTab)) << "cycle " << cycle;
        }
        ASSERT_EQ(1, EditorProcess::Tabs(frame)) << "cycle " << cycle;
    }

    // Fifty tabs are open: every second start that names files is told, with one box.
    for (int refusal = 1; refusal <= 2; ++refusal) {
        EditorProcess second(QuotedNames(more), folder.Dir());
        ASSERT_TRUE(second.Started());
        EXPECT_EQ(L"これ以上、ウィンドウを開けません", Answer(editor, IDOK)) << refusal;
        EXPECT_EQ(0u, second.WaitForExit()) << refusal;
        EXPECT_FALSE(editor.BoxShown()) << refusal;
        EXPECT_EQ(50, EditorProcess::Tabs(frame));
    }

    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// Windows opened and closed again give their place back: a run that has opened and closed
// more than fifty windows opens another.
TEST(FrameEndToEnd, WindowsOpenedAndClosedAgainGiveTheirPlaceBack)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND first = editor.WaitForFrame();
    ASSERT_NE(nullptr, first);
    for (int window = 2; window <= 55; ++window) {
        ASSERT_TRUE(Command(first, kCmdNewInWindow)) << "window " << window << ": a box waits";
        ASSERT_FALSE(editor.BoxShown()) << "window " << window;
        std::vector<HWND> frames = FramesOfProcess(first);
        ASSERT_EQ(2u, frames.size()) << "window " << window;
        const HWND opened = frames[0] == first ? frames[1] : frames[0];
        ::PostMessageW(opened, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return FramesOfProcess(first).size() == 1; }, kCommandWaitMs))
            << "window " << window;
    }
    EXPECT_FALSE(editor.BoxShown());

    ::PostMessageW(first, WM_COMMAND, kCmdExitAll, 0);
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
        ::SendMessageTimeoutW(first, WM_COMMAND, kCmdNewInWindow, 0, SMTO_ABORTIFHUNG, kWaitMs, &result);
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

// The toolbar's undo and redo buttons show what the Edit menu shows: nothing to redo in a new
// document, something once a change is undone, nothing again once it is redone.
TEST(FrameEndToEnd, TheToolbarsRedoFollowsWhetherThereIsSomethingToRedo)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    const HWND toolbar = ::FindWindowExW(frame, nullptr, L"ToolbarWindow32", nullptr);
    ASSERT_NE(nullptr, toolbar);
    auto enabled = [&](UINT command) { return ButtonEnabled(toolbar, command); };
    ASSERT_NE(-1, ::SendMessageW(toolbar, 0x0419 /* TB_COMMANDTOINDEX */, kCmdRedo, 0));
    EXPECT_FALSE(enabled(kCmdRedo));
    EXPECT_FALSE(enabled(kCmdUndo));
    Type(frame, L"abc");
    EXPECT_TRUE(WaitUntil([&] { return enabled(kCmdUndo); }));
    EXPECT_FALSE(enabled(kCmdRedo));
    ::PostMessageW(frame, WM_COMMAND, kCmdUndo, 0);
    EXPECT_TRUE(WaitUntil([&] { return enabled(kCmdRedo); }));
    ::PostMessageW(frame, WM_COMMAND, kCmdRedo, 0);
    EXPECT_TRUE(WaitUntil([&] { return !enabled(kCmdRedo); }));
    // The document is changed: the program asks before it ends.
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    const HWND question = editor.WaitForBox();
    ASSERT_NE(nullptr, question);
    ::PostMessageW(question, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

// Read-only mode switched on and off again in one window leaves the buttons of undo, redo, cut
// and delete of another window as its document has them: nothing to undo or redo in a new
// document, nothing to cut or delete in an empty one.
TEST(FrameEndToEnd, TheToolbarOfAnotherWindowFollowsItsDocumentAfterReadOnlyMode)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Started());
    const HWND first = editor.WaitForFrame();
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(Command(first, kCmdNewInWindow));
    const std::vector<HWND> frames = FramesOfProcess(first);
    ASSERT_EQ(2u, frames.size());
    const HWND second = frames[0] == first ? frames[1] : frames[0];
    const HWND toolbar = ::FindWindowExW(second, nullptr, L"ToolbarWindow32", nullptr);
    ASSERT_NE(nullptr, toolbar);
    auto enabled = [&](UINT command) { return ButtonEnabled(toolbar, command); };
    const UINT commands[] = {kCmdUndo, kCmdRedo, kCmdCut, kCmdDelete};
    for (const UINT command : commands) {
        EXPECT_FALSE(enabled(command)) << command;
    }
    Type(first, L"abc");
    ASSERT_TRUE(Command(first, kCmdReadOnly));
    ASSERT_TRUE(Command(first, kCmdReadOnly));
    for (const UINT command : commands) {
        EXPECT_FALSE(enabled(command)) << command;
    }
    // The first window's document is changed: the program asks before it ends.
    ::PostMessageW(first, WM_COMMAND, kCmdExitAll, 0);
    const HWND question = editor.WaitForBox();
    ASSERT_NE(nullptr, question);
    ::PostMessageW(question, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

}  // namespace
