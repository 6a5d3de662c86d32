#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "動作２": URL and bracket highlighting, the Home key and word selection of the format
// settings.
class CDlgFmt4 : public CDlgFmtPage {
public:
    explicit CDlgFmt4(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnInit();
    // Opening a URL by click is greyed while URLs are not highlighted; its value stays.
    void EnableClickUrl();

    static CFmtSettings* record_;
};
