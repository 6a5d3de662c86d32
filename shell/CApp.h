#pragma once

#include <windows.h>

#include <vector>

class CWnd;

// The one application object of the process: what every frame shares. Building it does no
// start-up work, so a test can make one of its own.
class CApp {
public:
    CApp();
    ~CApp();
    CApp(const CApp&) = delete;
    CApp& operator=(const CApp&) = delete;

    // Appends a frame to the frame list, which owns it.
    void AddFrame(CWnd* frame);
    // Whether the window is one of the frames of the list.
    bool IsFrameWindow(HWND window) const;

    // Disables (0) or enables (nonzero) every frame around modal work. The calls nest: only
    // the enable that matches the outermost disable enables the frames again, so a message box
    // inside a property sheet leaves the frames under the sheet disabled.
    void EnableAllFrames(BOOL enable);
    // How many disables are open.
    int FramesDisabled() const { return framesDisabled_; }

    HINSTANCE hInstance = nullptr;
    wchar_t title[100] = L"タルベルエディタ";
    wchar_t versionText[260] = {};
    // The key bindings, translated by the message loop.
    HACCEL accelerators = nullptr;
    // The frames in creation order; frame 0 is the first.
    std::vector<CWnd*> frames;

private:
    void SetFramesEnabled(BOOL enable);

    int framesDisabled_ = 0;
};

// The application object of the process.
CApp& GetApp();
