#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/TestWindows.h"
#include "win/CScrollBar.h"

// The panes' scroll bars are set at every keystroke; what reaches the control is what
// changed, since under Wine each set draws the bar again.
namespace {

int setsSeen = 0;
WNDPROC originalProc = nullptr;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SBM_SETSCROLLINFO || message == SBM_SETPOS || message == SBM_SETRANGE ||
        message == SBM_SETRANGEREDRAW) {
        ++setsSeen;
    }
    return ::CallWindowProcW(originalProc, window, message, wParam, lParam);
}

class ScrollBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(0, 0, 300, 200));
        bar.hWnd = ::CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 280, 0, 20, 200,
                                     parent.hWnd, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, bar.hWnd);
        originalProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(bar.hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
        setsSeen = 0;
    }
    void TearDown() override
    {
        if (bar.hWnd) {
            ::DestroyWindow(bar.hWnd);
            bar.hWnd = nullptr;
        }
    }

    SCROLLINFO Held() const
    {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ::GetScrollInfo(bar.hWnd, SB_CTL, &info);
        return info;
    }

    CRecordingWnd parent;
    CScrollBar bar;
};

TEST_F(ScrollBarTest, ValuesReachTheBarAndRepeatsAreNotSent)
{
    struct Step {
        const char* what;
        int maximum;  // -1: a position is set instead
        int page;
        bool disableNoScroll;
        int position;
        int sends;  // sets the control received for the step
        int heldMaximum;
        UINT heldPage;
        int heldPosition;
    };
    const Step steps[] = {
        {"range and page", 100, 10, false, 0, 1, 100, 10, 0},
        {"the same again", 100, 10, false, 0, 0, 100, 10, 0},
        {"range alone keeps the page", 100, -1, false, 0, 0, 100, 10, 0},
        {"position", -1, 0, false, 40, 1, 100, 10, 40},
        {"the same position", -1, 0, false, 40, 0, 100, 10, 40},
        {"the range with greying asked is sent", 100, -1, true, 0, 1, 100, 10, 40},
        {"and then kept", 100, -1, true, 0, 0, 100, 10, 40},
        {"the same range without greying asked after it", 100, -1, false, 0, 0, 100, 10, 40},
        {"and with greying asked again", 100, -1, true, 0, 0, 100, 10, 40},
        {"a smaller range", 50, -1, true, 0, 1, 50, 10, 40},
        {"a new page", 50, 20, false, 0, 1, 50, 20, 31},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        setsSeen = 0;
        if (step.maximum >= 0) {
            bar.SetRange(step.maximum, step.page, step.disableNoScroll);
        } else {
            bar.SetPos(step.position);
        }
        EXPECT_EQ(step.sends, setsSeen > 0 ? 1 : 0);
        const SCROLLINFO held = Held();
        EXPECT_EQ(0, held.nMin);
        EXPECT_EQ(step.heldMaximum, held.nMax);
        EXPECT_EQ(step.heldPage, held.nPage);
        EXPECT_EQ(step.heldPosition, held.nPos);
    }
}

TEST_F(ScrollBarTest, WhatIsSetIsDrawnByTheNextPaint)
{
    ::UpdateWindow(parent.hWnd);
    RECT dirty = {};
    ASSERT_FALSE(::GetUpdateRect(bar.hWnd, &dirty, FALSE));
    bar.SetRange(100, 10, true);
    EXPECT_TRUE(::GetUpdateRect(bar.hWnd, &dirty, FALSE));
    ::UpdateWindow(bar.hWnd);
    ASSERT_FALSE(::GetUpdateRect(bar.hWnd, &dirty, FALSE));
    bar.SetPos(30);
    EXPECT_TRUE(::GetUpdateRect(bar.hWnd, &dirty, FALSE));
    ::UpdateWindow(bar.hWnd);
    // Nothing sent, nothing to draw.
    bar.SetRange(100, 10, true);
    bar.SetPos(30);
    EXPECT_FALSE(::GetUpdateRect(bar.hWnd, &dirty, FALSE));
}

TEST_F(ScrollBarTest, ABarThatIsGoneIsLeftAlone)
{
    ::DestroyWindow(bar.hWnd);
    bar.SetRange(10, 2, true);
    bar.SetPos(3);
    bar.hWnd = nullptr;
    bar.SetRange(10, 2, true);
    bar.SetPos(3);
    EXPECT_EQ(0, setsSeen);
}

}  // namespace
