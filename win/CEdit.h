#pragma once

#include "win/CWnd.h"
#include "win/ControlFont.h"

// An edit box.
class CEdit : public CWnd {
public:
    // 15 pixels of "Meiryo UI". Returns 1.
    int SetFont();

    CFontHandle font;
};
