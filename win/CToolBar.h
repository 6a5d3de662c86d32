#pragma once

#include "win/CWnd.h"

// A toolbar control (the print preview's).
class CToolBar : public CWnd {
public:
    // Lets the toolbar size itself and keeps its height (client height + 3; 0 without a window).
    void AutoSize();
    void SetSizes(SIZE button, SIZE bitmap);

    int height = 0;
};
