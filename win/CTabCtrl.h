#pragma once

#include "win/CWnd.h"
#include "win/ControlFont.h"

// A tab control (the side panel's and the property sheet's tabs).
class CTabCtrl : public CWnd {
public:
    // 15 pixels of the given face. Returns 1.
    int SetFont(const wchar_t* face);
    // Selects tab index and, when the selection changed, tells the parent with TCN_SELCHANGE
    // as if the user had clicked it.
    void SetCurSelNotify(int index);

    CFontHandle font;
};
