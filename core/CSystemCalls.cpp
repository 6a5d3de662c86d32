#include "core/CSystemCalls.h"

#include <shellapi.h>

#include <cstdlib>

namespace {

CSystemCalls& RealCalls()
{
    static CSystemCalls calls;
    return calls;
}

CSystemCalls* g_current = nullptr;

}  // namespace

CSystemCalls::~CSystemCalls() = default;

int CSystemCalls::MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return ::MessageBoxW(owner, text, caption, type);
}

int CSystemCalls::MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    return ::MessageBoxA(owner, text, caption, type);
}

BOOL CSystemCalls::ChooseColorW(CHOOSECOLORW* block)
{
    return ::ChooseColorW(block);
}

BOOL CSystemCalls::GetOpenFileNameW(OPENFILENAMEW* block)
{
    return ::GetOpenFileNameW(block);
}

BOOL CSystemCalls::GetSaveFileNameW(OPENFILENAMEW* block)
{
    return ::GetSaveFileNameW(block);
}

ULONGLONG CSystemCalls::GetTickCount64()
{
    return ::GetTickCount64();
}

BOOL CSystemCalls::PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    return ::PeekMessageW(message, window, first, last, remove);
}

BOOL CSystemCalls::GlobalMemoryStatusEx(MEMORYSTATUSEX* status)
{
    return ::GlobalMemoryStatusEx(status);
}

BOOL CSystemCalls::OpenClipboard(HWND owner)
{
    return ::OpenClipboard(owner);
}

BOOL CSystemCalls::PageSetupDlgW(PAGESETUPDLGW* block)
{
    return ::PageSetupDlgW(block);
}

BOOL CSystemCalls::ChooseFontW(CHOOSEFONTW* block)
{
    return ::ChooseFontW(block);
}

HINSTANCE CSystemCalls::ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                      const wchar_t* folder, int show)
{
    return ::ShellExecuteW(owner, verb, file, parameters, folder, show);
}

BOOL CSystemCalls::BrowseForFolderW(BROWSEINFOW* block, wchar_t* path)
{
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(block);
    if (!chosen) {
        return FALSE;
    }
    const BOOL found = ::SHGetPathFromIDListW(chosen, path);
    ::CoTaskMemFree(chosen);
    return found;
}

void CSystemCalls::GetLocalTime(SYSTEMTIME* time)
{
    ::GetLocalTime(time);
}

void CSystemCalls::Exit(UINT code)
{
    ExitProcess(code);
    // A replacement that returned would let a fatal error run on.
    std::abort();
}

void CSystemCalls::ExitProcess(UINT code)
{
    ::ExitProcess(code);
}

CSystemCalls& CSystemCalls::Get()
{
    return g_current ? *g_current : RealCalls();
}

CSystemCalls* CSystemCalls::Replace(CSystemCalls* calls)
{
    CSystemCalls* previous = g_current;
    g_current = calls;
    return previous;
}
