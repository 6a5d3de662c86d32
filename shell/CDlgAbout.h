#pragma once

#include "win/CDialog.h"

// The about box: the application title and version. Shown modally by the frame.
class CDlgAbout : public CDialog {
public:
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
};
