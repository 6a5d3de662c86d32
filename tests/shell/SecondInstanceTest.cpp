#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "core/CommandIds.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// Starts the built program tarvel.exe as a user would: a first instance, then second starts
// that hand their command line over and end.
namespace {

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// The frame windows ("VINTREL") of one process.
int CountFrames(DWORD processId, HWND* first = nullptr)
{
    int count = 0;
    for (HWND window = ::FindWindowExW(nullptr, nullptr, L"VINTREL", nullptr); window;
         window = ::FindWindowExW(nullptr, window, L"VINTREL", nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId) {
            if (count == 0 && first) {
                *first = window;
            }
            ++count;
        }
    }
    return count;
}

TEST(SecondInstanceTest, ASecondStartHandsItsFilesOverAndEnds)
{
    const std::wstring program = EditorProcess::ProgramPath();
    ASSERT_TRUE(FileExists(program)) << "tarvel.exe is built beside the tests";
    ASSERT_EQ(nullptr, ::FindWindowW(L"VINTREL", nullptr)) << "another editor is running";
    const std::wstring handOverFile = FolderOf(program) + L"コマンドライン.ini";
    const std::wstring environmentFile = FolderOf(program) + L"環境設定.ini";
    ::DeleteFileW(handOverFile.c_str());
    // Written by the running editor when it ends, never by a second start.
    ::DeleteFileW(environmentFile.c_str());

    TempFolder folder;
    EditorProcess first(L"", folder.Dir());
    ASSERT_TRUE(first.Started());
    const HWND frame = first.WaitForFrame();
    ASSERT_NE(nullptr, frame);

    // The running editor opens what it is handed: the file exists, so no error box waits.
    ASSERT_TRUE(::CreateDirectoryW(folder.Path(L"sub").c_str(), nullptr));
    WriteFileBytes(folder.Path(L"sub\\メモ 1.txt"), "memo");
    // A relative name, as typed in another folder.
    EditorProcess second(L"\"sub\\メモ 1.txt\"", folder.Dir());
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(0u, second.WaitForExit());
    EXPECT_FALSE(FileExists(handOverFile));
    EXPECT_FALSE(FileExists(environmentFile));
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(1, CountFrames(first.Id()));

    // Nothing to hand over: the second start ends at once.
    EditorProcess empty(L"", folder.Dir());
    ASSERT_TRUE(empty.Started());
    EXPECT_EQ(0u, empty.WaitForExit());
    EXPECT_FALSE(FileExists(handOverFile));
    EXPECT_FALSE(FileExists(environmentFile));
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(1, CountFrames(first.Id()));

    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, first.WaitForExit());
    EXPECT_EQ(nullptr, ::FindWindowW(L"VINTREL", nullptr));
    EXPECT_TRUE(FileExists(environmentFile));
}

// The tabs of every frame of the process, read through each frame's tab strip.
int CountTabs(DWORD processId)
{
    int tabs = 0;
    for (HWND window = ::FindWindowExW(nullptr, nullptr, L"VINTREL", nullptr); window;
         window = ::FindWindowExW(nullptr, window, L"VINTREL", nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != processId) {
            continue;
        }
        if (HWND strip = ::FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr)) {
            tabs += static_cast<int>(::SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0));
        }
    }
    return tabs;
}

TEST(SecondInstanceTest, FilesOfTheFirstStartOpenAsTabs)
{
    const std::wstring program = EditorProcess::ProgramPath();
    ASSERT_TRUE(FileExists(program)) << "tarvel.exe is built beside the tests";
    ASSERT_EQ(nullptr, ::FindWindowW(L"VINTREL", nullptr)) << "another editor is running";

    TempFolder folder;
    WriteFileBytes(folder.Path(L"first.txt"), "one\r\n");
    WriteFileBytes(folder.Path(L"名前 に 空白.txt"), "two\r\n");
    EditorProcess editor(L"first.txt \"名前 に 空白.txt\"", folder.Dir());
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);

    // The first file goes into the empty first tab, so two files make two tabs, not three. The
    // files are opened one after the other and the last one shown: once its name is in the
    // caption, every tab the start makes is there.
    EXPECT_TRUE(WaitUntil([&] { return TextOfWindow(frame).find(L"名前 に 空白.txt") != std::wstring::npos; }, 30000))
        << testing::PrintToString(TextOfWindow(frame));
    EXPECT_EQ(2, CountTabs(editor.Id()));
    const std::wstring caption = TextOfWindow(frame);
    EXPECT_EQ(0u, caption.find(L"タルベルエディタ - ")) << testing::PrintToString(caption);
    EXPECT_EQ(std::wstring::npos, caption.find(L"新規")) << testing::PrintToString(caption);

    for (HWND window = ::FindWindowExW(nullptr, nullptr, L"VINTREL", nullptr); window;
         window = ::FindWindowExW(nullptr, window, L"VINTREL", nullptr)) {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(0u, editor.WaitForExit());
}

