#pragma once

#include <windows.h>

// What a modal window of the widget library asks of the program that shows it: the caption of
// its message boxes and the disabling of the program's own windows while its loop runs. The
// application implements it and hands it to the window; the widgets never see the frames.
class CModalHost {
public:
    virtual ~CModalHost() = default;

    // The caption of a message box that a widget shows on its own behalf.
    virtual const wchar_t* BoxCaption() const = 0;
    // Disables (false) or enables (true) the program's windows around a modal loop; the calls
    // nest as the application counts them.
    virtual void EnableAllWindows(bool enable) = 0;

    // Keeps the program's windows disabled while it lives, around a modal dialog, and enables
    // them again however the dialog ends.
    class WindowsDisabled {
    public:
        explicit WindowsDisabled(CModalHost& host) : host_(host) { host_.EnableAllWindows(false); }
        ~WindowsDisabled() { host_.EnableAllWindows(true); }
        WindowsDisabled(const WindowsDisabled&) = delete;
        WindowsDisabled& operator=(const WindowsDisabled&) = delete;

    private:
        CModalHost& host_;
    };
};
