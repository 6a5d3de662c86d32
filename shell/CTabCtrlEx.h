#pragma once

#include "win/CTabCtrl.h"

// The frame's tab strip: a subclassed tab control whose active tab carries a close mark as the
// last character of its caption, and whose tabs can be dragged to a new place in the strip or
// onto another frame. The strip only tells its frame (WM_APP_TAB, command 10456); the frame
// moves and closes the tabs.
class CTabCtrlEx : public CTabCtrl {
public:
    static constexpr UINT_PTR kFlashTimerId = 201;
    static constexpr UINT kFlashMilliseconds = 150;
    static constexpr wchar_t kMarkIdle = L'\u2610';
    static constexpr wchar_t kMarkHover = L'\u2612';
    static constexpr wchar_t kNoMark = L'\u3000';

    ~CTabCtrlEx() override;

    // Takes over the tab control already in hWnd (hInstance and hParent filled).
    void Attach(int id, int x, int y, int width, int height, DWORD style);

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Puts the close mark on the active tab: hover when the point (client coordinates) is over
    // the mark. Stored through hover. Unless forced, nothing changes while the active tab and
    // the hover state stay those of the last call; forced, the tab that bore the mark before
    // loses it.
    void DrawCloseMark(bool* hover, bool forced, POINT point);
    // Flashes the frame under a dragged tab: only another frame of the program.
    void StartFlashTimer();

    short stripHeight = 22;
    bool outOfStrip = false;
    HWND dropTarget = nullptr;
    bool flashTimer = false;
    // The cursor shown while a tab is dragged out of the strip (loaded by the frame).
    HCURSOR dragCursor = nullptr;

private:
    void OnButtonDown(POINT point);
    void OnDragMove(POINT point);
    void OnButtonUp();
    // Moves the dragged tab one place when the pointer has passed a neighbour; tells the frame.
    void Reorder(int x);
    void StopFlashTimer();
    int ItemWidth(int index) const;
    void SetTabLastChar(int index, wchar_t mark);
    HWND OwnFrame() const;

    RECT clientRect_ = {};

    // The drag: one at a time, since the mouse is captured.
    int pressedTab_ = -1;
    bool closeHover_ = false;
    bool dragging_ = false;
    int dragIndex_ = -1;
    int margin_ = 0;
    RECT dragRect_ = {-1, -1, -1, -1};

    // The tab that bears the close mark and the hover state of the last DrawCloseMark.
    int markTab_ = -1;
    bool markHover_ = false;
};
