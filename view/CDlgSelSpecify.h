#pragma once

#include <windows.h>

#include <cstdint>

#include "view/LineNumberField.h"
#include "win/CDialog.h"

class CView_Move;

// "指定行選択": asks for a first and a last line, in logical lines or display rows, and on OK
// selects them from the start of the first to the start of the line after the last (to the
// end of the document when the last is the document's last).
class CDlgSelSpecify : public CDialog {
public:
    explicit CDlgSelSpecify(CView_Move* mover) : move(mover) {}

    // Runs the dialog modally; true only when it ended with OK (the lines are then selected).
    bool Run(HINSTANCE instance, HWND owner);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Selects lines (mode 1) or display rows (mode 0) start to end, 0-based, start <= end;
    // numbers past the document are limited to its last line or row. Macro playback calls it
    // with recorded numbers. The caller has cancelled any selection and supplies the flags.
    void SelectLines();

    CView_Move* move = nullptr;
    int32_t startLine = 0;
    int32_t endLine = 0;
    int32_t mode = 1;  // 1 logical lines, 0 display rows

private:
    void ShowCounts(HWND dialog, int logical);
    void OnOk(HWND dialog);
    void SelectRows();
    void SelectLogicalLines();

    HWND logicalButton_ = nullptr;
    HWND physicalButton_ = nullptr;
    HWND startEdit_ = nullptr;
    HWND endEdit_ = nullptr;
    CDetachedIme startIme_;
    CDetachedIme endIme_;
};
