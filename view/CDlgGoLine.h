#pragma once

#include <windows.h>

#include <cstdint>

#include "view/LineNumberField.h"
#include "win/CDialog.h"

class CEditDoc;

// "行へ移動": asks for a line number counted in logical lines or in display rows. The number
// read on OK is at least 1 and at most the count of the chosen kind, so a jump always ends.
class CDlgGoLine : public CDialog {
public:
    explicit CDlgGoLine(CEditDoc* document) : doc(document) {}

    // Runs the dialog modally; true only when it ended with OK.
    bool Run(HINSTANCE instance, HWND owner);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    CEditDoc* doc = nullptr;
    int32_t number = 1;
    int32_t mode = 1;  // 1 logical lines ("論理行"), 0 display rows ("物理行")

private:
    void OnOk(HWND dialog);

    HWND logicalButton_ = nullptr;
    HWND numberEdit_ = nullptr;
    CDetachedIme ime_;
};
