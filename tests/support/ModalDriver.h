#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// Drives a modal loop from inside: runs one step on each tick of a thread timer, so a test
// presses the buttons of a dialog or sheet that the code under test runs modally. A step
// returns false to be tried again on the next tick (its window is not up yet). When a step
// still fails, or the steps are done and the loop still runs, long after a busy machine would
// have shown the window or ended the loop, it posts WM_QUIT so the test can never block;
// bailedOut tells.
class CModalDriver {
public:
    explicit CModalDriver(std::vector<std::function<bool()>> steps);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;

    bool Done() const { return next_ >= steps_.size(); }
    bool bailedOut = false;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);

    std::vector<std::function<bool()>> steps_;
    size_t next_ = 0;
    // When the current step was first tried, or when the last step was done.
    DWORD waitingSince_ = 0;
    UINT_PTR timer_ = 0;
};

// The first visible top-level window of this thread with the class name, passing over the
// window except (a modeless dialog of the same class that may lie above the one looked for),
// or null.
HWND FindThreadWindow(const wchar_t* className, HWND except = nullptr);

// Removes a WM_QUIT that a modal loop passed on, so it does not end later tests.
bool TakeQuitMessage();
