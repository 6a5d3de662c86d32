#include "bench/ProgramRun.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "bench/BenchRegistry.h"

namespace {

constexpr DWORD kPollMs = 5;
constexpr DWORD kGiveUpMs = 30u * 60u * 1000u;
constexpr int kStartAttempts = 3;
constexpr DWORD kCloseGiveUpMs = 120u * 1000u;

struct WindowSearch {
    DWORD process;
    const std::wstring* windowClass;
    HWND window;
};

BOOL CALLBACK MatchMainWindow(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (process == search->process && *search->windowClass == className && ::IsWindowVisible(window)) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindPendingPaint(HWND window, LPARAM lParam)
{
    if (::IsWindowVisible(window) && ::GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

// The window answers messages (its thread is back in its message loop), shows the expected
// text in its caption, and neither it nor any of its windows waits to be painted.
bool WindowIdle(HWND window, const std::wstring& captionPart)
{
    if (WindowText(window).find(captionPart) == std::wstring::npos) {
        return false;
    }
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kGiveUpMs, &ignored)) {
        return false;
    }
    bool pending = ::GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!pending) {
        ::EnumChildWindows(window, &FindPendingPaint, reinterpret_cast<LPARAM>(&pending));
    }
    return !pending;
}

}  // namespace

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

std::wstring EditorPath()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return FolderOf(self) + L"..\\resources\\tarvel.exe";
}

ProcessFigures RunProgram(const ProgramStart& start)
{
    ProcessFigures figures;
    std::wstring commandLine = L"\"" + start.program + L"\"";
    if (!start.arguments.empty()) {
        commandLine += L" " + start.arguments;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const wchar_t* folder = start.folder.empty() ? nullptr : start.folder.c_str();
    const double begin = BenchSeconds();
    // Wine now and then fails a process start with error 1359; a second try succeeds.
    bool started = false;
    for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
        started = ::CreateProcessW(start.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder, &startup, &process) != FALSE;
    }
    if (!started) {
        std::printf("could not start %ls\n", start.program.c_str());
        return figures;
    }
    const DWORD begun = ::GetTickCount();
    HWND window = nullptr;
    while (::GetTickCount() - begun < kGiveUpMs) {
        WindowSearch search = {process.dwProcessId, &start.windowClass, nullptr};
        ::EnumWindows(&MatchMainWindow, reinterpret_cast<LPARAM>(&search));
        if (search.window && WindowIdle(search.window, start.captionPart)) {
            figures.seconds = BenchSeconds() - begin;
            figures.done = true;
            window = search.window;
            break;
        }
        if (::WaitForSingleObject(process.hProcess, kPollMs) != WAIT_TIMEOUT) {
            std::printf("%ls ended before its window was idle\n", start.program.c_str());
            break;
        }
    }
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (::GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)) {
        figures.peakWorkingSet = counters.PeakWorkingSetSize;
        figures.peakCommit = counters.PeakPagefileUsage;
    }
    if (window) {
        const double closing = BenchSeconds();
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(process.hProcess, kCloseGiveUpMs) == WAIT_OBJECT_0) {
            figures.closeSeconds = BenchSeconds() - closing;
        }
    }
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return figures;
}
