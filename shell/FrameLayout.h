#pragma once

#include <windows.h>

// What decides where a frame's bars, side panel and edit windows go on WM_SIZE.
struct FrameLayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    // Height of the toolbar after it sized itself; 0 when the frame shows none.
    int toolbarHeight = 0;
    // Width of the side panel ("パネルウィンドウ幅"); 0 when the frame has no panel window.
    int panelWidth = 0;
    // The panel stands on the left when the first side view's placement is negative.
    bool panelLeft = false;
    bool tabMode = false;
    // Height of the status bar's client area; 0 when there is none.
    int statusBarHeight = 0;
};

// The rectangles as left, top, width and height.
struct FrameLayout {
    static constexpr int kPanelGap = 5;
    static constexpr int kTabStripHeight = 27;

    RECT tabStrip = {};  // empty outside tab mode
    RECT panel = {};     // empty without a panel
    RECT editArea = {};
};

FrameLayout ComputeFrameLayout(const FrameLayoutInput& input);
