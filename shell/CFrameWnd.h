#pragma once

#include <windows.h>

#include "shell/CWnd.h"

// A top-level frame window of the editor (class "VINTREL"). The application object creates
// frames with CApp::CreateFrame, lists them and deletes them after their window is closed.
class CFrameWnd : public CWnd {
public:
    // Creates the window (not shown); hWnd stays null after a message box when it cannot be
    // made.
    CFrameWnd();
    ~CFrameWnd() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Enables or disables the frame window and the modeless windows that belong to it.
    void EnableWindows(BOOL enable);

    // WM_DESTROY; 0.
    int OnDestroy();

    // Frames created in this run: CApp::CreateFrame refuses more than its limit, so it only
    // grows.
    static int framesCreated;

private:
    // WM_CLOSE: the window is destroyed and the frame queued for deletion.
    void OnClose();
    // WM_APP_CMDLINE: the command line a second start handed over.
    void OnCommandLineHandOver();
};
