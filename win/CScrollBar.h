#pragma once

#include "win/CWnd.h"

// A scroll-bar control (the panes' scroll bars). Its setters send nothing when the bar
// already holds the values, and what they send is drawn by the bar's next paint: under Wine
// a SetScrollInfo or SetScrollPos that redraws draws the themed bar again at once, which
// costs more than the keystroke that asked for it, and a layout sets each bar several times.
class CScrollBar : public CWnd {
public:
    // Range 0 to maximum; the page too when page is not negative. With disableNoScroll
    // the bar is greyed rather than left as it was when the range needs no scrolling.
    void SetRange(int maximum, int page, bool disableNoScroll);
    void SetPos(int position);

private:
    void Repaint();

    // The disableNoScroll of the last range set: the same range set again with it, after a
    // set without it, is sent, since it may grey the bar.
    bool lastDisableNoScroll_ = false;
};
