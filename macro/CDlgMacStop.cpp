#include "macro/CDlgMacStop.h"

CDlgMacStop::~CDlgMacStop()
{
    stopRequested = 0;
}

INT_PTR CDlgMacStop::DlgProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_COMMAND:
        // The button, Escape and the close box all arrive as IDCANCEL. The window stays: the
        // run destroys it when it has stopped.
        if (LOWORD(wParam) == IDCANCEL) {
            stopRequested = 1;
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        stopRequested = 0;
        return TRUE;
    default:
        return FALSE;
    }
}
