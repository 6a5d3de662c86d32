#pragma once

#include <windows.h>

#include "shell/CWnd.h"

class CEditWnd;

// The bookmark page of the side panel (window class "BOOKMARK_VIEW"); it lives only in the
// first frame's panel.
class CPanelBook : public CWnd {
public:
    // Creates the page window as a hidden child of the panel; false when it could not be made
    // (after its message).
    bool Create(HWND panel);

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The edit window that bookmarks are taken from.
    CEditWnd* editWnd = nullptr;
};
