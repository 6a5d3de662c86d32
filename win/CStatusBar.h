#pragma once

#include "win/CWnd.h"

// The frame's status bar.
class CStatusBar : public CWnd {
public:
    int height = 0;
};
