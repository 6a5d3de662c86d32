#include "core/MemoryError.h"

#include <cstdio>

#include "core/CSystemCalls.h"

void ShowMemoryError(HWND owner, MemoryErrorCode code)
{
    wchar_t text[50] = {};
    swprintf(text, 50, L"メモリを確保できませんでした=%d", code);
    CSystemCalls::Get().MessageBoxW(owner, text, L"タルベルエディタ", MB_OK);
}

void FatalMemoryError(HWND owner, MemoryErrorCode code)
{
    ShowMemoryError(owner, code);
    CSystemCalls::Get().Exit(kFatalExitCode);
}
