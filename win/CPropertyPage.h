#pragma once

#include <windows.h>
#include <prsht.h>

#include "win/CDialog.h"

// One page of a CPropertySheet: a child dialog made the first time its tab is chosen. The code
// that builds the sheet fills the page block's instance, template and title. When the sheet
// ends, a page that was made gets WM_NOTIFY with PSN_APPLY (OK) or PSN_RESET (Cancel).
class CPropertyPage : public CDialog {
public:
    CPropertyPage();
    ~CPropertyPage() override;

    // A page without its own procedure handles nothing.
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    PROPSHEETPAGEW page;
};
