#pragma once

#include <windows.h>

#include <string>

// A program the benchmark starts as a user does (the editor, or the system's notepad beside
// it) and looks at from outside through its windows; it is ended when the object goes, unless
// it has ended by itself.
class CProgramProcess {
public:
    // Starts the program (a full path) with the arguments after its quoted path, in the given
    // current folder (the benchmark's own when empty). Started() says whether it came up.
    CProgramProcess(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder);
    ~CProgramProcess();
    CProgramProcess(const CProgramProcess&) = delete;
    CProgramProcess& operator=(const CProgramProcess&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    bool Running() const;
    // Whether the process has ended, waiting for it at most waitMs.
    bool Ended(DWORD waitMs) const;
    DWORD Id() const { return process_.dwProcessId; }
    HANDLE Handle() const { return process_.hProcess; }

    // A visible top-level window of the process of the class, whose caption holds captionPart
    // when one is given; null when there is none now.
    HWND Find(const wchar_t* className, const wchar_t* captionPart = nullptr) const;
    // The same window once it is there, looking again every pollMs; null when the process
    // ended or giveUpMs passed first.
    HWND WaitFor(const wchar_t* className, const wchar_t* captionPart, DWORD giveUpMs, DWORD pollMs) const;

private:
    PROCESS_INFORMATION process_ = {};
};
