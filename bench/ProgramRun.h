#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// Starting a real program as a user does and timing it until its main window is idle, and what
// the benchmarks that drive the real "tarvel.exe" share besides CProgramProcess: where the
// program is, a copy of it in a folder of its own, and whether a window of it is idle.

// What to start and how to tell that its main window is ready.
struct ProgramStart {
    std::wstring program;      // full path of the executable
    std::wstring arguments;    // appended to the quoted program path
    std::wstring folder;       // the current folder of the process; empty for the bench's own
    std::wstring windowClass;  // class of the main window
    std::wstring captionPart;  // text the main window's caption holds when ready; empty for any
};

struct ProcessFigures {
    bool done = false;
    double seconds = 0.0;
    size_t peakWorkingSet = 0;
    size_t peakCommit = 0;
    double closeSeconds = -1.0;  // from the main window's WM_CLOSE to the end of the process; -1 when it did not end
};

// Starts the program, waits until its main window answers messages with the caption part in
// its caption and no window of it waits to be painted, reads its memory counters and closes it
// as a user closes the window.
ProcessFigures RunProgram(const ProgramStart& start);

// The folder of the bench executable, with its last backslash.
std::wstring BenchFolder();
// "tarvel.exe" of the build, beside the bench's folder.
std::wstring EditorPath();
// The folder part of a path, with its last backslash.
std::wstring FolderOf(const std::wstring& path);

// A folder of its own in the temporary folder, named after the stem and the process, with a
// copy of "tarvel.exe" in it, so that the editor runs on its default settings whatever
// settings files lie beside the built program; TARVEL_BENCH_EDITOR names another build of the
// editor to copy, such as an earlier one. Empty when the copy failed.
std::wstring EditorCopyFolder(const wchar_t* stem);
// Removes such a folder with the files the editor and the benchmark left in it.
void RemoveEditorCopyFolder(const std::wstring& folder);

std::wstring WindowText(HWND window);
// Whether the window or one of its visible child windows waits to be painted.
bool PaintPending(HWND window);
// The window answers messages (its thread is back in its message loop) within giveUpMs, and
// neither it nor any of its windows waits to be painted.
bool WindowIdle(HWND window, DWORD giveUpMs);

// The start of the editor with no settings files beside it, the next start with the files the
// first one left, and the start of the system's notepad, several times each in turn, with
// their least and middle times.
void CompareStarts();
