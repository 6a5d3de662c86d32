#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CSearchEngine.h"
#include "core/CSearchPane.h"
#include "tests/view/PaintFixture.h"
#include "view/CSearchHits.h"
#include "view/CUrlSpans.h"
#include "view/CView_Draw_GDI.h"

namespace {

// What the in-line finder asks of its pane: the document and the visible lines.
class VisibleLinesPane : public CSearchPane {
public:
    VisibleLinesPane(CEditDoc& doc, const CView& view) : doc_(doc), view_(view) {}
    CEditDoc& Document() override { return doc_; }
    HWND Window() override { return nullptr; }
    CDocLine*& CurrentLine() override { return current_; }
    int32_t& CaretIndex() override { return index_; }
    int32_t& CaretLine() override { return line_; }
    float CaretX() override { return 0.0f; }
    int32_t CaretRow() override { return 0; }
    int32_t FirstLineNumber() override { return view_.firstLineNumber; }
    int32_t DrawRows() override { return view_.drawRows; }
    void FixCaretAtLineEnd() override {}
    void SetCaretLineFrom(int32_t, int32_t) override {}
    void UpdateCaretX() override {}
    void EnsureCaretVisible(int32_t) override {}
    void DeleteSelection(int32_t) override {}
    void InsertBlock(const wchar_t*) override {}
    void ReplaceRange(int32_t, int32_t, int32_t, int32_t, const wchar_t*) override {}

private:
    CEditDoc& doc_;
    const CView& view_;
    CDocLine* current_ = nullptr;
    int32_t index_ = 0;
    int32_t line_ = 0;
};

class DrawGdiTest : public testing::Test, protected PaintFixture {
protected:
    DrawGdiTest() : PaintFixture(1) {}

    void SetUp() override
    {
        part = std::make_unique<CView_Draw_GDI>(::GetModuleHandleW(nullptr), editWindow);
        ASSERT_NE(nullptr, part->hWnd);
        part->view = &view;
        part->paneWindow = paneWindow;
        part->ResetResources();
        ASSERT_TRUE(part->HasResources());
        state.active = true;
    }

    void TearDown() override
    {
        if (part && part->hWnd) {
            ::DestroyWindow(part->hWnd);
        }
        part.reset();
    }

    void Paint()
    {
        context.Refresh(1);
        const RECT client{0, 0, 400, 300};
        part->PaintBuffer(client, context, state);
    }

    COLORREF Pixel(int x, int y) const { return ::GetPixel(part->BackBuffer(), x, y); }

    // Whether any pixel of the rectangle has the colour.
    bool AnyPixel(int left, int top, int right, int bottom, COLORREF color) const
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (Pixel(x, y) == color) {
                    return true;
                }
            }
        }
        return false;
    }

    bool CellHas(int column, int row, COLORREF color, int cells = 1) const
    {
        return AnyPixel(CellX(column), RowTop(row), CellX(column + cells), RowTop(row) + 16, color);
    }

    const COLORREF* colors = doc.format.colors;
    const COLORREF* highlightColors = doc.format.highlightColors;
    std::unique_ptr<CView_Draw_GDI> part;
    CPaneState state;
};

TEST_F(DrawGdiTest, EmptyRowsShowTheViewBackgroundAndTheLineNumberColumnItsOwn)
{
    SetText(L"abc\r\nd");
    Paint();
    EXPECT_EQ(colors[3], Pixel(CellX(30), RowTop(5) + 5));
    EXPECT_EQ(colors[16], Pixel(3, RowTop(6) + 5));
    // The number cells of line 1 take the unchanged-line background ("  1").
    EXPECT_EQ(colors[12], Pixel(2, RowTop(0) + 2));
}

