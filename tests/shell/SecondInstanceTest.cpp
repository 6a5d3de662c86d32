#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "tests/support/TempFolder.h"

// Starts the built program tarvel.exe as a user would: a first instance, then second starts
// that hand their command line over and end.
namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kPollMs = 50;
constexpr DWORD kWineProcessStartError = 1359;

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// The program lies in the resources folder beside the folder of the test executable.
std::wstring ProgramPath()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring relative = FolderOf(module) + L"..\\resources\\tarvel.exe";
    wchar_t full[MAX_PATH] = {};
    ::GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
    return full;
}

bool FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A started program; one still running when the test ends is terminated.
class Process {
public:
    ~Process()
    {
        if (info_.hProcess) {
            if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
                ::TerminateProcess(info_.hProcess, 99);
                ::WaitForSingleObject(info_.hProcess, kStartTimeoutMs);
            }
            ::CloseHandle(info_.hProcess);
            ::CloseHandle(info_.hThread);
        }
    }

    // Starts the program with the given arguments in the given current folder.
    bool Start(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder)
    {
        std::wstring commandLine = L"\"" + program + L"\"";
        if (!arguments.empty()) {
            commandLine += L" " + arguments;
        }
        // Wine now and then fails to start a process with this error; a second try works.
        for (int attempt = 0; attempt < 5; ++attempt) {
            STARTUPINFOW startup = {};
            startup.cb = sizeof(startup);
            if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.c_str(), &startup, &info_)) {
                return true;
            }
            if (::GetLastError() != kWineProcessStartError) {
                return false;
            }
            ::Sleep(kPollMs);
        }
        return false;
    }

    // The exit code, or STILL_ACTIVE when the program has not ended within the timeout.
    DWORD WaitForExit(DWORD timeoutMs = kStartTimeoutMs) const
    {
        ::WaitForSingleObject(info_.hProcess, timeoutMs);
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

    bool Running() const { return ::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD Id() const { return info_.dwProcessId; }

private:
    PROCESS_INFORMATION info_ = {};
};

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

// The first frame of the process once it is shown.
HWND WaitForFrame(const Process& process)
{
    for (DWORD waited = 0; waited < kStartTimeoutMs && process.Running(); waited += kPollMs) {
        HWND frame = nullptr;
        if (CountFrames(process.Id(), &frame) > 0 && ::IsWindowVisible(frame)) {
            return frame;
        }
        ::Sleep(kPollMs);
    }
    return nullptr;
}

TEST(SecondInstanceTest, ASecondStartHandsItsFilesOverAndEnds)
{
    const std::wstring program = ProgramPath();
    ASSERT_TRUE(FileExists(program)) << "tarvel.exe is built beside the tests";
    ASSERT_EQ(nullptr, ::FindWindowW(L"VINTREL", nullptr)) << "another editor is running";
    const std::wstring handOverFile = FolderOf(program) + L"コマンドライン.ini";
    const std::wstring environmentFile = FolderOf(program) + L"環境設定.ini";
    ::DeleteFileW(handOverFile.c_str());
    // Written by the running editor when it ends, never by a second start.
    ::DeleteFileW(environmentFile.c_str());

    TempFolder folder;
    Process first;
    ASSERT_TRUE(first.Start(program, L"", folder.Dir()));
    const HWND frame = WaitForFrame(first);
    ASSERT_NE(nullptr, frame);

    // The running editor opens what it is handed: the file exists, so no error box waits.
    ASSERT_TRUE(::CreateDirectoryW(folder.Path(L"sub").c_str(), nullptr));
    WriteFileBytes(folder.Path(L"sub\\メモ 1.txt"), "memo");
    // A relative name, as typed in another folder.
    Process second;
    ASSERT_TRUE(second.Start(program, L"\"sub\\メモ 1.txt\"", folder.Dir()));
    EXPECT_EQ(0u, second.WaitForExit());
    EXPECT_FALSE(FileExists(handOverFile));
    EXPECT_FALSE(FileExists(environmentFile));
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(1, CountFrames(first.Id()));

    // Nothing to hand over: the second start ends at once.
    Process empty;
    ASSERT_TRUE(empty.Start(program, L"", folder.Dir()));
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

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

TEST(SecondInstanceTest, FilesOfTheFirstStartOpenAsTabs)
{
    const std::wstring program = ProgramPath();
    ASSERT_TRUE(FileExists(program)) << "tarvel.exe is built beside the tests";
    ASSERT_EQ(nullptr, ::FindWindowW(L"VINTREL", nullptr)) << "another editor is running";

    TempFolder folder;
    WriteFileBytes(folder.Path(L"first.txt"), "one\r\n");
    WriteFileBytes(folder.Path(L"名前 に 空白.txt"), "two\r\n");
    Process editor;
    ASSERT_TRUE(editor.Start(program, L"first.txt \"名前 に 空白.txt\"", folder.Dir()));
    const HWND frame = WaitForFrame(editor);
    ASSERT_NE(nullptr, frame);

    // The first file goes into the empty first tab, so two files make two tabs, not three.
    int tabs = 0;
    for (DWORD waited = 0; waited < kStartTimeoutMs && tabs < 2; waited += kPollMs) {
        ::Sleep(kPollMs);
        tabs = CountTabs(editor.Id());
    }
    EXPECT_EQ(2, tabs);
    ::Sleep(500);
    EXPECT_EQ(2, CountTabs(editor.Id()));
    const std::wstring caption = WindowText(frame);
    EXPECT_EQ(0u, caption.find(L"タルベルエディタ - ")) << testing::PrintToString(caption);
    EXPECT_EQ(std::wstring::npos, caption.find(L"新規")) << testing::PrintToString(caption);

    for (HWND window = ::FindWindowExW(nullptr, nullptr, L"VINTREL", nullptr); window;
         window = ::FindWindowExW(nullptr, window, L"VINTREL", nullptr)) {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(0u, editor.WaitForExit());
}

}  // namespace
