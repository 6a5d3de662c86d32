#pragma once

#include "win/CDialog.h"

// The modeless dialog shown while a macro plays: its one button "停止" (also Escape and the
// close box) asks the interpreter to stop. The engine keeps one object and makes its window
// for each run; the interpreter polls stopRequested between statements.
class CDlgMacStop : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_MACROSTOP";

    CDlgMacStop() = default;
    ~CDlgMacStop() override;

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // 1 once the user asked to stop; back to 0 when the window is destroyed at the end of the
    // run, so the next run starts clear.
    int stopRequested = 0;
};