TEST_F(DrawGdiTest, AChangedLineNumberTakesTheChangedBackgroundKeepingItsTextColour)
{
    SetText(L"abc\r\nd\r\ne");
    doc.lineStates[1].modified = 1;
    settings.changedLineColorPlace = 2;
    Paint();
    EXPECT_EQ(colors[12], Pixel(2, RowTop(0) + 2));
    EXPECT_EQ(colors[14], Pixel(2, RowTop(1) + 2));
    EXPECT_FALSE(AnyPixel(1, RowTop(1), 3 * kCell, RowTop(1) + 16, colors[15]));
    EXPECT_TRUE(AnyPixel(1, RowTop(1), 3 * kCell + 1, RowTop(1) + 16, colors[13]));
}

TEST_F(DrawGdiTest, TextIsWrittenInTheTextColourAndReservedWordsInTheirs)
{
    SetText(L"int a;\r\nx");
    AddKeyword(L"int");
    Paint();
    EXPECT_TRUE(CellHas(0, 0, highlightColors[14], 3));
    EXPECT_FALSE(CellHas(0, 0, colors[0], 3));
    EXPECT_TRUE(CellHas(4, 0, colors[0]));
    EXPECT_FALSE(CellHas(4, 0, highlightColors[14]));
}

TEST_F(DrawGdiTest, HighlightingOffWritesEverythingInTheTextColour)
{
    SetText(L"int a;");
    AddKeyword(L"int");
    doc.format.useHighlight = 0;
    Paint();
    EXPECT_TRUE(CellHas(0, 0, colors[0], 3));
    EXPECT_FALSE(CellHas(0, 0, highlightColors[14], 3));
}

TEST_F(DrawGdiTest, TheActivePaneShowsTheSelectionAndOthersDoNot)
{
    SetText(L"abcdef\r\nx");
    SelectOnFirstLine(1, 3);
    Paint();
    const int below = RowTop(0) + 17;  // the line spacing under the glyphs
    EXPECT_EQ(colors[3], Pixel(CellX(0) + 4, below));
    EXPECT_EQ(colors[1], Pixel(CellX(1) + 4, below));
    EXPECT_EQ(colors[1], Pixel(CellX(2) + 4, below));
    EXPECT_EQ(colors[3], Pixel(CellX(3) + 4, below));
    EXPECT_TRUE(CellHas(1, 0, colors[2], 2));
    state.active = false;
    Paint();
    EXPECT_EQ(colors[3], Pixel(CellX(1) + 4, below));
    EXPECT_FALSE(CellHas(1, 0, colors[2], 2));
}

TEST_F(DrawGdiTest, ABoxSelectionFillsItsColumnsOnEveryRow)
{
    SetText(L"abcdef\r\nghijkl\r\nmnopqr");
    CSelection& s = doc.selection;
    s.selecting = 1;
    s.boxMode = 1;
    s.start = CTextPos{1, 0, 1.0f * kCell, 0};
    s.end = CTextPos{3, 2, 3.0f * kCell, 2};
    Paint();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(colors[3], Pixel(CellX(0) + 4, RowTop(row) + 17)) << row;
        EXPECT_EQ(colors[1], Pixel(CellX(1) + 4, RowTop(row) + 17)) << row;
        EXPECT_EQ(colors[1], Pixel(CellX(2) + 4, RowTop(row) + 17)) << row;
        EXPECT_EQ(colors[3], Pixel(CellX(3) + 4, RowTop(row) + 17)) << row;
    }
}

TEST_F(DrawGdiTest, ASelectedLineBreakShowsOneCellOfSelection)
{
    SetText(L"ab\r\ncd");
    CSelection& s = doc.selection;
    s.selecting = 1;
    s.start = CTextPos{1, 0, 1.0f * kCell, 0};
    s.end = CTextPos{1, 1, 1.0f * kCell, 1};
    Paint();
    EXPECT_EQ(colors[1], Pixel(CellX(2) + 4, RowTop(0) + 17));
    EXPECT_EQ(colors[3], Pixel(CellX(3) + 4, RowTop(0) + 17));
    EXPECT_EQ(colors[1], Pixel(CellX(0) + 4, RowTop(1) + 17));
    EXPECT_EQ(colors[3], Pixel(CellX(1) + 4, RowTop(1) + 17));
}

