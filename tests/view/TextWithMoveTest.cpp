#include <gtest/gtest.h>

#include <string>

#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/TextTestPane.h"
#include "view/CView_Move_GDI.h"

namespace {

// The text part with the pane's real moving part on the grid placing the caret.
struct MovingPane : TextTestPane {
    explicit MovingPane(const std::wstring& text) : TextTestPane(text)
    {
        moving.view = &view;
        part.move = &moving;
        moving.SetCaretLine(0, 0);
    }
    CView_Move_GDI moving{nullptr, nullptr};
};

TEST(TextWithMove, EditsPlaceTheCaretThroughTheMovingPart)
{
    RecordingSystemCalls calls;
    MovingPane pane(L"ab\r\ncd\nef");
    pane.moving.SetCaretLine(1, 1);
    UpdateFlags flags = 0;
    pane.part.InsertText(L"xy", &flags);
    EXPECT_EQ(pane.t.Text(), L"ab\r\ncxyd\nef");
    EXPECT_EQ(pane.caret.index, 3);
    EXPECT_EQ(pane.caret.column, 3);
    EXPECT_FLOAT_EQ(pane.caret.x, 24.0f);

    pane.part.InsertNewline(&flags);
    EXPECT_EQ(pane.t.Text(), L"ab\r\ncxy\nd\nef");
    EXPECT_EQ(pane.caret.line, 2);
    EXPECT_EQ(pane.caret.index, 0);

    pane.part.BackSpace(&flags);
    EXPECT_EQ(pane.t.Text(), L"ab\r\ncxyd\nef");
    EXPECT_EQ(pane.caret.line, 1);
    EXPECT_EQ(pane.caret.index, 3);

    pane.part.DeleteChar(&flags);
    pane.part.DeleteChar(&flags);
    EXPECT_EQ(pane.t.Text(), L"ab\r\ncxyef");
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"ab\r\ncxyd\nef");
    EXPECT_TRUE(calls.boxes.empty());
}

TEST(TextWithMove, BoxTypingOverShortLines)
{
    RecordingSystemCalls calls;
    MovingPane pane(L"abcdefg\nab\nabcdefgh");
    pane.Select(pane.Pos(5, 0), pane.Pos(5, 2), true);
    UpdateFlags flags = 0;
    pane.part.BoxInsert(L"x", &flags);
    EXPECT_EQ(pane.t.Text(), L"abcdexfg\nab   x\nabcdexfgh");
    EXPECT_EQ(pane.caret.index, 6);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdefg\nab\nabcdefgh");
}

TEST(TextWithMove, BoxDeleteAndCopy)
{
    RecordingSystemCalls calls;
    MovingPane pane(L"abcdef\nab\nabcdef");
    pane.Select(pane.Pos(2, 0), pane.Pos(4, 2), true);
    EXPECT_EQ(pane.part.GetBoxSelectedText(), L"cd\r\n\r\ncd\r\n");
    UpdateFlags flags = 0;
    EXPECT_EQ(pane.part.DeleteBoxSelection(&flags, 10201), 1);
    EXPECT_EQ(pane.t.Text(), L"abef\nab\nabef");
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdef\nab\nabcdef");
}

}  // namespace
