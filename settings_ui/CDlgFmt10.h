#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "画面色設計": how changed lines are marked and whether search matches are highlighted.
class CDlgFmt10 : public CDlgFmtPage {
public:
    explicit CDlgFmt10(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnInit(HWND dialog);
    void OnCommand(int id);

    static CFmtSettings* record_;
};
