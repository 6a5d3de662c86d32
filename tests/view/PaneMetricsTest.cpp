#include <gtest/gtest.h>

#include <string>

#include "core/CDocFormat.h"
#include "view/PaneMetrics.h"

namespace {

CDocFormat GridFormat()
{
    CDocFormat format;
    format.cellWidth = 8;
    format.charWidth = 8.0f;
    format.fontHeight = 16;
    format.lineSpacing = 2;
    format.lineNumberDigits = 4;
    format.lineNumbersShown = 1;
    return format;
}

TEST(PaneMetrics, MarginAndRowHeightComeFromTheFormat)
{
    CDocFormat format = GridFormat();
    EXPECT_EQ(MarginColumns(format), 5);
    EXPECT_EQ(RowHeight(format), 18);
    format.lineNumberDigits = 0;
    format.lineNumbersShown = 0;
    EXPECT_EQ(MarginColumns(format), 0);
}

TEST(PaneMetrics, AnOrdinaryPaneCountsItsPartlyVisibleColumnAndRow)
{
    const PaneCounts counts = ComputePaneCounts(801, 180, 8.0f, GridFormat());
    EXPECT_EQ(counts.drawColumns, 100 - 5 + 1);
    EXPECT_EQ(counts.fullColumns, 95);
    EXPECT_EQ(counts.drawRows, 11);
    EXPECT_EQ(counts.fullRows, 10);
}

struct SmallCase {
    const char* name;
    int textWidth;
    int rowAreaHeight;
    float charWidth;
};

class PaneMetricsSmall : public ::testing::TestWithParam<SmallCase> {};

TEST_P(PaneMetricsSmall, APaneSmallerThanItsBarsKeepsOneColumnAndOneRow)
{
    const SmallCase& c = GetParam();
    CDocFormat format = GridFormat();
    format.fontHeight = 0;
    format.lineSpacing = 0;
    const PaneCounts counts = ComputePaneCounts(c.textWidth, c.rowAreaHeight, c.charWidth, format);
    EXPECT_GE(counts.drawColumns, 1) << c.name;
    EXPECT_GE(counts.drawRows, 1) << c.name;
    EXPECT_GE(counts.fullColumns, 1) << c.name;
    EXPECT_GE(counts.fullRows, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaneMetricsSmall,
                         ::testing::Values(SmallCase{"narrower than the margin", 20, 100, 8.0f},
                                           SmallCase{"negative width", -30, 100, 8.0f},
                                           SmallCase{"negative height", 200, -50, 8.0f},
                                           SmallCase{"zero size", 0, 0, 8.0f},
                                           SmallCase{"no character width", 200, 100, 0.0f}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
