#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "検索": what a search that continues into the next window does there: whether the search
// dialog is shown again and which encoding files found there are read with.
class CDlgFmt16 : public CDlgFmtPage {
public:
    explicit CDlgFmt16(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    static CFmtSettings* record;

private:
    void OnInit();
    void OnEncoding();
};
