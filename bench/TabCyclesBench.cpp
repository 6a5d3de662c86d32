#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/CProgramProcess.h"
#include "bench/ProgramRun.h"
#include "bench/SampleFile.h"
#include "core/CommandIds.h"
#include "core/Encoding.h"

// Tabs coming and going in one run of the real program, as a person opens a pile of files and
// closes them again: "tarvel.exe" is started with its one empty tab; in each cycle a second
// start of the program hands it 49 real Japanese manual pages, which open in tabs of their
// own, and then those tabs are closed again. After each cycle the memory of the process with
// its one empty tab is printed (private bytes, that is its commit, and working set) against
// the memory after the first cycle, with its GDI and USER objects. Needs a display
// (tools/wine-env gives one) and the manual pages that the build unpacks beside the benchmark
// (Debian's manpages-ja).
namespace {

constexpr int kFilesPerCycle = 49;
constexpr int kCycles = 5;
constexpr DWORD kGiveUpMs = 10u * 60u * 1000u;
constexpr DWORD kPollMs = 20;

// Waits until the second start has ended; a box the editor shows meanwhile is printed and
// closed, so that a refusal ends the cycle instead of the benchmark.
bool WaitForHandOver(const CProgramProcess& editor, const CProgramProcess& second)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kGiveUpMs) {
        if (second.Ended(kPollMs)) {
            return true;
        }
        const HWND box = editor.Find(L"#32770");
        wchar_t text[512] = {};
        if (box && ::GetWindowTextW(::GetDlgItem(box, 0xFFFF), text, 512) > 0) {
            std::string encoded;
            ConvertFromUnicode(CP_UTF8, text, std::wcslen(text), encoded);
            std::printf("the editor showed a box: %s\n", encoded.c_str());
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            while (::IsWindow(box) && ::GetTickCount() - start < kGiveUpMs) {
                ::Sleep(kPollMs);
            }
        }
    }
    return false;
}

int Tabs(HWND frame)
{
    const HWND strip = ::FindWindowExW(frame, nullptr, WC_TABCONTROLW, nullptr);
    DWORD_PTR count = 0;
    if (!strip || !::SendMessageTimeoutW(strip, TCM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, kGiveUpMs, &count)) {
        return -1;
    }
    return static_cast<int>(count);
}

bool Command(HWND frame, WPARAM command)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(frame, WM_COMMAND, command, 0, SMTO_NORMAL, kGiveUpMs, &result) != 0;
}

struct Memory {
    double privateMb = 0.0;
    double workingSetMb = 0.0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
};

Memory MemoryOf(const CProgramProcess& editor)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    Memory memory;
    // The commit charge is the process's private bytes (Wine leaves PrivateUsage at 0 for
    // another process, but fills this one).
    if (::GetProcessMemoryInfo(editor.Handle(), &counters, sizeof counters)) {
        memory.privateMb = static_cast<double>(counters.PagefileUsage) / 1e6;
        memory.workingSetMb = static_cast<double>(counters.WorkingSetSize) / 1e6;
    }
    memory.gdiObjects = ::GetGuiResources(editor.Handle(), GR_GDIOBJECTS);
    memory.userObjects = ::GetGuiResources(editor.Handle(), GR_USEROBJECTS);
    return memory;
}

double Ratio(double value, double first)
{
    return first > 0.0 ? value / first : 0.0;
}

// The objects of the GUI, where the system counts them for another process (Wine does not).
std::string GuiObjects(const Memory& memory)
{
    if (memory.gdiObjects == 0 && memory.userObjects == 0) {
        return std::string();
    }
    return ", " + std::to_string(memory.gdiObjects) + " GDI and " + std::to_string(memory.userObjects) +
           " USER objects";
}

void TabCycles()
{
    const std::vector<std::wstring> pages = ManualPages();
    if (pages.size() < static_cast<size_t>(kFilesPerCycle)) {
        std::printf("the manual pages are missing (%zu found beside the benchmark)\n", pages.size());
        return;
    }
    std::wstring arguments;
    DWORD bytes = 0;
    for (int i = 0; i < kFilesPerCycle; ++i) {
        arguments += (i ? L" \"" : L"\"") + pages[static_cast<size_t>(i)] + L"\"";
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (::GetFileAttributesExW(pages[static_cast<size_t>(i)].c_str(), GetFileExInfoStandard, &data)) {
            bytes += data.nFileSizeLow;
        }
    }
    std::printf("%d Shift_JIS manual pages, %.1f MB, per cycle\n", kFilesPerCycle, static_cast<double>(bytes) / 1e6);

    const CProgramProcess editor(EditorPath(), std::wstring(), std::wstring());
    const HWND frame = editor.WaitFor(L"VINTREL", nullptr, kGiveUpMs, kPollMs);
    if (!frame || Tabs(frame) != 1) {
        std::printf("the editor did not start with one tab (tab mode off in its settings?)\n");
        return;
    }
    const Memory start = MemoryOf(editor);
    std::printf("started with one empty tab: private %6.1f MB, working set %6.1f MB%s\n", start.privateMb,
                start.workingSetMb, GuiObjects(start).c_str());
    Memory first;
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        const double begun = BenchSeconds();
        {
            // The second start hands its files over and ends once the editor has opened them.
            const CProgramProcess second(EditorPath(), arguments, std::wstring());
            if (!second.Started() || !WaitForHandOver(editor, second)) {
                std::printf("cycle %d: the second start did not end\n", cycle);
                return;
            }
        }
        const int opened = Tabs(frame) - 1;
        const Memory full = MemoryOf(editor);
        const double openSeconds = BenchSeconds() - begun;
        for (int closed = 0; closed < opened; ++closed) {
            if (!Command(frame, kCmdCloseTab)) {
                std::printf("cycle %d: a tab did not close\n", cycle);
                return;
            }
        }
        const Memory empty = MemoryOf(editor);
        if (cycle == 1) {
            first = empty;
        }
        std::printf("cycle %d: %2d files opened in %5.2f s (working set %6.1f MB with them); closed, one empty tab: "
                    "private %6.1f MB (%.2fx the first cycle's), working set %6.1f MB (%.2fx)%s\n",
                    cycle, opened, openSeconds, full.workingSetMb, empty.privateMb,
                    Ratio(empty.privateMb, first.privateMb), empty.workingSetMb,
                    Ratio(empty.workingSetMb, first.workingSetMb), GuiObjects(empty).c_str());
        if (opened != kFilesPerCycle) {
            std::printf("cycle %d: only %d of %d files opened\n", cycle, opened, kFilesPerCycle);
            return;
        }
    }
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    if (!editor.Ended(kGiveUpMs)) {
        std::printf("the editor did not end\n");
    }
}

const BenchRegistration registration("tabcycles", TabCycles);

}  // namespace