// Two copies of the program in folders of their own, each beside what it reads and writes.
class ProgramCopies {
public:
    ProgramCopies()
    {
        for (const wchar_t* copy : {L"A", L"B"}) {
            made_ = made_ && ::CreateDirectoryW(Dir(copy).c_str(), nullptr) &&
                    ::CopyFileW(EditorProcess::ProgramPath().c_str(), Program(copy).c_str(), TRUE);
        }
    }

    bool Made() const { return made_; }
    std::wstring Dir(const wchar_t* copy) const { return folder.Path(copy) + L"\\"; }
    std::wstring Program(const wchar_t* copy) const { return Dir(copy) + L"tarvel.exe"; }

    TempFolder folder;

private:
    bool made_ = true;
};

// The name of the document in a frame's caption.
bool CaptionNames(HWND frame, const std::wstring& name)
{
    return TextOfWindow(frame).find(name) != std::wstring::npos;
}

// A copy of the program started while a copy in another folder runs hands its file to the
// running one, which opens it in a tab of its own; no box is shown and nothing is left behind.
TEST(SecondInstanceTest, ACopyInAnotherFolderHandsItsFileToTheRunningCopy)
{
    ASSERT_EQ(nullptr, ::FindWindowW(L"VINTREL", nullptr)) << "another editor is running";
    ProgramCopies copies;
    ASSERT_TRUE(copies.Made());
    WriteFileBytes(copies.folder.Path(L"b.txt"), "bee\r\n");

    EditorProcess first(L"", copies.folder.Dir(), copies.Program(L"A"));
    ASSERT_TRUE(first.Started());
    const HWND frame = first.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    if (CountTabs(first.Id()) != 1) {
        GTEST_SKIP() << "the editor's settings have tab mode off";
    }

    EditorProcess second(L"b.txt", copies.folder.Dir(), copies.Program(L"B"));
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(0u, second.WaitForExit());
    EXPECT_FALSE(first.BoxShown());
    EXPECT_EQ(2, CountTabs(first.Id()));
    EXPECT_TRUE(WaitUntil([&] { return CaptionNames(frame, L"b.txt"); }))
        << testing::PrintToString(TextOfWindow(frame));
    EXPECT_FALSE(FileExists(copies.Dir(L"A") + L"コマンドライン.ini"));
    EXPECT_FALSE(FileExists(copies.Dir(L"B") + L"コマンドライン.ini"));

    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, first.WaitForExit());
}

// Where the running copy cannot be given the file (its folder takes no hand-over file), the
// copy started last opens it in an editor of its own; neither says anything.
TEST(SecondInstanceTest, ACopyThatCannotHandItsFileOverOpensItItself)
{
    ASSERT_EQ(nullptr, ::FindWindowW(L"VINTREL", nullptr)) << "another editor is running";
    ProgramCopies copies;
    ASSERT_TRUE(copies.Made());
    ASSERT_TRUE(::CreateDirectoryW((copies.Dir(L"A") + L"コマンドライン.ini").c_str(), nullptr));
    WriteFileBytes(copies.folder.Path(L"b.txt"), "bee\r\n");

    EditorProcess first(L"", copies.folder.Dir(), copies.Program(L"A"));
    ASSERT_TRUE(first.Started());
    const HWND firstFrame = first.WaitForFrame();
    ASSERT_NE(nullptr, firstFrame);

    EditorProcess second(L"b.txt", copies.folder.Dir(), copies.Program(L"B"));
    ASSERT_TRUE(second.Started());
    const HWND secondFrame = second.WaitForFrame();
    ASSERT_NE(nullptr, secondFrame);
    EXPECT_TRUE(WaitUntil([&] { return CaptionNames(secondFrame, L"b.txt"); }))
        << testing::PrintToString(TextOfWindow(secondFrame));
    EXPECT_FALSE(first.BoxShown());
    EXPECT_FALSE(second.BoxShown());
    EXPECT_EQ(1, CountFrames(first.Id()));
    EXPECT_FALSE(CaptionNames(firstFrame, L"b.txt"));

    ::PostMessageW(secondFrame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, second.WaitForExit());
    ::PostMessageW(firstFrame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, first.WaitForExit());
}

}  // namespace
