#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CEditDoc.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/UserActions.h"
#include "view/CEditView.h"

namespace {

constexpr LPARAM kRepeating = 1 << 30;

class FrameKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        pane = frame->ActiveEditWnd()->activePane;
        ASSERT_NE(nullptr, pane);
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditView* pane = nullptr;
};

TEST_F(FrameKeysTest, CtrlIsHeldFromItsFirstPressUntilItsRelease)
{
    struct Step {
        UINT message;
        LPARAM lParam;
        int held;  // the pane's flag afterwards
    };
    const Step steps[] = {
        {WM_KEYDOWN, kRepeating, 0},  // a repeat without a first press sets nothing
        {WM_KEYDOWN, 0, 1},
        {WM_KEYDOWN, kRepeating, 1},
        {WM_KEYUP, 0, 0},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(0, ::SendMessageW(frame->hWnd, step.message, VK_CONTROL, step.lParam));
        EXPECT_EQ(step.held, pane->ctrlDown) << step.message << " " << step.lParam;
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FrameKeysTest, TheInputMethodsOwnCharactersAreSwallowed)
{
    EXPECT_EQ(0, ::SendMessageW(frame->hWnd, WM_IME_CHAR, L'あ', 0));
    EXPECT_EQ(L"", DocumentText(*frame->ActiveDocument()));
}

TEST_F(FrameKeysTest, InTheWebRendererCompositionAndTypingDoNothingQuietly)
{
    // A tab of the web renderer: its panes have no moving and no text part.
    const int renderer = GetApp().fmt.renderer;
    GetApp().fmt.renderer = 2;
    const int made = frame->NewTab();
    GetApp().fmt.renderer = renderer;
    ASSERT_EQ(1, made);
    frame->tabStrip.SetCurSelNotify(1);
    CEditView* web = frame->ActiveEditWnd()->activePane;
    ASSERT_NE(nullptr, web);
    ASSERT_EQ(nullptr, web->move);
    ASSERT_EQ(nullptr, web->text);
    calls.boxes.clear();
    EXPECT_EQ(0, ::SendMessageW(frame->hWnd, WM_IME_STARTCOMPOSITION, 0, 0));
    EXPECT_EQ(0, frame->imeComposing);
    EXPECT_EQ(0, ::SendMessageW(frame->hWnd, WM_IME_COMPOSITION, 0, GCS_RESULTSTR));
    EXPECT_EQ(0, ::SendMessageW(frame->hWnd, WM_CHAR, L'a', 1));
    EXPECT_EQ(L"", DocumentText(*frame->ActiveDocument()));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FrameKeysTest, TheEndOfACompositionClearsTheFlag)
{
    frame->imeComposing = 1;
    ::SendMessageW(frame->hWnd, WM_IME_ENDCOMPOSITION, 0, 0);
    EXPECT_EQ(0, frame->imeComposing);
}

TEST_F(FrameKeysTest, TypedCharactersReachTheActiveDocument)
{
    for (const wchar_t character : std::wstring(L"ab")) {
        EXPECT_EQ(0, ::SendMessageW(frame->hWnd, WM_CHAR, character, 1));
    }
    EXPECT_EQ(L"ab", DocumentText(*frame->ActiveDocument()));
    EXPECT_TRUE(frame->ActiveDocument()->undoList.IsModified());
    // The arrows move the caret; nothing is typed.
    EXPECT_EQ(0, ::SendMessageW(frame->hWnd, WM_KEYDOWN, VK_LEFT, 1));
    EXPECT_EQ(0, ::SendMessageW(frame->hWnd, WM_CHAR, L'x', 1));
    EXPECT_EQ(L"axb", DocumentText(*frame->ActiveDocument()));
    EXPECT_TRUE(calls.boxes.empty());
}

}  // namespace
