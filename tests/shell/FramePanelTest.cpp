#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "core/CommandIds.h"
#include "search/CDataOutline.h"
#include "search/CPanel.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/shell/BookmarkFiles.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

bool MenuChecked(HMENU menu, UINT command)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    return ::GetMenuItemInfoW(menu, command, FALSE, &info) && (info.fState & MFS_CHECKED);
}

RECT PlaceInFrame(HWND window, const CFrameWnd& frame)
{
    RECT place = {};
    ::GetWindowRect(window, &place);
    ::MapWindowPoints(nullptr, frame.hWnd, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::wstring TabText(HWND strip, int tab)
{
    wchar_t text[100] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 100;
    ::SendMessageW(strip, TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    return text;
}

// Frames of 600 x 400 pixels that show the side panel as the settings say.
class FramePanelTest : public testing::Test {
protected:
    FramePanelTest() : savedSide_(GetApp().fmt.sideViews[0]), savedWidth_(GetApp().fmt.panelWidth)
    {
        GetApp().fmt.panelWidth = 150;
    }
    ~FramePanelTest() override
    {
        GetApp().fmt.sideViews[0] = savedSide_;
        GetApp().fmt.panelWidth = savedWidth_;
    }

    CFrameWnd* MakeFrame()
    {
        CFrameWnd* frame = frames.Create(0, 0, 600, 400);
        if (frame) {
            EXPECT_EQ(1, frame->NewTab());
        }
        return frame;
    }

    int ClientWidth(const CFrameWnd& frame) const
    {
        RECT client = {};
        ::GetClientRect(frame.hWnd, &client);
        return client.right;
    }

    RecordingSystemCalls calls;
    BookmarkFileGuard bookmarks;
    ScopedFrames frames;

private:
    int savedSide_;
    int savedWidth_;
};

TEST_F(FramePanelTest, TheOutlinePageStandsBesideTheEditWindowOnTheRight)
{
    GetApp().fmt.outlineOn = 1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->panel);
    CPanel& panel = *frame->panel;
    ASSERT_NE(nullptr, panel.hWnd);
    EXPECT_EQ(1, panel.pageCount);
    ASSERT_NE(nullptr, panel.outline);
    EXPECT_EQ(nullptr, panel.bookmark);
    EXPECT_EQ(L"アウトライン", TabText(panel.tabStrip.hWnd, 0));
    EXPECT_STREQ(L"アウトライン", panel.title);
    EXPECT_TRUE(::IsWindowVisible(panel.outline->hWnd));
    EXPECT_EQ(frame->ActiveEditWnd(), panel.outline->editWnd);

    const int width = ClientWidth(*frame);
    const RECT edit = PlaceInFrame(frame->ActiveEditWnd()->hWnd, *frame);
    const RECT side = PlaceInFrame(panel.hWnd, *frame);
    EXPECT_EQ(0, edit.left);
    EXPECT_EQ(width - 150 - 5, edit.right);
    EXPECT_EQ(width - 150, side.left);
    EXPECT_EQ(width, side.right);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FramePanelTest, ANegativeFirstSideViewPutsThePanelOnTheLeft)
{
    GetApp().fmt.outlineOn = 1;
    GetApp().fmt.sideViews[0] = -1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->panel);
    const RECT side = PlaceInFrame(frame->panel->hWnd, *frame);
    const RECT edit = PlaceInFrame(frame->ActiveEditWnd()->hWnd, *frame);
    EXPECT_EQ(0, side.left);
    EXPECT_EQ(150, side.right);
    EXPECT_EQ(155, edit.left);
    EXPECT_EQ(ClientWidth(*frame), edit.right);
}

TEST_F(FramePanelTest, TheOutlineCommandRemovesThePanelAndBringsItBack)
{
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(nullptr, frame->panel);
    EXPECT_EQ(ClientWidth(*frame), PlaceInFrame(frame->ActiveEditWnd()->hWnd, *frame).right);

    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdOutlinePage, 0);
    EXPECT_EQ(1, frame->record->outline);
    ASSERT_NE(nullptr, frame->panel);
    ASSERT_NE(nullptr, frame->panel->outline);
    EXPECT_TRUE(::IsWindowVisible(frame->panel->hWnd));
    EXPECT_EQ(ClientWidth(*frame) - 155, PlaceInFrame(frame->ActiveEditWnd()->hWnd, *frame).right);
    EXPECT_TRUE(MenuChecked(frame->menuBar, kCmdOutlinePage));

    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdOutlinePage, 0);
    EXPECT_EQ(0, frame->record->outline);
    // A panel without a page goes.
    EXPECT_EQ(nullptr, frame->panel);
    EXPECT_EQ(ClientWidth(*frame), PlaceInFrame(frame->ActiveEditWnd()->hWnd, *frame).right);
    EXPECT_FALSE(MenuChecked(frame->menuBar, kCmdOutlinePage));
}

