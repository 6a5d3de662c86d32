#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CEditDoc.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"

namespace {

// A frame with one new tab whose first pane is under test.
class PaneWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
        pane = edit->panes[0];
        ASSERT_NE(nullptr, pane);
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;
    CEditView* pane = nullptr;
};

TEST_F(PaneWindowTest, ThePaneHasItsScrollBarsAndTheCornerBoxAsChildren)
{
    ASSERT_TRUE(::IsWindow(pane->vScroll.hWnd));
    ASSERT_TRUE(::IsWindow(pane->hScroll.hWnd));
    ASSERT_TRUE(::IsWindow(pane->corner.hWnd));
    EXPECT_EQ(::GetDlgCtrlID(pane->vScroll.hWnd), CEditView::kVScrollId);
    EXPECT_EQ(::GetDlgCtrlID(pane->hScroll.hWnd), CEditView::kHScrollId);
    EXPECT_EQ(::GetParent(pane->vScroll.hWnd), pane->hWnd);
    EXPECT_EQ(pane->view->doc, edit->doc);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(PaneWindowTest, TheSizeCountsColumnsAndRowsAndSetsTheScrollPage)
{
    ::SendMessageW(pane->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
    EXPECT_GT(pane->view->drawColumns, 10);
    EXPECT_GT(pane->view->drawRows, 5);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE;
    ASSERT_TRUE(::GetScrollInfo(pane->vScroll.hWnd, SB_CTL, &info));
    EXPECT_EQ(static_cast<int>(info.nPage), pane->view->drawRows);
}

class TinyPaneTest : public PaneWindowTest, public testing::WithParamInterface<int> {};

TEST_P(TinyPaneTest, APaneSmallerThanItsBarsKeepsOneColumnAndOneRow)
{
    const int size = GetParam();
    ::SendMessageW(pane->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size, size));
    EXPECT_GE(pane->view->drawColumns, 1);
    EXPECT_GE(pane->view->drawRows, 1);
    EXPECT_GE(pane->view->fullColumns, 1);
    EXPECT_GE(pane->view->fullRows, 1);
    RECT rect = {};
    ::GetWindowRect(pane->vScroll.hWnd, &rect);
    EXPECT_GE(rect.bottom - rect.top, 0);
    EXPECT_TRUE(calls.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TinyPaneTest, testing::Values(1, 5, 17, 30));

TEST_F(PaneWindowTest, RecreatingTheChildrenFollowsTheFormat)
{
    edit->doc->format.horzScrollBar = 0;
    edit->doc->format.scrollInfo = 1;
    EXPECT_EQ(pane->RecreateChildWindows(), 1);
    EXPECT_FALSE(pane->hScroll.hWnd);
    EXPECT_FALSE(pane->corner.hWnd);
    EXPECT_TRUE(::IsWindow(pane->vScroll.hWnd));
    ASSERT_TRUE(::IsWindow(pane->scrollInfo.hWnd));
    EXPECT_EQ(::GetDlgCtrlID(pane->scrollInfo.hWnd), CEditView::kScrollInfoId);
    ::SendMessageW(pane->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    RECT rect = {};
    ::GetWindowRect(pane->scrollInfo.hWnd, &rect);
    EXPECT_EQ(rect.right - rect.left, 10);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(PaneWindowTest, BracketRecordsExistOnlyWhenTheOptionIsOn)
{
    edit->doc->format.bracketHighlight = 1;
    EXPECT_EQ(pane->CreateBraceMatchers(), 1);
    EXPECT_TRUE(pane->braces && pane->parens);
    edit->doc->format.bracketHighlight = 0;
    EXPECT_EQ(pane->CreateBraceMatchers(), 0);
    EXPECT_FALSE(pane->braces || pane->parens);
    pane->UpdateBracketMatch();
}

TEST_F(PaneWindowTest, AMissingPartRaisesItsName)
{
    edit->SwitchRenderer(10358);
    ASSERT_EQ(2, edit->doc->format.renderer);
    for (const wchar_t* expected : {L"Move", L"Text", L"Clip"}) {
        try {
            if (std::wstring(expected) == L"Move") {
                pane->GetMove();
            } else if (std::wstring(expected) == L"Text") {
                pane->GetText();
            } else {
                pane->GetClip();
            }
            ADD_FAILURE() << "no part name raised for " << testing::PrintToString(std::wstring(expected));
        } catch (const wchar_t* name) {
            EXPECT_STREQ(name, expected);
        }
    }
    EXPECT_NE(nullptr, pane->GetDraw());
    EXPECT_NE(nullptr, pane->GetFile());
}

}  // namespace

namespace {

TEST_F(PaneWindowTest, TheCaretIsShapedAndPlacedOnTheActivePane)
{
    CCaret caret(edit, edit->doc->format.cellWidth);
    CDocLine* line = edit->doc->lines.head;
    edit->currentLine = line;
    pane->view->caret = &caret;
    edit->doc->format.renderer = 1;
    caret.index = 0;
    caret.column = 3;
    caret.row = 1;
    caret.Recreate(1);
    caret.SetPos();
    POINT where = {};
    ASSERT_TRUE(::GetCaretPos(&where));
    const CCaret::Place expected = caret.ComputePlace(*pane->view, edit->doc->format, GetApp().insertMode);
    EXPECT_EQ(where.x, expected.x);
    EXPECT_EQ(where.y, expected.y);
    EXPECT_EQ(caret.screenRow, 1);
    ::DestroyCaret();
    pane->view->caret = nullptr;
}

}  // namespace
