#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "bench/SampleFile.h"

// Opening a large Shift_JIS file in the real program, as a user does from the command line:
// the seconds from the start of "tarvel.exe" until its frame is idle with the file shown,
// and the peak memory of the process, against the same program started with an empty
// document, and the seconds it takes to close once the window is asked to. Needs a display
// (tools/open-bench gives one).
namespace {

constexpr DWORD kPollMs = 5;
constexpr DWORD kGiveUpMs = 30u * 60u * 1000u;
constexpr int kStartAttempts = 3;
constexpr DWORD kCloseGiveUpMs = 120u * 1000u;

struct ProcessFigures {
    bool done = false;
    double seconds = 0.0;
    size_t peakWorkingSet = 0;
    size_t peakCommit = 0;
    double closeSeconds = -1.0;  // from the frame's WM_CLOSE to the end of the process; -1 when it did not end
};

struct FrameSearch {
    DWORD process;
    HWND frame;
};

BOOL CALLBACK MatchFrame(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<FrameSearch*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (process == search->process && std::wstring(className) == L"VINTREL" && ::IsWindowVisible(window)) {
        search->frame = window;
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

// The frame answers messages (its thread is back in its message loop), shows the expected
// text in its caption, and neither it nor any of its windows waits to be painted.
bool FrameIdle(HWND frame, const std::wstring& captionPart)
{
    if (WindowText(frame).find(captionPart) == std::wstring::npos) {
        return false;
    }
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_NORMAL, kGiveUpMs, &ignored)) {
        return false;
    }
    bool pending = ::GetUpdateRect(frame, nullptr, FALSE) != FALSE;
    if (!pending) {
        ::EnumChildWindows(frame, &FindPendingPaint, reinterpret_cast<LPARAM>(&pending));
    }
    return !pending;
}

std::wstring ProgramPath()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring own = self;
    return own.substr(0, own.find_last_of(L'\\') + 1) + L"..\\resources\\tarvel.exe";
}

// Starts the program with the arguments, waits until its frame is idle with captionPart in
// its caption, reads its memory counters and closes it as a user closes the window.
ProcessFigures RunProgram(const std::wstring& arguments, const std::wstring& captionPart)
{
    ProcessFigures figures;
    const std::wstring program = ProgramPath();
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const double start = BenchSeconds();
    // Wine now and then fails a process start with error 1359; a second try succeeds.
    bool started = false;
    for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
        started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &process) != FALSE;
    }
    if (!started) {
        std::printf("could not start %ls\n", program.c_str());
        return figures;
    }
    const DWORD begun = ::GetTickCount();
    HWND frame = nullptr;
    while (::GetTickCount() - begun < kGiveUpMs) {
        FrameSearch search = {process.dwProcessId, nullptr};
        ::EnumWindows(&MatchFrame, reinterpret_cast<LPARAM>(&search));
        if (search.frame && FrameIdle(search.frame, captionPart)) {
            figures.seconds = BenchSeconds() - start;
            figures.done = true;
            frame = search.frame;
            break;
        }
        if (::WaitForSingleObject(process.hProcess, kPollMs) != WAIT_TIMEOUT) {
            std::printf("tarvel.exe ended before its frame was idle\n");
            break;
        }
    }
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (::GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)) {
        figures.peakWorkingSet = counters.PeakWorkingSetSize;
        figures.peakCommit = counters.PeakPagefileUsage;
    }
    if (frame) {
        const double closing = BenchSeconds();
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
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

double Megabytes(size_t bytes)
{
    return static_cast<double>(bytes) / 1e6;
}

void OpenInProgram()
{
    const ProcessFigures empty = RunProgram(std::wstring(), L"タルベルエディタ");
    if (!empty.done) {
        return;
    }
    std::printf("empty document: %7.3f s, peak working set %.1f MB, peak commit %.1f MB, closed in %.3f s\n",
                empty.seconds, Megabytes(empty.peakWorkingSet), Megabytes(empty.peakCommit), empty.closeSeconds);

    const std::wstring path = BenchTempPath(L"tarvel_open");
    size_t lineCount = 0;
    const size_t fileSize = WriteShiftJisSample(path, &lineCount);
    if (fileSize == 0) {
        std::printf("could not write the sample file\n");
        return;
    }
    std::printf("file: %.1f MB Shift_JIS, %zu lines\n", Megabytes(fileSize), lineCount);
    const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    const ProcessFigures opened = RunProgram(L"\"" + path + L"\"", name);
    ::DeleteFileW(path.c_str());
    if (!opened.done) {
        return;
    }
    const double size = static_cast<double>(fileSize);
    std::printf("opened:         %7.3f s, peak working set %.1f MB, peak commit %.1f MB, closed in %.3f s\n",
                opened.seconds, Megabytes(opened.peakWorkingSet), Megabytes(opened.peakCommit), opened.closeSeconds);
    std::printf("peak beyond the empty document: %.2f x file size (working set), %.2f x (commit)\n",
                (static_cast<double>(opened.peakWorkingSet) - static_cast<double>(empty.peakWorkingSet)) / size,
                (static_cast<double>(opened.peakCommit) - static_cast<double>(empty.peakCommit)) / size);
}

const BenchRegistration registration("open", OpenInProgram);

}  // namespace
