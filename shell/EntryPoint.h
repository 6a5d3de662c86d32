#pragma once

#include <windows.h>

// Exit code of a start that failed (no window class, no mutex, no first frame) or of a
// second start that could not hand its command line over.
constexpr int kStartFailedExitCode = 2;

// The program: makes this process either the one running editor or a second start that hands
// its command line to the running editor and ends. Returns the process exit code.
int RunEditor(HINSTANCE instance, const wchar_t* commandLine, int showCommand);

// A second start: hands the command line over. 0 when it was handed over or empty.
int HandOverCommandLine(const wchar_t* commandLine);
