#pragma once

#include <windows.h>

#include <functional>

// Acts on a modal dialog from inside its loop: a timer of the test's thread, served by the
// dialog's own message loop, finds the dialog by its caption and runs the step once the
// dialog is shown. The modal loop shows the dialog, and gives it the focus, only when its
// queue first runs empty, which on a busy machine can come after the first tick. A dialog
// the step left open is cancelled after a while, so a test never blocks; bailedOut tells.
// Test processes share one screen and other tests take pictures of it: while a script
// lives, the dialogs of its thread are made off the screen.
class CDialogScript {
public:
    CDialogScript(const wchar_t* caption, std::function<void(HWND)> step);
    ~CDialogScript();
    CDialogScript(const CDialogScript&) = delete;
    CDialogScript& operator=(const CDialogScript&) = delete;

    bool stepped = false;
    bool bailedOut = false;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static LRESULT CALLBACK OffScreenDialogs(int code, WPARAM wParam, LPARAM lParam);

    static inline CDialogScript* current_ = nullptr;
    const wchar_t* caption_;
    std::function<void(HWND)> step_;
    UINT_PTR timer_ = 0;
    HHOOK hook_ = nullptr;
    DWORD started_ = 0;
};
