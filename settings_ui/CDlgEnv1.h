#pragma once

#include "settings_ui/CDlgEnvPage.h"

// "履歴": empties the search and replace, file and grep histories after asking.
class CDlgEnv1 : public CDlgEnvPage {
public:
    explicit CDlgEnv1(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Clear(int id);
};
