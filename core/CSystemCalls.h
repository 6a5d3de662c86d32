#pragma once

#include <windows.h>
#include <shlobj.h>

// Exit code of a process that ends on a fatal error (out of memory and the other numbered
// exits): never 0, which would report the failure as success.
constexpr UINT kFatalExitCode = 3;

// The platform calls that tests must not make for real: message boxes, the colour, font and
// page-setup choosers, the file dialogs, shell launches of other programs, the clock, the
// looks at the message queue that long work makes on its own, the memory the system can give,
// the clipboard that another program may hold and the end of the process. Everything in the program reaches them
// through CSystemCalls::Get(); a test puts its own subclass in place with Replace and records what would have been
// shown.
class CSystemCalls {
public:
    virtual ~CSystemCalls();

    virtual int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
    virtual int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
    // The system's colour chooser on a block the caller filled; the system's result.
    virtual BOOL ChooseColorW(CHOOSECOLORW* block);
    // The system's open and save dialogs on a block the caller filled; the system's result.
    virtual BOOL GetOpenFileNameW(OPENFILENAMEW* block);
    virtual BOOL GetSaveFileNameW(OPENFILENAMEW* block);
    // The system's page-setup and font dialogs on a block the caller filled; the system's
    // result.
    virtual BOOL PageSetupDlgW(PAGESETUPDLGW* block);
    virtual BOOL ChooseFontW(CHOOSEFONTW* block);
    // Starts another program on a file, folder or address ("open", "explore"); the result of
    // the shell, more than 32 on success.
    virtual HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                    const wchar_t* folder, int show);
    // The system's folder browser on a block the caller filled; TRUE when the user chose a
    // folder of the file system, whose path (MAX_PATH characters) is then in path.
    virtual BOOL BrowseForFolderW(BROWSEINFOW* block, wchar_t* path);
    // The local date and time now; a test fixes the clock by replacing it.
    virtual void GetLocalTime(SYSTEMTIME* time);
    // Milliseconds since the system started, the clock that paces progress displays; a test
    // makes work look long or short by replacing it.
    virtual ULONGLONG GetTickCount64();
    // Takes (PM_REMOVE) or looks at a message of the thread's queue, as long work does on its
    // own while it holds the thread; a test counts the looks or hands its own messages out.
    virtual BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove);
    // The memory the system can give now (status->dwLength set by the caller); the system's
    // result. A test makes memory look scarce by replacing it.
    virtual BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);
    // Opens the clipboard for the window; the system's result. A test makes another program
    // hold the clipboard by replacing it.
    virtual BOOL OpenClipboard(HWND owner);

    // Ends the process. A replacement may throw instead; it must not return.
    [[noreturn]] void Exit(UINT code);

    static CSystemCalls& Get();
    // Installs a replacement (nullptr restores the real calls) and returns the previous one.
    static CSystemCalls* Replace(CSystemCalls* calls);

protected:
    virtual void ExitProcess(UINT code);
};
