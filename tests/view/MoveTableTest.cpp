#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/MoveTestDoc.h"

namespace {

enum Mode { Normal, Free, Indent, IndentAfter, Box };

// A move within the shown text repaints what shows the caret's place.
constexpr UpdateFlags kMoved = UPD_REDRAWLINES | UPD_CARET;
// A scroll, a selection or a box repaints the pane.
constexpr UpdateFlags kPaneRepainted = UPD_REDRAWACTIVE | UPD_CARET;

struct MoveCase {
    const char* name;
    const wchar_t* text;
    Mode mode;
    int line;  // caret placed at (index, line) before the commands
    int index;
    std::vector<int> commands;
    int wantLine;  // after the commands
    int wantIndex;
    int wantColumn;
    int wantRowInLine;
    UpdateFlags wantFlags;  // of the last command
    int wantSelecting;
};

void SetMode(MoveTestDoc& t, Mode mode)
{
    t.doc->format.freeCursor = mode == Free ? 1 : 0;
    t.doc->format.indentCursor = mode == Indent || mode == IndentAfter ? 1 : 0;
    t.doc->format.beforeIndent = mode == IndentAfter ? 0 : 1;
    t.doc->selection.boxMode = mode == Box ? 1 : 0;
}

void RunCase(MoveTestDoc::Renderer renderer, const MoveCase& c)
{
    SCOPED_TRACE(c.name);
    RecordingSystemCalls calls;
    MoveTestDoc t(renderer);
    t.Load(c.text);
    SetMode(t, c.mode);
    t.Place(c.index, c.line);
    UpdateFlags flags = 0;
    for (int id : c.commands) {
        flags = t.Run(id);
    }
    EXPECT_EQ(t.caret.line, c.wantLine);
    EXPECT_EQ(t.caret.index, c.wantIndex);
    EXPECT_EQ(t.caret.column, c.wantColumn);
    EXPECT_EQ(t.caret.rowInLine, c.wantRowInLine);
    EXPECT_EQ(flags, c.wantFlags);
    EXPECT_EQ(static_cast<int>(t.doc->selection.selecting), c.wantSelecting);
    EXPECT_EQ(t.current, t.Line(c.wantLine));
    // The global row always matches the line and row within it.
    int row = 0;
    for (int y = 0; y < c.wantLine; ++y) {
        row += t.Line(y)->rowCount;
    }
    EXPECT_EQ(t.caret.row, row + t.caret.rowInLine);
    EXPECT_TRUE(calls.boxes.empty());
}

// Cases whose answer is the same on the grid and with the fake measure (8 pixels a narrow
// character, 16 a wide one; wrap width 10).
const std::vector<MoveCase> kCommonCases = {
    {"left at the document start stays", L"abc\r\ndef", Normal, 0, 0, {kCmdLeft}, 0, 0, 0, 0, kMoved, 0},
    {"right at the end of the last line stays", L"abc", Normal, 0, 3, {kCmdRight}, 0, 3, 3, 0, kMoved, 0},
    {"left at a line start goes to the previous line end",
     L"abc\r\ndef",
     Normal,
     1,
     0,
     {kCmdLeft},
     0,
     3,
     3,
     0,
     kMoved,
     0},
    {"right at a line end goes to the next line start",
     L"abc\r\ndef",
     Normal,
     0,
     3,
     {kCmdRight},
     1,
     0,
     0,
     0,
     kMoved,
     0},
    {"right over a wide character takes two columns", L"あいう", Normal, 0, 0, {kCmdRight}, 0, 1, 2, 0, kMoved, 0},
    {"right over a surrogate pair with its selector is one step",
     L"a\U0001F600\uFE0Fb",
     Normal,
     0,
     1,
     {kCmdRight},
     0,
     4,
     3,
     0,
     kMoved,
     0},
    {"left over a surrogate pair with its selector is one step",
     L"a\U0001F600\uFE0Fb",
     Normal,
     0,
     4,
     {kCmdLeft},
     0,
     1,
     1,
     0,
     kMoved,
     0},
    {"right from a wrapped row's last character goes to the next row",
     L"abcdefghijkl",
     Normal,
     0,
     9,
     {kCmdRight},
     0,
     10,
     0,
     1,
     kMoved,
     0},
    {"end on a wrapped row stops before its last character",
     L"abcdefghijkl",
     Normal,
     0,
     2,
     {kCmdLineEnd},
     0,
     9,
     9,
     0,
     kMoved,
     0},
    {"end on a wrapped row ending in a surrogate pair stops before the pair",
     L"abcdefgh\U0001F600xy",
     Normal,
     0,
     0,
     {kCmdLineEnd},
     0,
     8,
     8,
     0,
     kMoved,
     0},
    {"end on the last row goes to the line end",
     L"abcdefghijkl\r\nx",
     Normal,
     0,
     10,
     {kCmdLineEnd},
     0,
     12,
     2,
     1,
     kMoved,
     0},
    {"down keeps the column through a short line",
     L"abcdefghi\r\nab\r\nabcdefghi",
     Normal,
     0,
     9,
     {kCmdDown, kCmdDown},
     2,
     9,
     9,
     0,
     kMoved,
     0},
    {"a left in between forgets the kept column",
     L"abcdefghi\r\nab\r\nabcdefghi",
     Normal,
     0,
     9,
     {kCmdDown, kCmdLeft, kCmdDown},
     2,
     1,
     1,
     0,
     kMoved,
     0},
    {"down before a wide character when the kept column is its second",
     L"abcdefgh\r\nabcdefあ",
     Normal,
     0,
     7,
     {kCmdDown},
     1,
     6,
     6,
     0,
     kMoved,
     0},
    {"down past a wide character when the kept column follows it",
     L"abcdefgh\r\nabcdefあ",
     Normal,
     0,
     8,
     {kCmdDown},
     1,
     7,
     8,
     0,
     kMoved,
     0},
    {"down into a wrapped row", L"abcdefghijkl\r\nx", Normal, 0, 1, {kCmdDown}, 0, 11, 1, 1, kMoved, 0},
    {"shift right then shift left leaves no selection",
     L"abc",
     Normal,
     0,
     1,
     {kCmdExtendRight, kCmdExtendLeft},
     0,
     1,
     1,
     0,
     kPaneRepainted | UPD_REDRAW,
     0},
    {"shift right selects", L"abc", Normal, 0, 1, {kCmdExtendRight}, 0, 2, 2, 0, kPaneRepainted, 1},
    {"a plain arrow cancels the selection",
     L"abc",
     Normal,
     0,
     1,
     {kCmdExtendRight, kCmdRight},
     0,
     3,
     3,
     0,
     kMoved | UPD_REDRAW,
     0},
    {"free cursor right at the line end enters virtual space",
     L"ab\r\ncd",
     Free,
     0,
     2,
     {kCmdRight},
     0,
     -1,
     3,
     0,
     kMoved,
     0},
    {"free cursor left from virtual space back to the text",
     L"ab\r\ncd",
     Free,
     0,
     2,
     {kCmdRight, kCmdRight, kCmdLeft, kCmdLeft},
     0,
     2,
     2,
     0,
     kMoved,
     0},
    {"free cursor right on the last virtual column goes to the next row",
     L"ab\r\ncd",
     Free,
     0,
     2,
     {kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight},
     1,
     0,
     0,
     0,
     kMoved,
     0},
    {"free cursor down beyond a short last row stays in virtual space",
     L"abcdefgh\r\nab",
     Free,
     0,
     6,
     {kCmdDown},
     1,
     -1,
     6,
     0,
     kMoved,
     0},
    {"free cursor down within the text finds the index",
     L"abcdefgh\r\nabcdefgh",
     Free,
     0,
     6,
     {kCmdDown},
     1,
     6,
     6,
     0,
     kMoved,
     0},
    {"indent cursor down before indentation rounds up to a tab stop",
     L"abcdefg\r\n",
     Indent,
     0,
     5,
     {kCmdDown},
     1,
     -1,
     8,
     0,
     kMoved,
     0},
    {"indent cursor down after indentation rounds down",
     L"abcdefg\r\n",
     IndentAfter,
     0,
     5,
     {kCmdDown},
     1,
     -1,
     4,
     0,
     kMoved,
     0},
    {"indent cursor left in virtual space steps a tab",
     L"abcdefg\r\n",
     Indent,
     0,
     5,
     {kCmdDown, kCmdLeft},
     1,
     -1,
     4,
     0,
     kMoved,
     0},
    {"indent cursor left from the first tab stop goes back to the line end",
     L"abcdefg\r\n",
     Indent,
     0,
     5,
     {kCmdDown, kCmdLeft, kCmdLeft},
     1,
     0,
     0,
     0,
     kMoved,
     0},
    {"indent cursor right at the line end goes to the next line",
     L"ab\r\ncd",
     Indent,
     0,
     2,
     {kCmdRight},
     1,
     0,
     0,
     0,
     kMoved,
     0},
    {"box mode right enters virtual space and grows the box",
     L"ab\r\ncd",
     Box,
     0,
     2,
     {kCmdRight},
     0,
     -1,
     3,
     0,
     kPaneRepainted,
     1},
    {"box mode right from a wrapped row end past a wide character",
     L"abcdefghあz",
     Box,
     0,
     8,
     {kCmdRight},
     0,
     -1,
     10,
     0,
     kPaneRepainted,
     1},
    {"box mode down never lands between a pair's halves",
     L"abc\r\nABCDEFGH\U0001F600z",
     Box,
     0,
     3,
     {kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdDown},
     1,
     8,
     8,
     0,
     kPaneRepainted,
     1},
    {"box mode down never lands before a selector",
     L"abc\r\nABCDEFGHIJ\uFE0Fz",
     Box,
     0,
     3,
     {kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdDown},
     1,
     9,
     9,
     0,
     kPaneRepainted,
     1},
    {"box mode right stops at the wrap width",
     L"abc",
     Box,
     0,
     3,
     {kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight, kCmdRight},
     0,
     -1,
     10,
     0,
     kPaneRepainted,
     1},
    {"down into a TAB from inside it stops before it", L"abc\r\n\tab", Normal, 0, 2, {kCmdDown}, 1, 0, 0, 0, kMoved, 0},
    {"down from the TAB's end passes it", L"abcde\r\n\tab", Normal, 0, 4, {kCmdDown}, 1, 1, 4, 0, kMoved, 0},
    {"home at a column goes to the row start", L"\t\tab", Normal, 0, 3, {kCmdLineStart}, 0, 0, 0, 0, kMoved, 0},
    {"home at the row start goes behind the tabs",
     L"\t\tab",
     Normal,
     0,
     3,
     {kCmdLineStart, kCmdLineStart},
     0,
     2,
     8,
     0,
     kMoved,
     0},
    {"home again goes back to the row start",
     L"\t\tab",
     Normal,
     0,
     3,
     {kCmdLineStart, kCmdLineStart, kCmdLineStart},
     0,
     0,
     0,
     0,
     kMoved,
     0},
};

// Cases of the grid alone: the TAB rules of the column walk.
const std::vector<MoveCase> kGridCases = {
    {"free cursor right at the end of a line enters the next column",
     L"abc\tx",
     Free,
     0,
     5,
     {kCmdRight},
     0,
     -1,
     6,
     0,
     kMoved,
     0},
};

// Cases of the measured renderer alone.
const std::vector<MoveCase> kMeasuredCases = {
    {"down from the middle of a wide character lands before it",
     L"abcd\r\nあいう",
     Normal,
     0,
     1,
     {kCmdDown},
     1,
     0,
     0,
     0,
     kMoved,
     0},
    {"free cursor right from 8.5 widths goes to column 9",
     L"abcdefgh.",
     Free,
     0,
     9,
     {kCmdRight},
     0,
     -1,
     9,
     0,
     kMoved,
     0},
    {"free cursor right from 7.3 widths goes to column 9",
     L"abcdefg,",
     Free,
     0,
     8,
     {kCmdRight},
     0,
     -1,
     9,
     0,
     kMoved,
     0},
};

class MoveTableTest : public ::testing::TestWithParam<MoveTestDoc::Renderer> {};

TEST_P(MoveTableTest, CommonCases)
{
    for (const MoveCase& c : kCommonCases) {
        RunCase(GetParam(), c);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, MoveTableTest, ::testing::Values(MoveTestDoc::Gdi, MoveTestDoc::D2D));

TEST(MoveGridTest, GridCases)
{
    for (const MoveCase& c : kGridCases) {
        RunCase(MoveTestDoc::Gdi, c);
    }
}

TEST(MoveMeasuredTest, MeasuredCases)
{
    for (const MoveCase& c : kMeasuredCases) {
        RunCase(MoveTestDoc::D2D, c);
    }
}

}  // namespace
