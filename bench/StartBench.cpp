#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/ProgramRun.h"

// The start of the real program to its idle frame, side by side with the system's own notepad
// started in the same run: the first start, in a folder with the program and its plug-in and
// highlight folders but no settings files yet, and the next start, which finds the files the
// first one left. Needs a display (tools/open-bench gives one).
namespace {

constexpr int kRounds = 7;
const wchar_t* const kInstalledFolders[] = {L"plugin", L"surface"};

std::vector<std::wstring> FilesIn(const std::wstring& folder, const wchar_t* pattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data = {};
    const HANDLE find = ::FindFirstFileW((folder + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            names.push_back(data.cFileName);
        }
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return names;
}

bool CopyFolder(const std::wstring& from, const std::wstring& to)
{
    ::CreateDirectoryW(to.c_str(), nullptr);
    for (const std::wstring& name : FilesIn(from, L"*")) {
        if (!::CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE)) {
            return false;
        }
    }
    return true;
}

void RemoveFolder(const std::wstring& folder)
{
    for (const wchar_t* sub : kInstalledFolders) {
        const std::wstring inner = folder + sub + L"\\";
        for (const std::wstring& name : FilesIn(inner, L"*")) {
            ::DeleteFileW((inner + name).c_str());
        }
        ::RemoveDirectoryW(inner.c_str());
    }
    RemoveEditorCopyFolder(folder);
}

// A folder laid out as the program is installed: the program (the build TARVEL_BENCH_EDITOR
// names, if any), its plug-ins and its highlight definitions, and no settings file.
std::wstring MakeInstalledFolder()
{
    const std::wstring folder = EditorCopyFolder(L"tarvel_start");
    if (folder.empty()) {
        return folder;
    }
    const std::wstring source = FolderOf(EditorPath());
    for (const wchar_t* sub : kInstalledFolders) {
        if (!CopyFolder(source + sub + L"\\", folder + sub + L"\\")) {
            std::printf("could not lay out the program in %ls\n", folder.c_str());
            RemoveFolder(folder);
            return std::wstring();
        }
    }
    return folder;
}

void RemoveSettingsFiles(const std::wstring& folder)
{
    for (const std::wstring& name : FilesIn(folder, L"*.ini")) {
        ::DeleteFileW((folder + name).c_str());
    }
}

struct Series {
    const char* name;
    std::vector<double> seconds;

    double Least() const { return *std::min_element(seconds.begin(), seconds.end()); }
    double Middle() const
    {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

void PrintSeries(const Series& series, const Series* anchor)
{
    std::printf("  %-28s least %6.3f s, median %6.3f s", series.name, series.Least(), series.Middle());
    if (anchor) {
        std::printf("   (%.2f x / %.2f x notepad)", series.Least() / anchor->Least(),
                    series.Middle() / anchor->Middle());
    }
    std::printf("\n");
}

}  // namespace

void CompareStarts()
{
    const std::wstring folder = MakeInstalledFolder();
    if (folder.empty()) {
        return;
    }
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const ProgramStart notepad = {std::wstring(system) + L"\\notepad.exe", L"", L"", L"Notepad", L""};
    const ProgramStart editor = {folder + L"tarvel.exe", L"", folder, L"VINTREL", L"タルベルエディタ"};

    Series notepadStarts = {"notepad", {}};
    Series firstStarts = {"tarvel, first start", {}};
    Series laterStarts = {"tarvel, later start", {}};
    size_t filesLeft = 0;
    // In turn, so that a busy moment of the machine weighs on all three alike.
    for (int round = 0; round < kRounds; ++round) {
        const ProcessFigures anchor = RunProgram(notepad);
        RemoveSettingsFiles(folder);
        const ProcessFigures first = RunProgram(editor);
        filesLeft = FilesIn(folder, L"*.ini").size();
        const ProcessFigures later = RunProgram(editor);
        if (!anchor.done || !first.done || !later.done) {
            std::printf("a start did not reach its idle window\n");
            RemoveFolder(folder);
            return;
        }
        std::printf("  round %d: notepad %.3f s, first start %.3f s, later start %.3f s\n", round + 1, anchor.seconds,
                    first.seconds, later.seconds);
        notepadStarts.seconds.push_back(anchor.seconds);
        firstStarts.seconds.push_back(first.seconds);
        laterStarts.seconds.push_back(later.seconds);
    }
    RemoveFolder(folder);
    std::printf("start to an idle window, %d runs each (a first start left %zu settings files):\n", kRounds, filesLeft);
    PrintSeries(notepadStarts, nullptr);
    PrintSeries(firstStarts, &notepadStarts);
    PrintSeries(laterStarts, &notepadStarts);
}

namespace {

const BenchRegistration registration("start", CompareStarts);

}  // namespace
