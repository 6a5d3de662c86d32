#pragma once

#include <windows.h>
#include <prsht.h>

#include "win/CDialog.h"

class CModalHost;

// One page of a CPropertySheet: a child dialog made the first time its tab is chosen. The code
// that builds the sheet fills the page block's instance, template and title. When the sheet
// ends, a page that was made gets WM_NOTIFY with PSN_APPLY (OK) or PSN_RESET (Cancel).
class CPropertyPage : public CDialog {
public:
    CPropertyPage();
    ~CPropertyPage() override;

    // A page without its own procedure handles nothing.
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The caption of the page's own message boxes: the one of the program that shows the sheet.
    const wchar_t* BoxCaption() const;

    PROPSHEETPAGEW page;
    // The host of the sheet the page was added to; null until then.
    CModalHost* host = nullptr;
};
