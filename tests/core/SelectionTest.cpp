#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "core/CD2DContext.h"
#include "core/CSelection.h"
#include "tests/core/LayoutTestDoc.h"
#include "tests/core/SharedD2DFixture.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

CTextPos Pos(int column, int line)
{
    CTextPos pos;
    pos.column = column;
    pos.line = line;
    return pos;
}

}  // namespace

TEST(SelectionTest, ResetUnsetsEveryPositionAndKeepsTheDocument)
{
    LayoutTestDoc test;
    CSelection& selection = test.doc->selection;
    selection.selecting = 1;
    selection.boxMode = 1;
    selection.start = Pos(1, 2);
    selection.anchor = Pos(3, 4);
    selection.Reset();
    EXPECT_EQ(0u, selection.selecting + selection.boxMode + selection.marginSelection + selection.dragSelection);
    for (const CTextPos* pos : {&selection.first, &selection.second, &selection.start, &selection.end,
                                &selection.lastTracked, &selection.anchor, &selection.secondAnchor}) {
        EXPECT_TRUE(pos->IsUnset());
    }
    EXPECT_EQ(test.doc.get(), selection.document);
    CTextPos set = Pos(-1, -1);
    set.x = 0.0f;
    EXPECT_FALSE(set.IsUnset());  // only x with all bits set is the unset pattern
}

TEST(SelectionTest, TrackReportsWhetherThePositionMoved)
{
    LayoutTestDoc test;
    test.Load(L"a\nb\nc\nd\ne\nf\ng");
    CSelection& selection = test.doc->selection;
    selection.Reset();
    EXPECT_EQ(1, selection.Track(0, 2, 0.0f, 2));
    EXPECT_EQ(1u, selection.marginSelection);
    EXPECT_EQ(1, selection.Track(0, 2, 0.0f, 2));
    EXPECT_EQ(0, selection.Track(0, 2, 0.0f, 2));
}

TEST(SelectionTest, TrackSelectsWholeRowsFromTheMarginAnchor)
{
    LayoutTestDoc test;
    test.Load(L"a\nb\nc\nd\ne\nf\ng");
    CSelection& selection = test.doc->selection;
    selection.Reset();
    selection.Track(0, 2, 0.0f, 2);   // click on row 2
    selection.Track(0, 3, -1.0f, 3);  // the caret one row down: the second anchor
    EXPECT_EQ(3, selection.secondAnchor.line);

    selection.Track(0, 5, 0.0f, 5);  // dragged down
    EXPECT_EQ(2, selection.start.line);
    EXPECT_EQ(5, selection.end.line);

    selection.Track(0, 0, 0.0f, 0);  // dragged above the anchor: the anchor row stays selected
    EXPECT_EQ(3, selection.start.line);
    EXPECT_EQ(0, selection.end.line);
    EXPECT_EQ(0.0f, selection.end.x);
}

TEST(SelectionTest, TrackOnTheLastRowSelectsTheAnchorRow)
{
    LayoutTestDoc test;
    test.Load(L"a\nb\nc");
    CSelection& selection = test.doc->selection;
    selection.Reset();
    selection.Track(0, 2, 0.0f, 2);
    selection.Track(1, 2, -1.0f, 2);  // on the last row the caret goes to its end
    EXPECT_EQ(0, selection.start.column);
    EXPECT_EQ(2, selection.start.line);
    EXPECT_EQ(1, selection.end.column);
    EXPECT_EQ(2, selection.end.line);
}

