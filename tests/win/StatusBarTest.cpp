#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "tests/support/TestWindows.h"
#include "win/CStatusBar.h"

// The status bar takes the texts of a keystroke's parts with its paints held: the parts set
// must still be painted, at the bar's next paint.
namespace {

constexpr int kParts = 3;

class StatusBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(0, 0, 400, 200));
        bar.hWnd = ::CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | CCS_BOTTOM, 0, 0, 0, 0,
                                     parent.hWnd, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, bar.hWnd);
        bar.hParent = parent.hWnd;
        bar.Attach(1);
        int edges[kParts] = {100, 200, -1};
        ::SendMessageW(bar.hWnd, SB_SETPARTS, kParts, reinterpret_cast<LPARAM>(edges));
        ::UpdateWindow(bar.hWnd);
    }
    void TearDown() override
    {
        if (bar.hWnd) {
            ::DestroyWindow(bar.hWnd);
        }
    }

    std::wstring Text(int part) const
    {
        wchar_t text[64] = {};
        ::SendMessageW(bar.hWnd, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
        return text;
    }

    // Whether the part's rectangle is waiting to be painted.
    bool PartPending(int part) const
    {
        RECT bounds = {};
        ::SendMessageW(bar.hWnd, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&bounds));
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        const int kind = ::GetUpdateRgn(bar.hWnd, region, FALSE);
        const bool pending = kind != ERROR && kind != NULLREGION && ::RectInRegion(region, &bounds);
        ::DeleteObject(region);
        return pending;
    }

    CRecordingWnd parent;
    CStatusBar bar;
};

TEST_F(StatusBarTest, TheChangedPartsTakeTheirTextsAndWaitForTheNextPaint)
{
    ASSERT_FALSE(::GetUpdateRect(bar.hWnd, nullptr, FALSE));
    const std::wstring texts[kParts] = {L"   12行(   12行)    3桁", L"Shift_JIS", L"0x3042"};
    const bool changed[kParts] = {true, false, true};
    bar.SetPartTexts(texts, changed, kParts);
    EXPECT_EQ(texts[0], Text(0));
    EXPECT_EQ(L"", Text(1));
    EXPECT_EQ(texts[2], Text(2));
    EXPECT_TRUE(PartPending(0));
    EXPECT_TRUE(PartPending(2));
    // The hold ends with the sets: the next paint draws the bar and leaves nothing pending.
    ::UpdateWindow(bar.hWnd);
    EXPECT_FALSE(::GetUpdateRect(bar.hWnd, nullptr, FALSE));
}

}  // namespace
