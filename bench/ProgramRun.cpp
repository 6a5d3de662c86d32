#include "bench/ProgramRun.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "bench/BenchRegistry.h"
#include "bench/CProgramProcess.h"

namespace {

constexpr DWORD kPollMs = 5;
constexpr DWORD kGiveUpMs = 30u * 60u * 1000u;
constexpr DWORD kCloseGiveUpMs = 120u * 1000u;

BOOL CALLBACK FindPendingPaint(HWND window, LPARAM lParam)
{
    if (::IsWindowVisible(window) && ::GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::wstring WindowText(HWND window)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

bool PaintPending(HWND window)
{
    bool pending = ::GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!pending) {
        ::EnumChildWindows(window, &FindPendingPaint, reinterpret_cast<LPARAM>(&pending));
    }
    return pending;
}

bool WindowIdle(HWND window, DWORD giveUpMs)
{
    DWORD_PTR ignored = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, giveUpMs, &ignored) && !PaintPending(window);
}

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

std::wstring BenchFolder()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return FolderOf(self);
}

std::wstring EditorPath()
{
    return BenchFolder() + L"..\\resources\\tarvel.exe";
}

std::wstring EditorCopyFolder(const wchar_t* stem)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + stem + L"_" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring other = BenchEnvironment(L"TARVEL_BENCH_EDITOR");
    const std::wstring program = other.empty() ? EditorPath() : other;
    if (!::CopyFileW(program.c_str(), (folder + L"tarvel.exe").c_str(), FALSE)) {
        std::printf("could not copy %ls\n", program.c_str());
        ::RemoveDirectoryW(folder.c_str());
        return std::wstring();
    }
    return folder;
}

void RemoveEditorCopyFolder(const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                ::DeleteFileW((folder + found.cFileName).c_str());
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

ProcessFigures RunProgram(const ProgramStart& start)
{
    ProcessFigures figures;
    const double begin = BenchSeconds();
    const CProgramProcess process(start.program, start.arguments, start.folder);
    if (!process.Started()) {
        std::printf("could not start %ls\n", start.program.c_str());
        return figures;
    }
    const DWORD begun = ::GetTickCount();
    HWND window = nullptr;
    while (::GetTickCount() - begun < kGiveUpMs) {
        // Ready once the caption holds the expected text and the window is idle.
        const HWND found = process.Find(start.windowClass.c_str(), start.captionPart.c_str());
        if (found && WindowIdle(found, kGiveUpMs)) {
            figures.seconds = BenchSeconds() - begin;
            figures.done = true;
            window = found;
            break;
        }
        if (process.Ended(kPollMs)) {
            std::printf("%ls ended before its window was idle\n", start.program.c_str());
            break;
        }
    }
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (::GetProcessMemoryInfo(process.Handle(), &counters, sizeof counters)) {
        figures.peakWorkingSet = counters.PeakWorkingSetSize;
        figures.peakCommit = counters.PeakPagefileUsage;
    }
    if (window) {
        const double closing = BenchSeconds();
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        if (process.Ended(kCloseGiveUpMs)) {
            figures.closeSeconds = BenchSeconds() - closing;
        }
    }
    return figures;
}