TEST_F(FramePanelTest, TheBookmarkPageLivesOnlyInTheFirstFrame)
{
    GetApp().fmt.outlineOn = 1;
    CFrameWnd* first = MakeFrame();
    CFrameWnd* second = MakeFrame();
    ASSERT_TRUE(first && second);

    // From the second frame, the command still works on the first.
    ::SendMessageW(second->hWnd, WM_COMMAND, kCmdBookmarkPage, 0);
    EXPECT_EQ(1, first->record->bookmark);
    EXPECT_EQ(1, second->record->bookmark);
    ASSERT_NE(nullptr, first->panel);
    EXPECT_EQ(2, first->panel->pageCount);
    ASSERT_NE(nullptr, first->panel->bookmark);
    EXPECT_EQ(L"ブックマーク", TabText(first->panel->tabStrip.hWnd, 1));
    ASSERT_NE(nullptr, second->panel);
    EXPECT_EQ(nullptr, second->panel->bookmark);
    EXPECT_EQ(1, second->panel->pageCount);
    EXPECT_TRUE(MenuChecked(second->menuBar, kCmdBookmarkPage));

    // Selecting the bookmark tab shows its page under its title.
    first->panel->tabStrip.SetCurSelNotify(1);
    EXPECT_EQ(1, first->panel->selected);
    EXPECT_STREQ(L"ブックマーク", first->panel->title);
    EXPECT_TRUE(::IsWindowVisible(first->panel->bookmark->hWnd));
    EXPECT_FALSE(::IsWindowVisible(first->panel->outline->hWnd));

    // Off again: the selection falls back to the page that is left.
    ::SendMessageW(first->hWnd, WM_COMMAND, kCmdBookmarkPage, 0);
    EXPECT_EQ(0, first->record->bookmark);
    EXPECT_EQ(0, second->record->bookmark);
    ASSERT_NE(nullptr, first->panel);
    EXPECT_EQ(1, first->panel->pageCount);
    EXPECT_EQ(nullptr, first->panel->bookmark);
    EXPECT_EQ(0, first->panel->selected);
    EXPECT_EQ(first->panel->outline.get(), first->panel->pages[0]);
    EXPECT_TRUE(::IsWindowVisible(first->panel->outline->hWnd));
    EXPECT_FALSE(MenuChecked(second->menuBar, kCmdBookmarkPage));
}

TEST_F(FramePanelTest, RemovingTheFirstOfTwoPagesMovesTheSecondIntoItsPlace)
{
    GetApp().fmt.outlineOn = 1;
    GetApp().fmt.bookmarkOn = 1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->panel);
    ASSERT_EQ(2, frame->panel->pageCount);
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdOutlinePage, 0);
    ASSERT_NE(nullptr, frame->panel);
    EXPECT_EQ(1, frame->panel->pageCount);
    EXPECT_EQ(frame->panel->bookmark.get(), frame->panel->pages[0]);
    EXPECT_EQ(nullptr, frame->panel->pages[1]);
    EXPECT_EQ(L"ブックマーク", TabText(frame->panel->tabStrip.hWnd, 0));
    EXPECT_EQ(1, static_cast<int>(::SendMessageW(frame->panel->tabStrip.hWnd, TCM_GETITEMCOUNT, 0, 0)));
}

TEST_F(FramePanelTest, ThePanelFollowsTheActiveTab)
{
    GetApp().fmt.outlineOn = 1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1, frame->NewTab());
    frame->tabStrip.SetCurSelNotify(1);
    ASSERT_NE(nullptr, frame->panel);
    EXPECT_EQ(frame->EditWnd(1), frame->panel->editWnd);
    EXPECT_EQ(frame->EditWnd(1), frame->panel->outline->editWnd);
}

// Drags the splitter between the edit windows and the panel from x to the drop x.
void DragSplitter(const CFrameWnd& frame, int from, int to)
{
    ::SendMessageW(frame.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, 50));
    ::SendMessageW(frame.hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from + to) / 2, 50));
    ::SendMessageW(frame.hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, 50));
    ::SendMessageW(frame.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to, 50));
}

TEST_F(FramePanelTest, DraggingTheSplitterSetsThePanelWidth)
{
    GetApp().fmt.outlineOn = 1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->panel);
    const int width = ClientWidth(*frame);
    const int splitter = width - 155;

    // A press beside the gap starts nothing.
    DragSplitter(*frame, splitter - 1, 100);
    EXPECT_EQ(150, GetApp().fmt.panelWidth);

    DragSplitter(*frame, splitter + 2, width - 305);
    EXPECT_EQ(300, GetApp().fmt.panelWidth);
    EXPECT_TRUE(::IsWindowVisible(frame->panel->hWnd));
    EXPECT_TRUE(::IsWindowVisible(frame->ActiveEditWnd()->hWnd));
    EXPECT_EQ(width - 305, PlaceInFrame(frame->ActiveEditWnd()->hWnd, *frame).right);
    EXPECT_EQ(width - 300, PlaceInFrame(frame->panel->hWnd, *frame).left);
    EXPECT_EQ(nullptr, ::GetCapture());

    // The width stays between 50 and 400 pixels.
    DragSplitter(*frame, width - 305 + 1, width - 10);
    EXPECT_EQ(50, GetApp().fmt.panelWidth);
    DragSplitter(*frame, width - 55 + 1, 0);
    EXPECT_EQ(400, GetApp().fmt.panelWidth);
}

