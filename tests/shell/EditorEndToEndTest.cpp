#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CGlobal.h"

// Starts the editor program itself and drives it with window messages, as a user's clicks
// would.
namespace {

constexpr DWORD kStartWaitMs = 30000;
constexpr DWORD kExitWaitMs = 30000;
constexpr int kStartAttempts = 3;

struct FindFrame {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindFrameOfProcess(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<FindFrame*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    if (process == search->process && std::wstring(className) == L"VINTREL" && ::IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[600] = {};
    ::GetWindowTextW(window, text, 600);
    return text;
}

// The running editor: its process and its first frame.
class RunningEditor {
public:
    RunningEditor()
    {
        wchar_t folder[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
        program_ = std::wstring(folder) + L"..\\resources\\tarvel.exe";
        std::wstring commandLine = L"\"" + program_ + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        // Wine now and then fails a process start with error 1359; a second try succeeds.
        for (int attempt = 0; attempt < kStartAttempts && !process_.hProcess; ++attempt) {
            if (!::CreateProcessW(program_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, &process_)) {
                process_ = {};
            }
        }
    }

    ~RunningEditor()
    {
        if (process_.hProcess) {
            if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                ::TerminateProcess(process_.hProcess, 1);
                ::WaitForSingleObject(process_.hProcess, kExitWaitMs);
            }
            ::CloseHandle(process_.hProcess);
            ::CloseHandle(process_.hThread);
        }
    }

    bool Started() const { return process_.hProcess != nullptr; }

    // The first visible frame of the editor, once it is there.
    HWND WaitForFrame() const
    {
        ::WaitForInputIdle(process_.hProcess, kStartWaitMs);
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < kStartWaitMs) {
            FindFrame search = {process_.dwProcessId, nullptr};
            ::EnumWindows(&FindFrameOfProcess, reinterpret_cast<LPARAM>(&search));
            if (search.found) {
                return search.found;
            }
            if (::WaitForSingleObject(process_.hProcess, 50) != WAIT_TIMEOUT) {
                return nullptr;
            }
        }
        return nullptr;
    }

    // The exit code once the process ended, or STILL_ACTIVE.
    DWORD WaitForExit() const
    {
        ::WaitForSingleObject(process_.hProcess, kExitWaitMs);
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    std::wstring program_;
    PROCESS_INFORMATION process_ = {};
};

TEST(EditorEndToEnd, StartsWithAnEmptyTabAndTheCaptionOfANewDocument)
{
    RunningEditor editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(L"タルベルエディタ - 新規1", WindowText(frame));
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
    RunningEditor editor;
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ::PostMessageW(frame, WM_COMMAND, 10143, 0);
    EXPECT_EQ(0u, editor.WaitForExit());
}

}  // namespace
