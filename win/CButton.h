#pragma once

#include "win/CWnd.h"
#include "win/ControlFont.h"

// A push button (side panel, bookmark page, property sheet).
class CButton : public CWnd {
public:
    // The button face: 13 pixels of "ＭＳ ゴシック". Returns 1.
    int SetFont();

    CFontHandle font;
};
