#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/CSystemCalls.h"

// Holds the message boxes of one paint. A box shown while a window paints would run a modal
// loop inside WM_PAINT (which repaints and shows it again) and leave BeginPaint/EndPaint or
// BeginDraw/EndDraw unpaired; so while the scope lives every box is recorded and answered
// with IDOK, and when it ends each different message is shown once through the calls that
// were in place before. Process exits and the other calls pass straight through.
class CPaintErrors : public CSystemCalls {
public:
    CPaintErrors();
    ~CPaintErrors() override;
    CPaintErrors(const CPaintErrors&) = delete;
    CPaintErrors& operator=(const CPaintErrors&) = delete;

    int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override;
    int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) override;
    BOOL ChooseColorW(CHOOSECOLORW* block) override;
    HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                            const wchar_t* folder, int show) override;

    // Records an error of the paint itself (an exception that ended it).
    void Hold(const wchar_t* text, const wchar_t* caption);

protected:
    void ExitProcess(UINT code) override;

private:
    struct Held {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT type;
    };
    CSystemCalls* previous_;
    std::vector<Held> held_;
};
