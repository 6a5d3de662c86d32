#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/CDocFormat.h"
#include "tests/core/LayoutTestDoc.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CCaret.h"
#include "view/CView.h"

namespace {

CDocFormat CaretFormat(int renderer)
{
    CDocFormat format;
    format.renderer = renderer;
    format.cellWidth = 8;
    format.charWidth = 7.5f;
    format.fontHeight = 16;
    format.lineSpacing = 2;
    format.lineNumberDigits = 4;
    format.lineNumbersShown = 1;
    format.rulerHeight = 13;
    format.rulerGap = 2;
    return format;
}

struct CaretFixture : ::testing::Test {
    CaretFixture()
    {
        CCaret::consoleWasWide = 0;
        CCaret::overwriteWasWide = 0;
        view.caret = &caret;
        view.firstRow = 10;
        view.scrollColumn = 3;
    }

    CCaret caret{nullptr, 8};
    CView view;
};

using CaretPlace = CaretFixture;

TEST_F(CaretPlace, OnTheGridTheCaretStandsAfterTheMarginOnItsScreenRow)
{
    caret.column = 5;
    caret.row = 12;
    const CCaret::Place where = caret.ComputePlace(view, CaretFormat(1), 1);
    EXPECT_TRUE(where.place);
    EXPECT_EQ(caret.screenColumn, 2);
    EXPECT_EQ(caret.screenRow, 2);
    EXPECT_EQ(where.x, (5 + 2) * 8 + 1);
    EXPECT_EQ(where.y, 18 * 2 + 13 + 2);
}

TEST_F(CaretPlace, TheConsoleStyleInsertCaretLiesOnTheRowsBottom)
{
    CDocFormat format = CaretFormat(1);
    format.consoleCaret = 1;
    caret.column = 5;
    caret.row = 12;
    EXPECT_EQ(caret.ComputePlace(view, format, 1).y, 18 * 2 + 13 + 2 + 16 - 5);
    EXPECT_EQ(caret.ComputePlace(view, format, 0).y, 18 * 2 + 13 + 2);
}

struct OutOfViewCase {
    const char* name;
    int renderer;
    int column;
    float x;
    int row;
};

class CaretOutOfView : public CaretFixture, public ::testing::WithParamInterface<OutOfViewCase> {};

TEST_P(CaretOutOfView, GoesToNegativeCoordinatesInsteadOfTheEdge)
{
    const OutOfViewCase& c = GetParam();
    caret.column = c.column;
    caret.x = c.x;
    caret.row = c.row;
    const CDocFormat format = CaretFormat(c.renderer);
    const CCaret::Place where = caret.ComputePlace(view, format, 1);
    EXPECT_EQ(where.x, c.renderer == 1 ? -8 : -7) << c.name;
    EXPECT_EQ(where.y, -18) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Positions, CaretOutOfView,
                         ::testing::Values(OutOfViewCase{"grid above the top", 1, 5, 0.0f, 9},
                                           OutOfViewCase{"grid left of the scroll", 1, 2, 0.0f, 12},
                                           OutOfViewCase{"d2d above the top", 0, 0, 40.0f, 9},
                                           OutOfViewCase{"d2d left of the scroll", 0, 0, 15.0f, 12}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(CaretPlace, WithDirect2DTheScreenXIsMeasuredInPixels)
{
    caret.x = 40.0f;
    caret.row = 10;
    const CCaret::Place where = caret.ComputePlace(view, CaretFormat(0), 1);
    EXPECT_FLOAT_EQ(caret.screenX, 40.0f - 3 * 7.5f);
    EXPECT_EQ(where.x, static_cast<int>(5 * 7.5f + 17) + 1);
    EXPECT_EQ(where.y, 15);
}

TEST_F(CaretPlace, TheWebRendererHasNoCaret)
{
    EXPECT_FALSE(caret.ComputePlace(view, CaretFormat(2), 1).place);
}

using CaretShape = CaretFixture;

TEST_F(CaretShape, InsertModeRemakesTheCaretOnlyWhenForced)
{
    const CDocFormat format = CaretFormat(1);
    const CCaret::Shape unforced = caret.DecideShape(format, 1, false, true, 0);
    EXPECT_FALSE(unforced.make);
    const CCaret::Shape forced = caret.DecideShape(format, 1, false, false, 1);
    EXPECT_TRUE(forced.make);
    EXPECT_EQ(forced.width, 2);
    EXPECT_EQ(forced.height, 16);
    EXPECT_EQ(caret.caretWidth, 2);
}

TEST_F(CaretShape, OverwriteModeFollowsTheWidthOfTheCharacterUnderIt)
{
    const CDocFormat format = CaretFormat(1);
    const CCaret::Shape wide = caret.DecideShape(format, 0, false, true, 0);
    EXPECT_TRUE(wide.make);
    EXPECT_EQ(wide.width, 16);
    EXPECT_EQ(wide.height, 16);
    EXPECT_FALSE(caret.DecideShape(format, 0, false, true, 0).make) << "wide to wide keeps the caret";
    const CCaret::Shape narrow = caret.DecideShape(format, 0, false, false, 0);
    EXPECT_TRUE(narrow.make);
    EXPECT_EQ(narrow.width, 8);
    EXPECT_FALSE(caret.DecideShape(format, 0, false, false, 0).make) << "half to half keeps the caret";
}

TEST_F(CaretShape, BoxModeMakesAOnePixelLineEveryTime)
{
    const CDocFormat format = CaretFormat(1);
    for (int i = 0; i < 2; ++i) {
        const CCaret::Shape shape = caret.DecideShape(format, 1, true, false, 0);
        EXPECT_TRUE(shape.make);
        EXPECT_EQ(shape.width, 1);
        EXPECT_EQ(shape.height, 16);
    }
}

TEST_F(CaretShape, TheConsoleStyleCaretIsAnUnderlineInInsertModeAndABlockInOverwrite)
{
    CDocFormat format = CaretFormat(1);
    format.consoleCaret = 1;
    const CCaret::Shape insert = caret.DecideShape(format, 1, true, true, 1);
    EXPECT_EQ(insert.width, 16);
    EXPECT_EQ(insert.height, 5);
    const CCaret::Shape overwrite = caret.DecideShape(format, 0, false, false, 0);
    EXPECT_TRUE(overwrite.make);
    EXPECT_EQ(overwrite.width, 8);
    EXPECT_EQ(overwrite.height, 16);
}

// The pane context's answer on what lies under the caret.
struct WideCase {
    const char* name;
    std::wstring text;
    int index;
    int wide;
};

class WideCharAtCaret : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideCharAtCaret, TellsWhetherTheCharacterTakesTwoColumns)
{
    const WideCase& c = GetParam();
    LayoutTestDoc doc(80);
    doc.Load(c.text);
    CCaret caret(nullptr, 8);
    CView view;
    CDocLine* line = doc.Line(0);
    view.caret = &caret;
    view.currentLine = &line;
    caret.index = c.index;
    EXPECT_EQ(view.IsWideCharAtCaret(), c.wide) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Characters, WideCharAtCaret,
                         ::testing::Values(WideCase{"beyond the line end", L"abc", -1, 0},
                                           WideCase{"kana", L"あい", 0, 1}, WideCase{"letter", L"ab", 1, 0},
                                           WideCase{"pair before more text", L"\xD842\xDFB7x", 0, 1},
                                           WideCase{"pair at the end of the text", L"\xD842\xDFB7", 0, 1},
                                           WideCase{"at the line end", L"ab\r\nc", 2, 0}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(WideCharAtCaretRange, AnIndexOutsideTheTextRaisesItsNumberedError)
{
    RecordingSystemCalls calls;
    LayoutTestDoc doc(80);
    doc.Load(L"ab");
    CCaret caret(nullptr, 8);
    CView view;
    CDocLine* line = doc.Line(0);
    view.caret = &caret;
    view.currentLine = &line;
    caret.index = 9;
    EXPECT_THROW(view.IsWideCharAtCaret(), std::out_of_range);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"引数が許容範囲外です=8103");
}

}  // namespace
