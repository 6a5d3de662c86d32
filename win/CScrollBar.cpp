#include "win/CScrollBar.h"

void CScrollBar::SetRange(int maximum, int page, bool disableNoScroll)
{
    if (!hWnd || !::IsWindow(hWnd)) {
        return;
    }
    SCROLLINFO held = {};
    held.cbSize = sizeof held;
    held.fMask = SIF_RANGE | SIF_PAGE;
    // The same values without greying asked change nothing even after a set that greyed the
    // bar: a bar is greyed or enabled only by the range it needs, and that stays.
    const bool same = ::GetScrollInfo(hWnd, SB_CTL, &held) && held.nMin == 0 && held.nMax == maximum &&
                      (page < 0 || held.nPage == static_cast<UINT>(page)) && (lastDisableNoScroll_ || !disableNoScroll);
    if (same) {
        return;
    }
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | (page >= 0 ? SIF_PAGE : 0u) | (disableNoScroll ? SIF_DISABLENOSCROLL : 0u);
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = page >= 0 ? static_cast<UINT>(page) : 0;
    ::SetScrollInfo(hWnd, SB_CTL, &info, FALSE);
    lastDisableNoScroll_ = disableNoScroll;
    Repaint();
}

void CScrollBar::SetPos(int position)
{
    if (!hWnd || !::IsWindow(hWnd)) {
        return;
    }
    SCROLLINFO held = {};
    held.cbSize = sizeof held;
    held.fMask = SIF_POS;
    if (::GetScrollInfo(hWnd, SB_CTL, &held) && held.nPos == position) {
        return;
    }
    ::SetScrollPos(hWnd, SB_CTL, position, FALSE);
    Repaint();
}

void CScrollBar::Repaint()
{
    // Drawn by the next paint, once for every set before it.
    ::InvalidateRect(hWnd, nullptr, FALSE);
}
