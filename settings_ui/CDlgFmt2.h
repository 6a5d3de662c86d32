#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "外観": the caret shape, the scroll bars, the window frame and the client-area size of the
// format settings.
class CDlgFmt2 : public CDlgFmtPage {
public:
    explicit CDlgFmt2(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnInit();
    void OnCommand(int id);
    // The size fields are greyed while the size is not given; their values stay.
    void EnableSizeControls();

    static CFmtSettings* record_;
};
