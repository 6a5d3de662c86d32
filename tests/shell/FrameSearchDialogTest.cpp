#include <gtest/gtest.h>
#include <windows.h>

#include "search/CDlgSearch.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "shell/CTabCtrlEx.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

TEST(FrameSearchDialogTest, TheSearchDialogFollowsTheActiveTab)
{
    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = frames.Create(0, 0, 500, 400);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1, frame->NewTab());
    ASSERT_EQ(1, frame->NewTab());
    ASSERT_NE(nullptr, frame->searchDialog);
    frame->tabStrip.SetCurSelNotify(1);
    EXPECT_EQ(frame->EditWnd(1), frame->searchDialog->editWnd);
    frame->CloseTab();
    EXPECT_EQ(frame->EditWnd(0), frame->searchDialog->editWnd);
    frame->CloseTab();
    EXPECT_EQ(nullptr, frame->searchDialog->editWnd);
    DiscardQuitMessage();
}

}  // namespace
