#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "shell/AppMessages.h"
#include "shell/CFrameWnd.h"
#include "shell/CTabCtrlEx.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/TestWindows.h"

namespace {

constexpr int kStripId = 200;

// A frame stand-in: it owns a tab strip and moves tab items as a frame does on a reorder.
class TabCtrlExTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
            if (message == WM_APP_TAB && wParam == CMD_TAB_REORDER) {
                MoveItem(LOWORD(lParam), HIWORD(lParam));
            }
            return false;
        };
        ASSERT_TRUE(frame.Create(0, 0, 600, 200));
        strip.hInstance = frame.hInstance;
        strip.hParent = frame.hWnd;
        strip.hWnd = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 560, 30,
                                       frame.hWnd, reinterpret_cast<HMENU>(kStripId), frame.hInstance, nullptr);
        ASSERT_NE(nullptr, strip.hWnd);
        strip.Attach(kStripId, 0, 0, 560, 30, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    }

    void AddTabs(const std::vector<std::wstring>& captions)
    {
        for (const std::wstring& caption : captions) {
            std::wstring text = caption + L'\u3000';
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text.data();
            const int count = TabCtrl_GetItemCount(strip.hWnd);
            ::SendMessageW(strip.hWnd, TCM_INSERTITEMW, count, reinterpret_cast<LPARAM>(&item));
        }
    }

    std::wstring Caption(int index) const
    {
        wchar_t text[100] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 100;
        ::SendMessageW(strip.hWnd, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
        return text;
    }

    void MoveItem(int from, int to)
    {
        std::wstring text = Caption(from);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        TabCtrl_DeleteItem(strip.hWnd, from);
        ::SendMessageW(strip.hWnd, TCM_INSERTITEMW, to, reinterpret_cast<LPARAM>(&item));
        TabCtrl_SetCurSel(strip.hWnd, to);
    }

    RECT ItemRect(int index) const
    {
        RECT rect = {};
        TabCtrl_GetItemRect(strip.hWnd, index, &rect);
        return rect;
    }

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    void Mouse(UINT message, int x, int y) { ::SendMessageW(strip.hWnd, message, 0, At(x, y)); }
    POINT MarkPoint(int index) const
    {
        const RECT rect = ItemRect(index);
        return {rect.right - 14, rect.top + 8};
    }

    std::vector<SeenMessage> TabMessages() const { return frame.Seen(WM_APP_TAB); }

    CRecordingWnd frame;
    CTabCtrlEx strip;
};

TEST_F(TabCtrlExTest, CloseMarkFollowsThePointerOnTheActiveTab)
{
    AddTabs({L"first.txt", L"second.txt"});
    const POINT mark = MarkPoint(0);
    Mouse(WM_MOUSEMOVE, mark.x, mark.y);
    EXPECT_EQ(L"first.txt\u2612", Caption(0));
    Mouse(WM_MOUSEMOVE, 3, 3);
    EXPECT_EQ(L"first.txt\u2610", Caption(0));
    EXPECT_EQ(L"second.txt\u3000", Caption(1));
    // Over the same place of an inactive tab there is no mark to hover.
    const POINT other = MarkPoint(1);
    Mouse(WM_MOUSEMOVE, other.x, other.y);
    EXPECT_EQ(L"second.txt\u3000", Caption(1));
}

