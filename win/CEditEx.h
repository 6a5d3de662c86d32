#pragma once

#include "win/CEdit.h"

// The bookmark page's edit box: a subclassed edit control that keeps the editor's keys.
// Accelerators are translated for the focused control, so the editing commands of the
// frame arrive here as WM_COMMAND and act on the edit box instead of the document.
class CEditEx : public CEdit {
public:
    ~CEditEx() override;

    // Takes over the edit control already in hWnd (hInstance and hParent filled) at the
    // given position and size.
    void Attach(int x, int y, int width, int height);

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The editor's editing commands (caret to the start or end, selection one character
    // wider, delete, delete backwards, cut, copy, paste) carried out on an edit control;
    // false for any other command.
    static bool RunCommand(HWND window, WORD command);
};
