#pragma once

#include <windows.h>

#include <cstdint>

#include "win/CDialog.h"

// "タブ数の指定": the tab size, 1 to 8, with which leading blanks become tabs.
class CDlgTabSpecify : public CDialog {
public:
    // tabSize is the document's; outside 1 to 8 no item starts selected.
    explicit CDlgTabSpecify(int tabSize) : tabCount(tabSize >= 1 && tabSize <= 8 ? tabSize : 0) {}

    // Runs the dialog modally; true only when it ended with OK and a count is chosen.
    bool Run(HINSTANCE instance, HWND owner);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    int32_t tabCount = 0;
};
