#pragma once

#include <windows.h>

// The four-digit number that names an allocation site in the out-of-memory report.
using MemoryErrorCode = int;

// Shows "メモリを確保できませんでした=<code>"; what follows is the caller's.
void ShowMemoryError(HWND owner, MemoryErrorCode code);

// Shows the out-of-memory report and ends the process with kFatalExitCode.
[[noreturn]] void FatalMemoryError(HWND owner, MemoryErrorCode code);