TEST_F(FramePanelTest, OnTheLeftTheDropPointIsThePanelWidth)
{
    GetApp().fmt.outlineOn = 1;
    GetApp().fmt.sideViews[0] = -1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    DragSplitter(*frame, 152, 200);
    EXPECT_EQ(200, GetApp().fmt.panelWidth);
    EXPECT_EQ(205, PlaceInFrame(frame->ActiveEditWnd()->hWnd, *frame).left);
}

TEST_F(FramePanelTest, LosingTheMouseEndsTheDragWithoutAChange)
{
    GetApp().fmt.outlineOn = 1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    const int splitter = ClientWidth(*frame) - 155;
    ::SendMessageW(frame->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(splitter + 1, 50));
    EXPECT_FALSE(::IsWindowVisible(frame->panel->hWnd));
    ::SendMessageW(frame->hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 50));
    ::ReleaseCapture();
    EXPECT_EQ(150, GetApp().fmt.panelWidth);
    EXPECT_TRUE(::IsWindowVisible(frame->panel->hWnd));
    EXPECT_TRUE(::IsWindowVisible(frame->ActiveEditWnd()->hWnd));
}

TEST_F(FramePanelTest, TheTitleDroppedBeyondAnEdgeMovesThePanelToThatSide)
{
    GetApp().fmt.outlineOn = 1;
    GetApp().fmt.sideViews[0] = 1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->panel);
    const HWND panel = frame->panel->hWnd;
    // The cursors that show the side a drop would choose.
    for (const int cursor : {143, 144}) {
        EXPECT_NE(nullptr, ::LoadCursorW(GetApp().hInstance, MAKEINTRESOURCEW(cursor))) << cursor;
    }
    struct Drag {
        const char* name;
        int downY;
        int upX;
        int side;        // the first side view afterwards
        bool panelLeft;  // where the panel stands afterwards
    };
    const Drag drags[] = {
        {"below the title band nothing starts", 30, -20, 1, false},
        {"dropped inside the panel nothing changes", 5, 40, 1, false},
        {"beyond the left edge", 5, -20, -1, true},
        {"beyond the right edge", 5, 400, 1, false},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.name);
        ::SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, drag.downY));
        ::SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(drag.upX), 5));
        ::SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(drag.upX), 5));
        EXPECT_EQ(drag.side, GetApp().fmt.sideViews[0]);
        EXPECT_EQ(drag.panelLeft, PlaceInFrame(panel, *frame).left == 0);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST_F(FramePanelTest, BothPagesStayWhenTheTitleTakesThePanelToTheOtherSide)
{
    GetApp().fmt.outlineOn = 1;
    GetApp().fmt.bookmarkOn = 1;
    GetApp().fmt.sideViews[0] = 1;
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->panel);
    CPanel& panel = *frame->panel;
    ASSERT_EQ(2, panel.pageCount);
    panel.tabStrip.SetCurSelNotify(1);
    const HWND window = panel.hWnd;
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 5));
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-40), 5));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-40), 5));
    EXPECT_EQ(-1, GetApp().fmt.sideViews[0]);
    EXPECT_EQ(0, PlaceInFrame(window, *frame).left);
    EXPECT_EQ(155, PlaceInFrame(frame->ActiveEditWnd()->hWnd, *frame).left);
    // The pages, the selection and the title are those before the drag.
    EXPECT_EQ(2, panel.pageCount);
    EXPECT_EQ(1, panel.selected);
    EXPECT_STREQ(L"ブックマーク", panel.title);
    EXPECT_TRUE(::IsWindowVisible(panel.bookmark->hWnd));
    EXPECT_FALSE(::IsWindowVisible(panel.outline->hWnd));
    RECT page = {};
    ::GetWindowRect(panel.bookmark->hWnd, &page);
    RECT side = {};
    ::GetClientRect(window, &side);
    EXPECT_EQ(side.right, page.right - page.left);
    // The outline page, chosen on the new side, shows the active tab's outline list.
    panel.tabStrip.SetCurSelNotify(0);
    EXPECT_STREQ(L"アウトライン", panel.title);
    const CDataOutline& list = *frame->ActiveEditWnd()->outline;
    EXPECT_TRUE(::IsWindowVisible(list.hWnd));
    EXPECT_EQ(panel.outline->hWnd, ::GetParent(list.hWnd));
    EXPECT_TRUE(calls.boxes.empty());
}

}  // namespace