TEST(SelectionTest, RecalcPosGdiFollowsTheRowsOfTheLayout)
{
    const struct Case {
        const char* name;
        std::wstring line;
        bool kinsoku;
        int column;
        int expectColumn;
        int expectRow;  // within the line
        float expectX;
    } cases[] = {
        {"a row boundary is the end of the earlier row", std::wstring(15, L'a'), false, 10, 10, 0, 80.0f},
        {"inside the second row", std::wstring(15, L'a'), false, 12, 12, 1, 16.0f},
        {"a wide character that did not fit starts the next row", L"abcdefghiあ", false, 10, 10, 1, 16.0f},
        {"before it, the end of the first row", L"abcdefghiあ", false, 9, 9, 0, 72.0f},
        {"a TAB past the wrap ends its row", L"abcdefgh\tXY", false, 10, 10, 1, 8.0f},
        {"a column inside a surrogate pair moves to its end", L"a\U0001F600b", false, 2, 3, 0, 24.0f},
        {"beyond the line's end: its end", L"abc", false, 99, 3, 0, 24.0f},
        {"column 0", L"abc", false, 0, 0, 0, 0.0f},
        {"free-cursor column", L"abc", false, -1, 0, 0, 0.0f},
        {"kinsoku moved the break", L"あいうえお。", true, 5, 5, 1, 16.0f},
        {"kinsoku: the end of the shortened row", L"あいうえお。", true, 4, 4, 0, 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutTestDoc test(10, nullptr, c.kinsoku ? L"。" : nullptr);
        test.Load(std::wstring(25, L'x') + L"\n" + c.line + L"\nlast");
        CTextPos pos = Pos(c.column, 1);
        test.doc->selection.RecalcPosGdi(pos);
        EXPECT_EQ(c.expectColumn, pos.column);
        EXPECT_EQ(3 + c.expectRow, pos.row);  // line 0 takes three rows
        EXPECT_FLOAT_EQ(c.expectX, pos.x);
    }
}

TEST(SelectionTest, RecalcPosGdiStopsAtTheLastLine)
{
    LayoutTestDoc test(10);
    test.Load(L"abc\nde");
    CTextPos pos = Pos(1, 9);
    test.doc->selection.RecalcPosGdi(pos);
    EXPECT_EQ(1, pos.row);
    EXPECT_EQ(1, pos.column);
}

TEST(SelectionTest, RecalcPosDWriteWithoutMeasurementUsesTheGrid)
{
    LayoutTestDoc test(10);
    test.Load(std::wstring(15, L'a'));
    CTextPos pos = Pos(12, 0);
    test.doc->selection.RecalcPosDWrite(pos);
    EXPECT_EQ(1, pos.row);
    EXPECT_FLOAT_EQ(16.0f, pos.x);
}

TEST(SelectionTest, ExpandToLinesTakesWholeLines)
{
    const struct Case {
        const char* name;
        CTextPos start;
        CTextPos end;
        CTextPos expectStart;
        CTextPos expectEnd;
    } cases[] = {
        {"an end at column 0 does not take its line", Pos(3, 5), Pos(0, 7), Pos(0, 5), Pos(0, 7)},
        {"ends given backwards", Pos(0, 7), Pos(3, 5), Pos(0, 5), Pos(0, 7)},
        {"an end inside a line takes that line", Pos(1, 2), Pos(2, 4), Pos(0, 2), Pos(0, 5)},
        {"an end on the last line goes to its end", Pos(1, 6), Pos(2, 8), Pos(0, 6), Pos(5, 8)},
        {"an end beyond its line's end takes that line", Pos(1, 1), Pos(-1, 3), Pos(0, 1), Pos(0, 4)},
        {"a start beyond its line's end starts at the next line", Pos(-1, 1), Pos(2, 3), Pos(0, 2), Pos(0, 4)},
        {"both beyond, the last line included", Pos(-1, 6), Pos(-1, 8), Pos(0, 7), Pos(5, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutTestDoc test(10);
        test.Load(L"l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\nlast8");
        CSelection& selection = test.doc->selection;
        selection.Reset();
        selection.start = c.start;
        selection.end = c.end;
        selection.RecalcPosGdi(selection.start);
        selection.RecalcPosGdi(selection.end);
        selection.start.column = c.start.column;  // keep the free-cursor columns
        selection.end.column = c.end.column;
        selection.selecting = 1;
        selection.boxMode = 1;
        selection.ExpandToLines();
        EXPECT_EQ(1u, selection.selecting);
        EXPECT_EQ(0u, selection.boxMode);
        EXPECT_EQ(c.expectStart.column, selection.start.column);
        EXPECT_EQ(c.expectStart.line, selection.start.line);
        EXPECT_EQ(c.expectEnd.column, selection.end.column);
        EXPECT_EQ(c.expectEnd.line, selection.end.line);
        EXPECT_EQ(c.expectEnd.line, selection.end.row);  // one row per line: recomputed on the grid
    }
}

// The Direct2D renderer's positions, measured with DirectWrite through the document's own
// text format; the rows come from the document's DirectWrite layout.
class SelectionDWriteTest : public SharedD2DFixture {
protected:
    void SetUp() override
    {
        SharedD2DFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        settings.renderer = 0;
        // The face that Wine's DirectWrite finds by its own name (it does not take the
        // substitutes of the Windows faces).
        wcscpy(settings.fontName, L"Noto Sans Mono CJK JP");
        wcscpy(settings.logFont.lfFaceName, L"Noto Sans Mono CJK JP");
        settings.wrapColumns = 10;
        settings.useHighlight = 0;
        settings.kinsoku = 0;
        doc = std::make_unique<CEditDoc>(settings, &context);
        ASSERT_NE(nullptr, doc->TextMeasure());
        CMyString text;
        text.Append(std::wstring(25, L'a').c_str());
        doc->SetText(text);
        doc->InitLineStates();
        ASSERT_GE(doc->lines.head->rowCount, 2);
    }

    CFmtSettings settings;
    std::unique_ptr<CEditDoc> doc;
};

TEST_F(SelectionDWriteTest, APositionAtARowBoundaryBelongsToTheLaterRow)
{
    const CDocLine* line = doc->lines.head;
    CTextPos pos = Pos(line->rows[1].start, 0);
    doc->selection.RecalcPosDWrite(pos);
    EXPECT_EQ(1, pos.row);
    EXPECT_EQ(0.0f, pos.x);
    EXPECT_EQ(line->rows[1].start, pos.column);
}

TEST_F(SelectionDWriteTest, APositionInsideARowAddsTheClusterWidthsBeforeIt)
{
    CTextPos one = Pos(1, 0);
    CTextPos three = Pos(3, 0);
    doc->selection.RecalcPosDWrite(one);
    doc->selection.RecalcPosDWrite(three);
    EXPECT_EQ(0, three.row);
    EXPECT_EQ(3, three.column);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_FLOAT_EQ(3.0f * one.x, three.x);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(SelectionDWriteTest, RowsThatDoNotHoldTheColumnAreReported)
{
    doc->lines.head->rows.resize(1);
    CTextPos pos = Pos(3, 0);
    pos.x = 5.0f;
    doc->selection.RecalcPosDWrite(pos);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"ＰＧエラー：選択位置の求め直しでエラーです=4241", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(3, pos.column);
    EXPECT_EQ(5.0f, pos.x);
}
