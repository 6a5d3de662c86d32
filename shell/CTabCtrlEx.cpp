#include "shell/CTabCtrlEx.h"

#include <commctrl.h>
#include <windowsx.h>

#include "shell/AppMessages.h"
#include "shell/CApp.h"

namespace {

constexpr WPARAM kCmdCloseTab = 10456;
constexpr int kCaptionChars = 270;

// The top-level window of a window: the last one GetParent reaches, so an owned popup (the
// search dialog) counts as its owner frame.
HWND TopLevelWindow(HWND window)
{
    while (window) {
        HWND parent = ::GetParent(window);
        if (!parent) {
            break;
        }
        window = parent;
    }
    return window;
}

POINT PointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

CTabCtrlEx::~CTabCtrlEx()
{
    StopFlashTimer();
    Unsubclass();
}

void CTabCtrlEx::Attach(int id, int x, int y, int width, int height, DWORD style)
{
    Subclass(id, x, y, width, height, style);
    // Until the frame lays the strip out, the pointer test uses the size it was made with.
    ::GetClientRect(hWnd, &clientRect_);
}

LRESULT CTabCtrlEx::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The binding message of Attach: the control itself was created long ago.
        return 0;
    case WM_SIZE:
        stripHeight = static_cast<short>(HIWORD(lParam));
        DefaultWndProc(window, message, wParam, lParam);
        ::GetClientRect(window, &clientRect_);
        return 0;
    case WM_TIMER:
        if (wParam != kFlashTimerId) {
            break;
        }
        ::FlashWindow(dropTarget, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_) {
            OnDragMove(PointOf(lParam));
        } else {
            DrawCloseMark(&closeHover_, false, PointOf(lParam));
        }
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
        // Capture taken away mid-drag (another window, a box): the drag is over, and later
        // pointer moves must not go on moving the tab.
        if (dragging_ && reinterpret_cast<HWND>(lParam) != window) {
            OnButtonUp();
        }
        break;
    default:
        break;
    }
    return DefaultWndProc(window, message, wParam, lParam);
}

