#pragma once

#include <windows.h>

#include "shell/CButton.h"
#include "shell/CWnd.h"

class CEditWnd;

// The outline page of the side panel (window class "OUTLINE_VIEW"): it shows the outline list
// of the frame's active edit window, with the drop-down button of its options.
class CPanelOutline : public CWnd {
public:
    static constexpr int kButtonId = 222;

    // Creates the page window as a hidden child of the panel and its button; false when the
    // page window could not be made (after its message).
    bool Create(HWND panel);

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    CButton button;
    // The edit window whose outline the page shows.
    CEditWnd* editWnd = nullptr;
};
