#include <gtest/gtest.h>

#include <string>

#include "core/CEditDoc.h"
#include "tests/core/LayoutTestDoc.h"
#include "view/CBraceMatch.h"
#include "view/CCaret.h"
#include "view/CView.h"

namespace {

// A pane context over a document on the grid, with the caret put on a line and index.
struct BracePane {
    explicit BracePane(const std::wstring& text, int drawRows = 20, int wrapColumns = 80) : doc(wrapColumns)
    {
        doc.Load(text);
        view.doc = doc.doc.get();
        view.caret = &caret;
        view.currentLine = &current;
        view.firstLine = doc.doc->lines.head;
        view.drawRows = drawRows;
    }

    // The caret at index of line, at the line's first row.
    void PutCaret(int index, int line)
    {
        current = doc.Line(line);
        caret.index = index;
        caret.line = line;
        int row = 0;
        for (int y = 0; y < line; ++y) {
            row += doc.Line(y)->rowCount;
        }
        caret.row = row;
    }

    // The pane's top at display row `row`, the first row of line `line`.
    void ScrollTo(int line, int row)
    {
        view.firstLine = doc.Line(line);
        view.firstRowInLine = 0;
        view.firstLineNumber = line;
        view.firstRow = row;
    }

    void Refresh()
    {
        CBraceMatch* records[] = {&braces, &parens};
        CBraceMatch::Refresh(view, records, 2);
    }

    LayoutTestDoc doc;
    CCaret caret{nullptr, 8};
    CDocLine* current = nullptr;
    CView view;
    CBraceMatch braces{L'{', L'}', &view};
    CBraceMatch parens{L'(', L')', &view};
};

void ExpectPosition(const CBraceMatch::Position& pos, int index, int line, int kind)
{
    EXPECT_EQ(pos.index, index);
    EXPECT_EQ(pos.line, line);
    EXPECT_EQ(pos.kind, kind);
}

void ExpectUnset(const CBraceMatch::Position& pos)
{
    ExpectPosition(pos, -1, -1, -1);
}

TEST(BraceMatch, NestedParenthesesFindTheOuterPartnerBothWays)
{
    BracePane pane(L"f(a(b)c)");
    pane.PutCaret(1, 0);
    pane.Refresh();
    ExpectPosition(pane.parens.openPos, 1, 0, 1);
    ExpectPosition(pane.parens.closePos, 7, 0, 0);
    EXPECT_EQ(pane.parens.depth, 0);
    ExpectUnset(pane.braces.openPos);
    ExpectUnset(pane.braces.closePos);

    pane.PutCaret(7, 0);
    pane.Refresh();
    ExpectPosition(pane.parens.openPos, 1, 0, 1);
    ExpectPosition(pane.parens.closePos, 7, 0, 0);
}

TEST(BraceMatch, TheBackwardSearchSkipsTheInnerPair)
{
    BracePane pane(L"(a(b))");
    pane.PutCaret(5, 0);
    pane.Refresh();
    ExpectPosition(pane.parens.openPos, 0, 0, 1);
    ExpectPosition(pane.parens.closePos, 5, 0, 0);
}

TEST(BraceMatch, ABraceThreeRowsBelowInsideThePaneIsFound)
{
    BracePane pane(L"if (x) {\r\n  a;\r\n  b;\r\n}\r\nend", 10);
    pane.PutCaret(7, 0);
    pane.Refresh();
    ExpectPosition(pane.braces.openPos, 7, 0, 1);
    ExpectPosition(pane.braces.closePos, 0, 3, 0);
    // The parentheses of the line are no partner of a brace.
    ExpectUnset(pane.parens.openPos);
}

TEST(BraceMatch, ABraceBelowTheLastDrawableRowIsNotRecorded)
{
    BracePane pane(L"{\r\n\r\n\r\n\r\n\r\n}", 3);
    pane.PutCaret(0, 0);
    pane.Refresh();
    ExpectPosition(pane.braces.openPos, 0, 0, 1);
    ExpectUnset(pane.braces.closePos);
    EXPECT_NE(pane.braces.depth, 0);
}

TEST(BraceMatch, AnOpeningBraceAboveTheFirstVisibleRowIsNotRecorded)
{
    BracePane pane(L"{\r\n\r\n\r\n\r\n}", 3);
    pane.ScrollTo(2, 2);
    pane.PutCaret(0, 4);
    pane.Refresh();
    ExpectPosition(pane.braces.closePos, 0, 4, 0);
    ExpectUnset(pane.braces.openPos);

    pane.ScrollTo(0, 0);
    pane.view.drawRows = 10;
    pane.Refresh();
    ExpectPosition(pane.braces.openPos, 0, 0, 1);
}

TEST(BraceMatch, AnUnmatchedBracketKeepsOnlyItself)
{
    BracePane pane(L"((a)");
    pane.PutCaret(0, 0);
    pane.Refresh();
    ExpectPosition(pane.parens.openPos, 0, 0, 1);
    ExpectUnset(pane.parens.closePos);

    BracePane closing(L"a)b)");
    closing.PutCaret(3, 0);
    closing.Refresh();
    ExpectPosition(closing.parens.closePos, 3, 0, 0);
    ExpectUnset(closing.parens.openPos);
}

TEST(BraceMatch, MovingToAnotherBracketLeavesNoMarkOfTheFormerPair)
{
    BracePane pane(L"(a) (\r\n\r\n\r\n)", 2);
    pane.PutCaret(0, 0);
    pane.Refresh();
    ExpectPosition(pane.parens.closePos, 2, 0, 0);
    pane.PutCaret(4, 0);
    pane.Refresh();
    ExpectPosition(pane.parens.openPos, 4, 0, 1);
    ExpectUnset(pane.parens.closePos);
}

struct ClearedCase {
    const char* name;
    int index;
};

class BraceMatchCleared : public ::testing::TestWithParam<ClearedCase> {};

TEST_P(BraceMatchCleared, BothRecordsAreCleared)
{
    BracePane pane(L"{(x)}\r\nnext");
    pane.PutCaret(0, 0);
    pane.Refresh();
    ASSERT_EQ(pane.braces.closePos.index, 4);
    pane.PutCaret(GetParam().index, 0);
    pane.Refresh();
    for (const CBraceMatch* record : {&pane.braces, &pane.parens}) {
        ExpectUnset(record->openPos);
        ExpectUnset(record->closePos);
    }
}

INSTANTIATE_TEST_SUITE_P(Caret, BraceMatchCleared,
                         ::testing::Values(ClearedCase{"beyond the line end", -1}, ClearedCase{"at the line end", 5},
                                           ClearedCase{"on another character", 2}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(BraceMatch, WrappedRowsCountTowardsTheVisibleLimit)
{
    // One line of three rows at 10 columns, then the closing brace: 4 rows in all.
    BracePane pane(L"{" + std::wstring(25, L'x') + L"\r\n}", 3, 10);
    pane.PutCaret(0, 0);
    ASSERT_EQ(pane.doc.Line(0)->rowCount, 3);
    pane.view.drawRows = 3;
    pane.Refresh();
    ExpectUnset(pane.braces.closePos);
    pane.view.drawRows = 4;
    pane.Refresh();
    ExpectPosition(pane.braces.closePos, 0, 1, 0);
}

}  // namespace
