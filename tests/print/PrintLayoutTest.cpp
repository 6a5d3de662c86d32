#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CDocFormat.h"
#include "print/PrintLayout.h"

namespace {

struct NumberColumnsCase {
    const char* name;
    int printMode;  // "行番号印刷"
    int viewMode;   // "行番号表示"
    int viewShown;
    int viewDigits;
    int lineCount;
    int expected;
};

class PrintNumberColumnsTest : public testing::TestWithParam<NumberColumnsCase> {};

TEST_P(PrintNumberColumnsTest, FollowsTheModeAndTheView)
{
    const NumberColumnsCase& c = GetParam();
    CDocFormat format;
    format.lineNumberMode = c.viewMode;
    format.lineNumbersShown = c.viewShown;
    format.lineNumberDigits = c.viewDigits;
    EXPECT_EQ(c.expected, PrintNumberColumns(c.printMode, format, c.lineCount)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintNumberColumnsTest,
                         testing::Values(NumberColumnsCase{"never printed", 2, 1, 1, 5, 100, 0},
                                         NumberColumnsCase{"follow a view that shows numbers", 0, 1, 1, 5, 100, 6},
                                         NumberColumnsCase{"follow a view without numbers", 0, 0, 0, 0, 100, 0},
                                         NumberColumnsCase{"print: the view's columns", 1, 1, 1, 7, 100, 8},
                                         NumberColumnsCase{"print 12345 lines, view hidden", 1, 0, 0, 0, 12345, 6},
                                         NumberColumnsCase{"print few lines, view hidden: at least four digits", 1, 0,
                                                           0, 0, 12, 5},
                                         NumberColumnsCase{"print an empty text, view hidden", 1, 0, 0, 0, 0, 5}));

TEST(PrintGrid, CharactersPerLineLeaveTheNumberColumnsAndNeverFallBelowTwo)
{
    EXPECT_EQ(80 - 6, PrintCharsPerLine(800, 10.0f, 6));
    EXPECT_EQ(80, PrintCharsPerLine(805, 10.0f, 0));
    EXPECT_EQ(2, PrintCharsPerLine(25, 10.0f, 6));
    EXPECT_EQ(2, PrintCharsPerLine(0, 10.0f, 0));
    EXPECT_EQ(2, PrintCharsPerLine(800, 0.0f, 0));
}

TEST(PrintGrid, LinesPerPageGiveTwoToTheHeaderAndKeepOne)
{
    EXPECT_EQ(50, PrintLinesPerPage(1000, 16.0f, 4.0f, false));
    EXPECT_EQ(48, PrintLinesPerPage(1000, 16.0f, 4.0f, true));
    EXPECT_EQ(1, PrintLinesPerPage(40, 16.0f, 4.0f, true));
    EXPECT_EQ(1, PrintLinesPerPage(60, 16.0f, 4.0f, true));
    EXPECT_EQ(1, PrintLinesPerPage(0, 16.0f, 4.0f, false));
}

TEST(PrintGrid, PagesAreRoundedUp)
{
    EXPECT_EQ(3, PrintPageCount(120, 50));
    EXPECT_EQ(2, PrintPageCount(100, 50));
    EXPECT_EQ(1, PrintPageCount(1, 50));
    EXPECT_EQ(0, PrintPageCount(0, 50));
}

struct HeaderCase {
    const wchar_t* headerTemplate;
    int page;
    int total;
    const wchar_t* expected;
};

class HeaderTemplateTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTemplateTest, Expands)
{
    const HeaderCase& c = GetParam();
    EXPECT_EQ(std::wstring(c.expected),
              ExpandHeaderTemplate(c.headerTemplate, c.page, c.total, L"a.txt", L"C:\\doc\\a.txt"));
}

INSTANTIATE_TEST_SUITE_P(Templates, HeaderTemplateTest,
                         testing::Values(HeaderCase{L"100%% %p/%P %x%", 2, 5, L"100% 2/5 %x%"},
                                         HeaderCase{L"%f          Page：%p / %P", 3, 12,
                                                    L"a.txt          Page：3 / 12"},
                                         HeaderCase{L"%F", 1, 1, L"C:\\doc\\a.txt"}, HeaderCase{L"%%p", 7, 9, L"%p"},
                                         HeaderCase{L"%%%p", 7, 9, L"%7"}, HeaderCase{L"", 1, 1, L""}));

TEST(HeaderTemplate, IsCutTo259Characters)
{
    const std::wstring longName(300, L'x');
    EXPECT_EQ(std::wstring(259, L'x'), ExpandHeaderTemplate(L"%f", 1, 1, longName.c_str(), L""));
}

TEST(PrintColors, KindsMapToTheirPrintColourSlots)
{
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {1, 1},   {2, -1},  {3, 2},    {4, -1},    {5, 3},
                                                    {6, -1},  {7, 4},   {8, 5},   {9, 6},    {10, 7},    {11, 8},
                                                    {12, 9},  {13, 10}, {14, -1}, {15, 11},  {16, 10},   {17, 12},
                                                    {18, 13}, {19, 13}, {20, 12}, {21, 14},  {22, 15},   {23, 16},
                                                    {24, 17}, {25, 18}, {26, -1}, {1010, 7}, {1018, 13}, {-1, -1}};
    for (const auto& [kind, slot] : cases) {
        EXPECT_EQ(slot, PrintColorSlotOfKind(kind)) << "kind " << kind;
    }
}