TEST_F(DrawGdiTest, MarksOfTabLineEndAndEndOfText)
{
    SetText(L"a\tb\r\nc");
    Paint();
    const int x0 = CellX(1);
    const int y0 = RowTop(0);
    EXPECT_EQ(colors[6], Pixel(x0 + kCell / 4, y0 + 3 * 16 / 8 - 1)) << "tab chevron";
    EXPECT_TRUE(CellHas(4, 0, colors[0])) << "b after the tab stop at column 4";
    EXPECT_EQ(colors[4], Pixel(CellX(5) + kCell - 1, y0 + 1)) << "return arrow";
    EXPECT_TRUE(AnyPixel(CellX(1), RowTop(1), CellX(6), RowTop(1) + 16, colors[5])) << "[EOF]";
    doc.format.showTab = 0;
    doc.format.showEol = 0;
    Paint();
    EXPECT_NE(colors[6], Pixel(x0 + kCell / 4, y0 + 3 * 16 / 8 - 1));
    EXPECT_NE(colors[4], Pixel(CellX(5) + kCell - 1, y0 + 1));
    EXPECT_FALSE(AnyPixel(CellX(1), RowTop(1), CellX(6), RowTop(1) + 16, colors[5]));
}

TEST_F(DrawGdiTest, ASelectedFullWidthSpaceIsBoxedOnTheSelectionBackground)
{
    SetText(L"a\x3000z");
    SelectOnFirstLine(1, 2);
    Paint();
    EXPECT_EQ(colors[1], Pixel(CellX(1) + 6, RowTop(0) + 8));
    EXPECT_TRUE(CellHas(3, 0, colors[0])) << "z after two cells";
}

TEST_F(DrawGdiTest, TheRulerInvertsTheCellAboveTheCaretInTheActivePaneOnly)
{
    SetText(L"abc");
    state.caretScreenColumn = 2;
    Paint();
    const COLORREF band = colors[20];
    const int x = kCell * (2 + 4) + 4;
    EXPECT_EQ(band ^ 0xFFFFFFu, Pixel(x, 5));
    EXPECT_EQ(band, Pixel(kCell * (3 + 4) + 4, 5));
    state.active = false;
    Paint();
    EXPECT_EQ(band, Pixel(x, 5));
}

TEST_F(DrawGdiTest, TheCaretLineUnderlineSpansTheMarginAndTheText)
{
    SetText(L"abc\r\ndef");
    doc.format.underlineLine = 1;
    state.caretScreenRow = 1;
    Paint();
    const int y = kRowHeight * 2 - 4 + kTextTop;
    EXPECT_EQ(colors[8], Pixel(CellX(20), y));
}

TEST_F(DrawGdiTest, AWrappedLineIsNumberedOnItsFirstRowOnly)
{
    doc.format.wrapColumns = 10;
    SetText(L"0123456789abcde\r\nx");
    ASSERT_EQ(2, doc.lines.head->rowCount);
    Paint();
    EXPECT_EQ(colors[12], Pixel(2, RowTop(0) + 2));
    EXPECT_EQ(colors[16], Pixel(2, RowTop(1) + 2));
    EXPECT_EQ(colors[12], Pixel(2, RowTop(2) + 2));
    EXPECT_TRUE(CellHas(0, 1, colors[0])) << "the second row has text";
}

