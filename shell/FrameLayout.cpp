#include "shell/FrameLayout.h"

#include <algorithm>

FrameLayout ComputeFrameLayout(const FrameLayoutInput& input)
{
    FrameLayout layout;
    int left = 0;
    int top = input.toolbarHeight;
    int width = input.clientWidth;
    int height = input.clientHeight - input.toolbarHeight;
    const bool panel = input.panelWidth > 0;
    if (panel) {
        width -= input.panelWidth + FrameLayout::kPanelGap;
        if (input.panelLeft) {
            left = input.panelWidth + FrameLayout::kPanelGap;
        }
    }
    int stripHeight = 0;
    if (input.tabMode) {
        stripHeight = FrameLayout::kTabStripHeight;
        layout.tabStrip = {left, top, width, stripHeight};
        top += stripHeight;
        height -= stripHeight;
    }
    height -= input.statusBarHeight;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (panel) {
        // The panel runs beside the tab strip as well as beside the edit windows.
        const int panelLeft = input.panelLeft ? 0 : width + FrameLayout::kPanelGap;
        layout.panel = {panelLeft, top - stripHeight, input.panelWidth, height + stripHeight};
    }
    layout.editArea = {left, top, width, height};
    return layout;
}
