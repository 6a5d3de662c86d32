#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

#include "core/CSingleton.h"

// Helpers shared by the editor and the plug-in: the program folder, paths relative to it,
// formatted message boxes and the box of the last system error.
class CGlobal : public CSingleton<CGlobal> {
public:
    // The folder of the executable, ending with a backslash; out holds MAX_PATH characters.
    void GetModuleDir(wchar_t* out);
    // Makes GetModuleDir give another folder (ending with a backslash), so that a test can lay
    // out a program folder of its own, as a fresh installation has it; nullptr gives the
    // executable's folder again.
    void SetModuleDir(const wchar_t* folder);
    // Resolves a settings path: a leading ".\" stands for the program folder and each "..\"
    // climbs one folder. out holds MAX_PATH characters; returns out.
    wchar_t* GetFullPath(wchar_t* out, const wchar_t* path);

    int MessageBoxFormat(HWND owner, UINT type, const wchar_t* caption, const wchar_t* format, ...);
    int MessageBoxFormatV(HWND owner, UINT type, const wchar_t* caption, const wchar_t* format, va_list args);
    int MessageBoxFormatA(HWND owner, UINT type, const char* caption, const char* format, ...);
    // Shows the system's text for GetLastError() and returns the error code.
    DWORD ShowLastError(HWND owner);
    // The system's text for a Win32 error code in the user's language, without its final line
    // break; empty when the system has none.
    std::wstring SystemErrorText(DWORD error);

private:
    std::wstring moduleDir_;
};