TEST_F(TabCtrlExTest, ClickOnTheCloseMarkClosesTheActiveTab)
{
    AddTabs({L"first.txt", L"second.txt"});
    const POINT mark = MarkPoint(0);
    Mouse(WM_MOUSEMOVE, mark.x, mark.y);
    Mouse(WM_LBUTTONDOWN, mark.x, mark.y);
    Mouse(WM_LBUTTONUP, mark.x, mark.y);
    const auto commands = frame.Seen(WM_COMMAND);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(10456u, commands[0].wParam);
    EXPECT_TRUE(TabMessages().empty());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(TabCtrlExTest, ClickOnAnotherTabSelectsItAndMovesTheMark)
{
    AddTabs({L"first.txt", L"second.txt"});
    Mouse(WM_MOUSEMOVE, 3, 3);  // mark on the first tab
    const POINT other = MarkPoint(1);
    Mouse(WM_MOUSEMOVE, other.x, other.y);
    Mouse(WM_LBUTTONDOWN, other.x, other.y);
    EXPECT_TRUE(frame.Seen(WM_COMMAND).empty());
    EXPECT_EQ(1, TabCtrl_GetCurSel(strip.hWnd));
    const auto notes = frame.Seen(WM_NOTIFY);
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(0u, notes[0].wParam);
    EXPECT_EQ(L"first.txt\u3000", Caption(0));
    EXPECT_EQ(L"second.txt\u2612", Caption(1));
    Mouse(WM_LBUTTONUP, other.x, other.y);
    const auto moves = TabMessages();
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ(CMD_TAB_REORDER, moves[0].wParam);
    EXPECT_EQ(MAKELPARAM(1, 1), moves[0].lParam);
}

TEST_F(TabCtrlExTest, NarrowTabPassesAWideNeighbourOnce)
{
    AddTabs({L"a-rather-long-file-name.txt", L"b"});
    const int wideWidth = ItemRect(0).right - ItemRect(0).left;
    const int narrowWidth = ItemRect(1).right - ItemRect(1).left;
    ASSERT_GT(wideWidth, narrowWidth + 20);
    const RECT narrow = ItemRect(1);
    const int y = (narrow.top + narrow.bottom) / 2;
    Mouse(WM_LBUTTONDOWN, narrow.left + 3, y);
    Mouse(WM_MOUSEMOVE, narrow.left - 2, y);
    auto moves = TabMessages();
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ(MAKELPARAM(1, 0), moves[0].lParam);
    EXPECT_EQ(L"b\u2610", Caption(0));

    // Just past its new right edge the narrow tab stays: the width difference must be travelled.
    const RECT moved = ItemRect(0);
    Mouse(WM_MOUSEMOVE, moved.right + 2, y);
    EXPECT_EQ(1u, TabMessages().size());
    Mouse(WM_MOUSEMOVE, moved.right + (wideWidth - narrowWidth) + 2, y);
    moves = TabMessages();
    ASSERT_EQ(2u, moves.size());
    EXPECT_EQ(MAKELPARAM(0, 1), moves[1].lParam);

    Mouse(WM_LBUTTONUP, moved.right + (wideWidth - narrowWidth) + 2, y);
    moves = TabMessages();
    ASSERT_EQ(3u, moves.size());
    EXPECT_EQ(MAKELPARAM(1, 1), moves[2].lParam);
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(TabCtrlExTest, DropOnAnotherFrameMovesTheTabThere)
{
    AddTabs({L"first.txt", L"second.txt"});
    // Another frame of the program beside the strip's own window.
    ScopedFrames frames;
    CFrameWnd* other = frames.Create(700, 0, 300, 200);
    ASSERT_NE(nullptr, other);

    const RECT first = ItemRect(0);
    Mouse(WM_LBUTTONDOWN, first.left + 3, first.top + 5);
    POINT target = {800, 100};
    ::ScreenToClient(strip.hWnd, &target);
    Mouse(WM_MOUSEMOVE, target.x, target.y);
    EXPECT_TRUE(strip.outOfStrip);
    EXPECT_EQ(other->hWnd, strip.dropTarget);
    EXPECT_TRUE(strip.flashTimer);
    Mouse(WM_LBUTTONUP, target.x, target.y);
    const auto moves = TabMessages();
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ(CMD_TAB_MOVE_OUT, moves[0].wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(other->hWnd), moves[0].lParam);
    EXPECT_FALSE(strip.outOfStrip);
    EXPECT_FALSE(strip.flashTimer);
}

TEST_F(TabCtrlExTest, DragOverItsOwnFrameDoesNotFlash)
{
    AddTabs({L"first.txt", L"second.txt"});
    const RECT first = ItemRect(0);
    Mouse(WM_LBUTTONDOWN, first.left + 3, first.top + 5);
    Mouse(WM_MOUSEMOVE, 100, 120);  // below the strip, inside the frame
    EXPECT_TRUE(strip.outOfStrip);
    EXPECT_EQ(frame.hWnd, strip.dropTarget);
    EXPECT_FALSE(strip.flashTimer);
    Mouse(WM_MOUSEMOVE, first.left + 3, first.top + 5);  // back in the strip
    EXPECT_FALSE(strip.outOfStrip);
    Mouse(WM_LBUTTONUP, first.left + 3, first.top + 5);
    const auto moves = TabMessages();
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ(CMD_TAB_REORDER, moves[0].wParam);
}

TEST_F(TabCtrlExTest, ButtonUpWithoutPressedTabDoesNothing)
{
    AddTabs({L"first.txt"});
    Mouse(WM_LBUTTONDOWN, 550, 10);  // beside every tab
    Mouse(WM_LBUTTONUP, 550, 10);
    EXPECT_TRUE(TabMessages().empty());
    EXPECT_TRUE(frame.Seen(WM_NOTIFY).empty());
}

}  // namespace
