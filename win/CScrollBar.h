#pragma once

#include "win/CWnd.h"

// A scroll-bar control (the panes' scroll bars). Its setters send nothing when the bar
// already holds the values: under Wine every SetScrollInfo and SetScrollPos draws the
// themed bar again at once, which costs more than the keystroke that asked for it.
class CScrollBar : public CWnd {
public:
    // Range 0 to maximum; the page too when page is not negative. With disableNoScroll
    // the bar is greyed rather than left as it was when the range needs no scrolling.
    void SetRange(int maximum, int page, bool disableNoScroll);
    void SetPos(int position);

private:
    // The disableNoScroll of the last range set: a range set again with the other choice
    // is sent, since it may change whether the bar is greyed.
    bool lastDisableNoScroll_ = false;
};
