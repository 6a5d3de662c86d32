#pragma once

#include <windows.h>

// Exit code of a start that failed (no window class, no mutex, no first frame) or of a
// second start that could not hand its command line over.
constexpr int kStartFailedExitCode = 2;

// The program: makes this process either the one running editor or a second start that hands
// its command line to the running editor and ends. Returns the process exit code.
int RunEditor(HINSTANCE instance, const wchar_t* commandLine, int showCommand);

// A second start: hands the command line over. True when this start is done, with its exit
// code (0 when the line was handed over or was empty); false when the running editor, a copy
// of the program in another folder, cannot be given the line, so that this start opens the
// files itself.
bool HandOverCommandLine(const wchar_t* commandLine, int& exitCode);