TEST_F(DrawGdiTest, SearchMatchesAreMarkedAndTheSelectionWinsWhereBothApply)
{
    SetText(L"abcxxxabc\r\nzabc");
    doc.format.searchHighlight = 1;
    VisibleLinesPane searchPane(doc, view);
    CSearchEngine engine;
    engine.pane = &searchPane;
    engine.SetPattern(L"abc");
    state.search = &engine;
    SelectOnFirstLine(1, 2);
    Paint();
    const int below = 17;
    EXPECT_EQ(colors[19], Pixel(CellX(0) + 4, RowTop(0) + below));
    EXPECT_EQ(colors[1], Pixel(CellX(1) + 4, RowTop(0) + below));
    EXPECT_EQ(colors[19], Pixel(CellX(2) + 4, RowTop(0) + below)) << "the match resumes after the selection";
    EXPECT_EQ(colors[3], Pixel(CellX(4) + 4, RowTop(0) + below));
    EXPECT_EQ(colors[19], Pixel(CellX(7) + 4, RowTop(0) + below));
    EXPECT_EQ(colors[3], Pixel(CellX(0) + 4, RowTop(1) + below));
    EXPECT_EQ(colors[19], Pixel(CellX(2) + 4, RowTop(1) + below)) << "a match on the next line";
    state.active = false;
    Paint();
    EXPECT_EQ(colors[3], Pixel(CellX(0) + 4, RowTop(0) + below)) << "only the active pane marks matches";
    state.active = true;
    doc.format.searchHighlight = 0;
    Paint();
    EXPECT_EQ(colors[3], Pixel(CellX(0) + 4, RowTop(0) + below)) << "match marking switched off";
}

struct CollectCase {
    const char* name;
    int regex;
    const wchar_t* pattern;
    std::vector<std::pair<int, int>> starts;
    std::vector<std::pair<int, int>> ends;
};

class CollectHitsTest : public DrawGdiTest, public testing::WithParamInterface<CollectCase> {};

