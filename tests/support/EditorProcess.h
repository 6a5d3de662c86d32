#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The editor program itself, started with a command line and driven from outside with window
// messages as a user's clicks and keys would be; it is ended when the object goes.
class EditorProcess {
public:
    // Long enough for a window of the editor to come up on a machine busy with builds and
    // other tests.
    static constexpr DWORD kWindowWaitMs = 30000;

    // Starts "tarvel.exe" (beside the tests' "resources" folder, or the copy of it that program
    // names) with arguments after its name, in the given current folder (the test's own when
    // empty).
    explicit EditorProcess(const std::wstring& arguments = std::wstring(), const std::wstring& folder = std::wstring(),
                           const std::wstring& program = std::wstring());
    ~EditorProcess();
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;

    // The full path of the program the tests start.
    static std::wstring ProgramPath();

    bool Started() const { return process_.hProcess != nullptr; }
    bool Running() const { return ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD Id() const { return process_.dwProcessId; }
    // The first visible frame of the editor, once it is there; null when it never came.
    HWND WaitForFrame() const;
    // A message box (or other dialog) of the editor, once it is up; null after the wait (a wait
    // of 0 looks once).
    HWND WaitForBox(DWORD waitMs = kWindowWaitMs) const;
    // Whether a dialog of the editor is up now.
    bool BoxShown() const;
    // The exit code once the process ended, or STILL_ACTIVE after the wait.
    DWORD WaitForExit(DWORD waitMs = 30000) const;
    // A visible top-level window of the editor with this caption (and class, when given),
    // once it is up; null after the wait.
    HWND WaitForWindow(const std::wstring& caption, const wchar_t* className = nullptr,
                       DWORD waitMs = kWindowWaitMs) const;
    // The window of the editor's user-interface thread that has the keyboard focus.
    HWND Focus() const;
    // The focus once it is where wanted says, as a person waits for the caret in the box before
    // typing: a window is shown before its focus is set, and the editor's thread may be
    // between the two; the focus as it is when the wait ran out otherwise.
    HWND WaitForFocus(const std::function<bool(HWND)>& wanted, DWORD waitMs = kWindowWaitMs) const;
    // Opens the files of a command line in the running editor as a second start of the program
    // hands them over (in tab mode each in a new tab of the frame), without the seconds that
    // starting a process costs; true once the editor has read them and acted.
    bool HandOver(HWND frame, const std::wstring& commandLine) const;
    // The tabs of an editor frame, counted on its tab strip.
    static int Tabs(HWND frame);
    // The text of one part of the status bar of an editor frame. The bar writes it through a
    // pointer, so the text is fetched into the editor's own memory and read from there.
    std::wstring StatusBarText(HWND frame, int part) const;

private:
    HWND FindWindowOfClass(const wchar_t* className) const;

    PROCESS_INFORMATION process_ = {};
};

std::wstring TextOfWindow(HWND window);
std::wstring ClassOfWindow(HWND window);
// Shown and inside the screen: a person can see all of it.
bool VisibleOnScreen(HWND window);
// The text of a message box.
std::wstring BoxText(HWND box);