// ---- The order of the pages

struct Step {
    int page;
    bool draw;
    bool operator==(const Step& other) const { return page == other.page && draw == other.draw; }
};

std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << (step.draw ? "" : "(") << step.page << (step.draw ? "" : ")");
}

std::vector<Step> PrinterRun(int first, int last, int total, int copies, bool collate, int endsOn = 0, int failsOn = 0)
{
    std::vector<Step> steps;
    RunPrinterPages(first, last, total, copies, collate, [&](int page, bool draw) {
        steps.push_back({page, draw});
        PrintStepResult result;
        result.started = !(draw && page == failsOn);
        result.textEnded = page == endsOn;
        return result;
    });
    return steps;
}

TEST(PrinterPages, CollatedCopiesRunTheRangeOncePerCopy)
{
    EXPECT_EQ(PrinterRun(2, 3, 5, 2, true),
              (std::vector<Step>{{1, false}, {2, true}, {3, true}, {1, false}, {2, true}, {3, true}}));
}

TEST(PrinterPages, UncollatedCopiesRunEachPageCopiesTimes)
{
    EXPECT_EQ(PrinterRun(2, 3, 5, 2, false),
              (std::vector<Step>{{1, false}, {1, false}, {2, true}, {2, true}, {3, true}, {3, true}}));
}

TEST(PrinterPages, ALastPageBeyondTheTotalStopsAtTheTotal)
{
    EXPECT_EQ(PrinterRun(1, 999, 2, 1, false), (std::vector<Step>{{1, true}, {2, true}}));
}

TEST(PrinterPages, TheTextEndingStopsTheRun)
{
    EXPECT_EQ(PrinterRun(1, 999, 5, 1, false, 2), (std::vector<Step>{{1, true}, {2, true}}));
    EXPECT_EQ(PrinterRun(1, 999, 5, 2, true, 2), (std::vector<Step>{{1, true}, {2, true}, {1, true}, {2, true}}));
}

TEST(PrinterPages, APageThatCannotBeStartedEndsTheRun)
{
    EXPECT_EQ(PrinterRun(1, 999, 5, 2, false, 0, 2), (std::vector<Step>{{1, true}, {1, true}, {2, true}}));
    EXPECT_EQ(PrinterRun(1, 3, 5, 2, true, 0, 2), (std::vector<Step>{{1, true}, {2, true}, {1, true}, {2, true}}));
}

std::vector<Step> PreviewRun(int first, int total, int endsOn = 0)
{
    std::vector<Step> steps;
    RunPreviewPages(first, total, [&](int page, bool draw) {
        steps.push_back({page, draw});
        return page == endsOn;
    });
    return steps;
}

TEST(PreviewPages, RunThePagesBeforeTheShownOneWithoutDrawing)
{
    EXPECT_EQ(PreviewRun(3, 5), (std::vector<Step>{{1, false}, {2, false}, {3, true}}));
    EXPECT_EQ(PreviewRun(1, 5), (std::vector<Step>{{1, true}}));
    EXPECT_EQ(PreviewRun(0, 5), (std::vector<Step>{}));
    EXPECT_EQ(PreviewRun(3, 0), (std::vector<Step>{}));
    EXPECT_EQ(PreviewRun(4, 5, 2), (std::vector<Step>{{1, false}, {2, false}}));
}

}  // namespace

namespace {

TEST(PreviewZoom, AWholePageThatNearlyFitsIsShownAtExactlyOne)
{
    // 995 of 1000 rows fit: 0.995 is taken as 100 %.
    EXPECT_EQ(1.0f, WholePageZoom(2000, 1045, 30, 1000, 1000));
    EXPECT_EQ(0.5f, WholePageZoom(2000, 550, 30, 1000, 1000));
    // The width limits: rounded down to whole pixels of the page's height.
    EXPECT_EQ(0.25f, WholePageZoom(120, 2000, 30, 400, 100));
    EXPECT_EQ(0.0f, WholePageZoom(600, 400, 30, 0, 0));
}

TEST(PreviewZoom, PageWidthFitsTheWidthLessTheMargin)
{
    EXPECT_EQ(0.5f, PageWidthZoom(420, 800));
    EXPECT_EQ(1.0f, PageWidthZoom(814, 800));
    EXPECT_EQ(2.0f, PageWidthZoom(1620, 800));
    EXPECT_EQ(0.0f, PageWidthZoom(600, 0));
}

TEST(PreviewZoom, OnlyZoomsStrictlyNextToOneSnap)
{
    EXPECT_EQ(1.0f, SnapZoom(0.995f));
    EXPECT_EQ(1.0f, SnapZoom(1.009f));
    EXPECT_EQ(0.99f, SnapZoom(0.99f));
    EXPECT_EQ(1.5f, SnapZoom(1.5f));
}

}  // namespace