// A match that takes in the line end continues the search on the next line: a regular
// expression "c\r\n" is found once per line and the collection ends.
TEST_P(CollectHitsTest, MatchesOfTheVisibleLinesInOrder)
{
    SetText(L"abc\r\nabc\r\nxyz\r\nabc");
    VisibleLinesPane searchPane(doc, view);
    CSearchEngine engine;
    engine.pane = &searchPane;
    engine.regex = GetParam().regex;
    engine.useEscapes = 1;
    engine.SetPattern(GetParam().pattern);
    engine.Unescape(0);
    CSearchHits hits;
    part->CollectSearchHits(engine, hits, 3221);
    std::vector<std::pair<int, int>> starts;
    std::vector<std::pair<int, int>> ends;
    for (const CSearchHits::Pos& pos : hits.starts) {
        starts.emplace_back(pos.index, pos.line);
    }
    for (const CSearchHits::Pos& pos : hits.ends) {
        ends.emplace_back(pos.index, pos.line);
    }
    EXPECT_EQ(GetParam().starts, starts);
    EXPECT_EQ(GetParam().ends, ends);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CollectHitsTest,
    testing::Values(CollectCase{"RegexTakingTheLineEnd", 1, L"c\\r\\n", {{2, 0}, {2, 1}}, {{0, 1}, {0, 2}}},
                    CollectCase{"RegexInsideLines", 1, L"b", {{1, 0}, {1, 1}, {1, 3}}, {{2, 0}, {2, 1}, {2, 3}}},
                    CollectCase{"LiteralAcrossTheLineEnd", 0, L"c\\r\\na", {{2, 0}}, {{1, 1}}},
                    CollectCase{"LiteralInsideLines", 0, L"ab", {{0, 0}, {0, 1}, {0, 3}}, {{2, 0}, {2, 1}, {2, 3}}}),
    [](const testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

TEST_F(DrawGdiTest, AddressesAreColouredAndUnderlinedInTheActivePane)
{
    SetText(L"see http://a.jp x\r\nend");
    doc.format.urlHighlight = 1;
    CUrlSpans urls;
    urls.document = &doc;
    state.urls = &urls;
    Paint();
    ASSERT_EQ(1u, urls.spans.size());
    EXPECT_EQ(0, urls.underlines[0].row1);
    EXPECT_EQ(4 * kCell, urls.underlines[0].x1);
    EXPECT_EQ(14 * kCell, urls.underlines[0].x2);
    EXPECT_TRUE(CellHas(4, 0, colors[23], 11));
    EXPECT_FALSE(CellHas(16, 0, colors[23]));
    EXPECT_TRUE(CellHas(16, 0, colors[0]));
    EXPECT_EQ(colors[23], Pixel(CellX(6), RowTop(0) + 16)) << "underline at the bottom of the row";
    EXPECT_EQ(1, urls.HitTest(MAKELPARAM(CellX(6), RowTop(0) + 5), 0, 40, static_cast<float>(kCell)));
    EXPECT_EQ(L"http://a.jp", urls.GetUrl());
    state.active = false;
    Paint();
    EXPECT_FALSE(CellHas(4, 0, colors[23], 11));
}

TEST_F(DrawGdiTest, BracketPartnersAreMarkedWithoutASelection)
{
    SetText(L"f(x)");
    doc.format.bracketHighlight = 1;
    state.brackets[0] = {1, 0};
    state.brackets[1] = {3, 0};
    Paint();
    EXPECT_EQ(colors[18], Pixel(CellX(1) + 1, RowTop(0) + 15));
    EXPECT_EQ(colors[18], Pixel(CellX(3) + 1, RowTop(0) + 15));
    EXPECT_EQ(colors[3], Pixel(CellX(2) + 1, RowTop(0) + 15));
    SelectOnFirstLine(0, 1);
    Paint();
    EXPECT_NE(colors[18], Pixel(CellX(3) + 1, RowTop(0) + 15));
}

TEST_F(DrawGdiTest, AScrolledPaneKeepsItsLineNumbersAndShiftsTheText)
{
    SetText(L"abcdefghij");
    view.scrollColumn = 2;
    Paint();
    EXPECT_EQ(colors[12], Pixel(2, RowTop(0) + 2));
    EXPECT_TRUE(CellHas(0, 0, colors[0])) << "c at the first visible column";
    EXPECT_FALSE(AnyPixel(CellX(0) - 2 * kCell, RowTop(0), CellX(0) - 1, RowTop(0) + 16, colors[0]))
        << "a and b are not written over the margin";
}

TEST_F(DrawGdiTest, ErrorsOfAPaintAreShownOnceAfterIt)
{
    SetText(L"\ta\tb\tc");
    doc.format.tabWidth = 0;
    ::ShowWindow(paneWindow, SW_SHOWNOACTIVATE);
    ::InvalidateRect(paneWindow, nullptr, FALSE);
    context.Refresh(1);
    part->Paint(paneWindow, context, state);
    ASSERT_EQ(1u, calls.boxes.size()) << "three TABs, one message";
    EXPECT_EQ(L"エラー：タブストップがゼロです", calls.boxes[0].text);
    EXPECT_EQ(L"", calls.boxes[0].caption);
    RECT update = {};
    EXPECT_FALSE(::GetUpdateRect(paneWindow, &update, FALSE)) << "EndPaint validated the pane";
    EXPECT_TRUE(CellHas(1, 0, colors[0])) << "the paint went on";
}

TEST_F(DrawGdiTest, DestroyingThePartReleasesItsBackBuffer)
{
    Paint();
    ASSERT_NE(nullptr, part->BackBuffer());
    ::DestroyWindow(part->hWnd);
    EXPECT_EQ(nullptr, part->BackBuffer());
    EXPECT_FALSE(part->HasResources());
}

TEST_F(DrawGdiTest, PaintingAfterTheResourcesFailedShowsTheBackgroundOnly)
{
    SetText(L"abc");
    part->ReleaseResources();
    part->view = nullptr;
    const RECT client{0, 0, 400, 300};
    part->PaintBuffer(client, context, state);
    EXPECT_EQ(RGB(255, 255, 255), Pixel(CellX(0) + 2, RowTop(0) + 2));
    part->view = &view;
    Paint();
    EXPECT_TRUE(part->HasResources()) << "the next paint makes them again";
    EXPECT_EQ(colors[3], Pixel(CellX(30), RowTop(5) + 5));
}

}  // namespace