void CTabCtrlEx::OnButtonDown(POINT point)
{
    TCHITTESTINFO hit = {};
    hit.pt = point;
    pressedTab_ = static_cast<int>(::SendMessageW(hWnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (pressedTab_ < 0) {
        return;
    }
    SetCurSelNotify(pressedTab_);
    if (closeHover_) {
        ::SendMessageW(::GetParent(hWnd), WM_COMMAND, kCmdCloseTab, 0);
        // Closing the last tab destroys the frame and this strip with it.
        if (hWnd) {
            DrawCloseMark(&closeHover_, true, point);
        }
        return;
    }
    DrawCloseMark(&closeHover_, true, point);
    dragIndex_ = pressedTab_;
    margin_ = 0;
    ::SendMessageW(hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(dragIndex_), reinterpret_cast<LPARAM>(&dragRect_));
    dragging_ = true;
    ::SetCapture(hWnd);
}

void CTabCtrlEx::OnDragMove(POINT point)
{
    POINT screen = point;
    ::ClientToScreen(hWnd, &screen);
    dropTarget = TopLevelWindow(::WindowFromPoint(screen));

    const bool inside = point.x >= 0 && point.x < clientRect_.right - clientRect_.left && point.y >= 0 &&
                        point.y < stripHeight;
    if (outOfStrip) {
        if (!inside) {
            if (dropTarget && dropTarget != OwnFrame() && GetApp().IsFrameWindow(dropTarget)) {
                StartFlashTimer();
            } else {
                StopFlashTimer();
            }
            return;
        }
        outOfStrip = false;
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        StopFlashTimer();
    } else if (!inside && dropTarget) {
        outOfStrip = true;
        ::SetCursor(dragCursor);
        if (dropTarget != OwnFrame()) {
            StartFlashTimer();
        }
        return;
    }
    Reorder(point.x);
}

void CTabCtrlEx::Reorder(int x)
{
    const int count = static_cast<int>(::SendMessageW(hWnd, TCM_GETITEMCOUNT, 0, 0));
    const int from = dragIndex_;
    int to = from;
    const bool pastLeft = margin_ < 0 ? x < dragRect_.left + margin_ : x < dragRect_.left;
    const bool pastRight = margin_ > 0 ? x > dragRect_.right + margin_ : x > dragRect_.right;
    // The margin keeps a narrow tab that has just passed a wide neighbour from jumping back
    // at once: it must travel the width difference further first.
    if (pastLeft && from > 0) {
        to = from - 1;
        const int surplus = ItemWidth(from - 1) - ItemWidth(from);
        margin_ = margin_ < 0 ? 0 : (surplus > 0 ? surplus : 0);
    } else if (pastRight && from < count - 1) {
        to = from + 1;
        const int deficit = ItemWidth(from) - ItemWidth(from + 1);
        margin_ = margin_ > 0 ? 0 : (deficit < 0 ? deficit : 0);
    }
    if (to == from) {
        return;
    }
    ::SendMessageW(::GetParent(hWnd), WM_APP_TAB, CMD_TAB_REORDER, MAKELPARAM(from, to));
    dragIndex_ = to;
    ::SendMessageW(hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&dragRect_));
}

void CTabCtrlEx::OnButtonUp()
{
    if (pressedTab_ < 0) {
        return;
    }
    const bool dragged = dragging_;
    const bool movedOut = outOfStrip;
    const HWND target = dropTarget;
    const int finalIndex = dragIndex_;

    dragging_ = false;
    dragRect_ = {-1, -1, -1, -1};
    pressedTab_ = -1;
    dragIndex_ = -1;
    margin_ = 0;
    dropTarget = nullptr;
    if (outOfStrip) {
        outOfStrip = false;
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
    StopFlashTimer();
    if (::GetCapture() == hWnd) {
        ::ReleaseCapture();
    }

    // A click on the close mark pressed a tab without dragging it: nothing to report.
    if (!dragged) {
        return;
    }
    const HWND frame = ::GetParent(hWnd);
    if (movedOut) {
        ::SendMessageW(frame, WM_APP_TAB, CMD_TAB_MOVE_OUT, reinterpret_cast<LPARAM>(target));
    } else {
        ::SendMessageW(frame, WM_APP_TAB, CMD_TAB_REORDER, MAKELPARAM(finalIndex, finalIndex));
    }
}

void CTabCtrlEx::StartFlashTimer()
{
    if (flashTimer || !dropTarget || dropTarget == OwnFrame() || !GetApp().IsFrameWindow(dropTarget)) {
        return;
    }
    flashTimer = true;
    ::SetTimer(hWnd, kFlashTimerId, kFlashMilliseconds, nullptr);
}

void CTabCtrlEx::StopFlashTimer()
{
    if (!flashTimer) {
        return;
    }
    flashTimer = false;
    if (hWnd) {
        ::KillTimer(hWnd, kFlashTimerId);
    }
}

void CTabCtrlEx::DrawCloseMark(bool* hover, bool forced, POINT point)
{
    const int count = static_cast<int>(::SendMessageW(hWnd, TCM_GETITEMCOUNT, 0, 0));
    const int active = static_cast<int>(::SendMessageW(hWnd, TCM_GETCURSEL, 0, 0));
    if (count <= 0 || active < 0) {
        return;
    }
    RECT item = {};
    ::SendMessageW(hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(active), reinterpret_cast<LPARAM>(&item));
    const bool over = point.x >= item.right - 18 && point.x <= item.right - 10 && point.y >= item.top + 5 &&
                      point.y <= item.bottom - 6;
    *hover = over;
    if (!forced && active == markTab_ && over == markHover_) {
        return;
    }
    if (forced && markTab_ >= 0 && markTab_ < count) {
        SetTabLastChar(markTab_, kNoMark);
    }
    SetTabLastChar(active, over ? kMarkHover : kMarkIdle);
    markTab_ = active;
    markHover_ = over;
}

void CTabCtrlEx::SetTabLastChar(int index, wchar_t mark)
{
    wchar_t text[kCaptionChars] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM | TCIF_STATE;
    item.pszText = text;
    item.cchTextMax = kCaptionChars;
    if (!::SendMessageW(hWnd, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item))) {
        return;
    }
    text[kCaptionChars - 1] = L'\0';
    const size_t length = wcslen(text);
    // A caption without characters has no mark to replace.
    if (length == 0) {
        return;
    }
    text[length - 1] = mark;
    item.pszText = text;
    ::SendMessageW(hWnd, TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int CTabCtrlEx::ItemWidth(int index) const
{
    RECT item = {};
    ::SendMessageW(hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return item.right - item.left;
}

HWND CTabCtrlEx::OwnFrame() const
{
    return TopLevelWindow(hWnd);
}
