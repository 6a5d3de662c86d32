#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "tests/core/LayoutTestDoc.h"
#include "view/CScrollInfo.h"

namespace {

constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 16;

// A document of `lines` one-row lines with the given lines marked modified.
struct MarkedDoc {
    MarkedDoc(int lines, const std::vector<int>& modified, int exactScroll = 0)
    {
        std::wstring text;
        for (int i = 0; i < lines; ++i) {
            text += i + 1 < lines ? L"x\r\n" : L"x";
        }
        doc.Load(text);
        doc.doc->format.exactScroll = exactScroll;
        for (int line : modified) {
            doc.doc->lineStates[static_cast<size_t>(line)].modified = 1;
        }
    }

    std::vector<RECT> Marks(int drawRows, int barHeight) const
    {
        return CScrollInfo::ComputeMarks(*doc.doc, drawRows, barHeight, kArrowWidth, kArrowHeight);
    }

    LayoutTestDoc doc{80};
};

void ExpectRect(const RECT& rect, int left, int top, int right, int bottom)
{
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

TEST(ScrollInfoMarks, ADocumentWithoutModifiedLinesHasNoMarks)
{
    MarkedDoc doc(1000, {});
    EXPECT_TRUE(doc.Marks(20, 532).empty());
}

TEST(ScrollInfoMarks, OneEditedLineOfALongDocumentMarksOneCellAtItsRelativeHeight)
{
    // 981 rows + 19 below the last with exact scroll off = 1000 rows over a 500-pixel track:
    // 10 rows a cell of 5 pixels.
    MarkedDoc doc(981, {500});
    const std::vector<RECT> marks = doc.Marks(20, 500 + 2 * kArrowHeight);
    ASSERT_EQ(marks.size(), 1u);
    ExpectRect(marks[0], 0, kArrowHeight + 50 * 5, kArrowWidth, kArrowHeight + 50 * 5 + 5 + 1);
}

TEST(ScrollInfoMarks, ARunOfModifiedLinesInOneCellMakesOneMark)
{
    MarkedDoc doc(981, {500, 501, 502});
    const std::vector<RECT> marks = doc.Marks(20, 532);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].top, kArrowHeight + 250);
}

TEST(ScrollInfoMarks, ALongModifiedBlockIsMarkedOverItsWholeHeight)
{
    std::vector<int> block;
    for (int line = 100; line < 160; ++line) {
        block.push_back(line);
    }
    MarkedDoc doc(981, block);
    const std::vector<RECT> marks = doc.Marks(20, 532);
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front().top, kArrowHeight + 50);
    EXPECT_GE(marks.back().bottom, kArrowHeight + 80);
    for (size_t i = 1; i < marks.size(); ++i) {
        EXPECT_LE(marks[i].top, marks[i - 1].bottom) << "no gap inside the block";
    }
}

TEST(ScrollInfoMarks, MarksStayAboveTheLowerArrow)
{
    MarkedDoc doc(10, {9});
    const int barHeight = 100;
    for (const RECT& mark : doc.Marks(1, barHeight)) {
        EXPECT_LE(mark.bottom, barHeight - kArrowHeight);
    }
}

TEST(ScrollInfoMarks, APendingMarkAfterTheLastLineIsDrawnOnlyInAnotherCell)
{
    // The last line modified: its mark waits for the end row. With one row a cell the end
    // row lies in the next cell; with five rows a cell it lies in the cell of the line.
    MarkedDoc spread(100, {99}, 1);
    EXPECT_EQ(spread.Marks(1, 500 + 2 * kArrowHeight).size(), 1u);
    MarkedDoc crowded(100, {99}, 1);
    EXPECT_TRUE(crowded.Marks(1, 5 + 2 * kArrowHeight).empty());
}

struct TinyCase {
    const char* name;
    int barHeight;
};

class ScrollInfoTinyBar : public ::testing::TestWithParam<TinyCase> {};

TEST_P(ScrollInfoTinyBar, ABarWithoutTrackDrawsNoMarks)
{
    MarkedDoc doc(50, {3, 20});
    EXPECT_TRUE(doc.Marks(1, GetParam().barHeight).empty()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Heights, ScrollInfoTinyBar,
                         ::testing::Values(TinyCase{"zero", 0}, TinyCase{"only the arrows", 2 * kArrowHeight},
                                           TinyCase{"shorter than the arrows", 10}, TinyCase{"negative", -40}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
