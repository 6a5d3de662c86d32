#pragma once

#include <windows.h>

#include "win/CButton.h"
#include "win/CWnd.h"

class CDataOutline;
class CSearchHost;
class CSearchWindow;

// The outline page of the side panel (window class "OUTLINE_VIEW"): it shows the outline list
// of the frame's active edit window below the drop-down button of its menu, whose items
// analyse the document again (12203) and open the outline settings (12204).
class CPanelOutline : public CWnd {
public:
    static constexpr int kButtonId = 222;
    static constexpr int kButtonSize = 20;
    static constexpr int kBandHeight = 20;

    // The host is the program that shows the page.
    explicit CPanelOutline(CSearchHost& owner) : host(owner) {}
    ~CPanelOutline() override;

    // Creates the page window as a hidden child of the panel and its button; false when the
    // page window could not be made (after its message).
    bool Create(HWND panel);

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The outline list of the active edit window, or null.
    CDataOutline* ActiveList() const;

    CButton button;
    // The edit window whose outline the page shows.
    CSearchWindow* editWnd = nullptr;
    // The program: the caption of the page's boxes, the settings its dialog edits.
    CSearchHost& host;
    // The button's menu while it is open.
    HMENU openMenu = nullptr;

private:
    void OnSize(int width, int height);
    void OnCommand(WORD command);
    void ShowMenu();
    void ShowSettings();
    void FocusFrame() const;
};
