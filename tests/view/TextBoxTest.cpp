#include <gtest/gtest.h>

#include <string>

#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/TextTestPane.h"

namespace {

class TextBoxTest : public ::testing::Test {
protected:
    RecordingSystemCalls calls;
};

// A zero-width box at column 5 from line 0 to line 2 of the pane.
void SelectColumnFive(TextTestPane& pane)
{
    pane.Select(pane.Pos(5, 0), pane.Pos(5, 2), true);
}

TEST_F(TextBoxTest, TypingPadsShortLinesAndUndoesInOneStep)
{
    TextTestPane pane(L"abcdefg\r\nab\nabcdefgh");
    SelectColumnFive(pane);
    UpdateFlags flags = 0;
    pane.part.BoxInsert(L"x", &flags);
    EXPECT_EQ(pane.t.LineTexts(), (std::vector<std::wstring>{L"abcdexfg\r\n", L"ab   x\n", L"abcdexfgh"}));
    EXPECT_EQ(pane.caret.index, 6);
    EXPECT_EQ(pane.caret.line, 0);
    const CSelection& s = pane.t.doc->selection;
    EXPECT_EQ(s.boxMode, 1u);
    EXPECT_EQ(s.start.column, 6);
    EXPECT_EQ(s.end.line, 2);
    EXPECT_FLOAT_EQ(s.start.x, 48.0f);
    EXPECT_FLOAT_EQ(s.end.x, 48.0f);
    EXPECT_EQ(pane.Groups(), 1);
    EXPECT_EQ(UpdateLow(flags) & UPD_EDIT, UPD_EDIT);

    // The next letter follows the first one in every line.
    pane.part.BoxInsert(L"y", &flags);
    EXPECT_EQ(pane.t.LineTexts(), (std::vector<std::wstring>{L"abcdexyfg\r\n", L"ab   xy\n", L"abcdexyfgh"}));

    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdefg\r\nab\nabcdefgh");
    EXPECT_EQ(pane.t.Kinds(), (std::vector<EolKind>{EOL_CRLF, EOL_LF, EOL_NONE}));
    EXPECT_EQ(pane.t.Redo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdexfg\r\nab   x\nabcdexfgh");
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(TextBoxTest, FreeCursorTabFillUsesTabsThenBlanks)
{
    TextTestPane pane(L"abcdefg\nab\nabcdefgh");
    pane.t.doc->format.freeCursorTab = 1;
    SelectColumnFive(pane);
    UpdateFlags flags = 0;
    pane.part.BoxInsert(L"x", &flags);
    EXPECT_EQ(pane.t.Text(), L"abcdexfg\nab\t x\nabcdexfgh");
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdefg\nab\nabcdefgh");
}

TEST_F(TextBoxTest, TextIsCutAtItsFirstLineBreak)
{
    TextTestPane pane(L"abcdefg\nabcdefg\nabcdefg");
    SelectColumnFive(pane);
    UpdateFlags flags = 0;
    pane.part.BoxInsert(L"\r\nzz", &flags);
    EXPECT_EQ(pane.t.Text(), L"abcdefg\nabcdefg\nabcdefg");
    EXPECT_TRUE(pane.t.doc->undoList.records.empty());
    EXPECT_EQ(flags, 0u);

    pane.part.BoxInsert(L"pq\rrs", &flags);
    EXPECT_EQ(pane.t.Text(), L"abcdepqfg\nabcdepqfg\nabcdepqfg");
}

TEST_F(TextBoxTest, TopLineInVirtualSpaceIsPadded)
{
    TextTestPane pane(L"ab\nabcdefg");
    pane.Select(pane.VirtualPos(5, 0), pane.Pos(5, 1), true);
    UpdateFlags flags = 0;
    pane.part.BoxInsert(L"x", &flags);
    EXPECT_EQ(pane.t.Text(), L"ab   x\nabcdexfg");
    EXPECT_EQ(pane.caret.index, 6);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"ab\nabcdefg");
}

TEST_F(TextBoxTest, DeleteOverShortLinesWritesEmptyRecordsAndUndoesInOneStep)
{
    TextTestPane pane(L"abcdef\r\nab\rabcdef");
    pane.Select(pane.Pos(2, 0), pane.Pos(4, 2), true);
    EXPECT_EQ(pane.part.GetBoxSelectedText(), L"cd\r\n\r\ncd\r\n");
    UpdateFlags flags = 0;
    EXPECT_EQ(pane.part.DeleteBoxSelection(&flags, 10201), 1);
    EXPECT_EQ(pane.t.Text(), L"abef\r\nab\rabef");
    EXPECT_EQ(pane.t.doc->undoList.records.size(), 3u);
    EXPECT_EQ(pane.Groups(), 1);
    EXPECT_EQ(pane.caret.index, 2);
    EXPECT_EQ(pane.caret.line, 0);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdef\r\nab\rabcdef");
    EXPECT_EQ(pane.t.Kinds(), (std::vector<EolKind>{EOL_CRLF, EOL_CR, EOL_NONE}));
    EXPECT_EQ(pane.t.Redo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abef\r\nab\rabef");
}

TEST_F(TextBoxTest, DeleteThenTypeIsOneUndoStep)
{
    TextTestPane pane(L"abcdef\nabcdef");
    pane.Select(pane.Pos(2, 0), pane.Pos(4, 1), true);
    UpdateFlags flags = 0;
    ASSERT_EQ(pane.part.DeleteBoxSelection(&flags, 10001), 1);
    pane.Select(pane.Pos(2, 0), pane.Pos(2, 1), true);
    pane.part.BoxInsert(L"Z", &flags);
    EXPECT_EQ(pane.t.Text(), L"abZef\nabZef");
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abcdef\nabcdef");
}

TEST_F(TextBoxTest, WideCharacterCutByTheEdges)
{
    // a at column 0, あ at columns 1-2, b at column 3.
    TextTestPane left(L"a\x3042"
                      L"b");
    left.Select(CTextPos{1, 0, 16.0f, 0}, CTextPos{3, 0, 32.0f, 0}, true);
    UpdateFlags flags = 0;
    EXPECT_EQ(left.part.DeleteBoxSelection(&flags, 10201), 1);
    EXPECT_EQ(left.t.Text(), L"a\x3042");

    TextTestPane right(L"a\x3042"
                       L"b");
    right.Select(CTextPos{0, 0, 0.0f, 0}, CTextPos{1, 0, 16.0f, 0}, true);
    EXPECT_EQ(right.part.DeleteBoxSelection(&flags, 10201), 1);
    EXPECT_EQ(right.t.Text(), L"b");
}

TEST_F(TextBoxTest, BoxTextOfOneRowHasNoLineBreak)
{
    TextTestPane pane(L"abcdef\nabcdef");
    pane.Select(pane.Pos(2, 0), pane.Pos(4, 0), true);
    EXPECT_EQ(pane.part.GetBoxSelectedText(), L"cd");
}

TEST_F(TextBoxTest, RowsAboveTheFirstCharacterAreLeftOut)
{
    TextTestPane pane(L"ab\nabcdef\nabcdef");
    pane.Select(CTextPos{-1, 0, 16.0f, 0}, pane.Pos(4, 2), true);
    EXPECT_EQ(pane.part.GetBoxSelectedText(), L"cd\r\ncd\r\n");
}

TEST_F(TextBoxTest, FreeCursorTabFillOfTheCaretGap)
{
    TextTestPane pane(L"ab");
    pane.caret.index = -1;
    pane.caret.x = 72.0f;  // column 9
    pane.t.doc->format.freeCursorTab = 1;
    pane.part.FillToCaretWithTabs();
    EXPECT_EQ(pane.t.Text(), L"ab\t\t ");
    EXPECT_EQ(pane.caret.index, 5);
    UpdateFlags flags = 0;
    pane.part.InsertText(L"x", &flags);
    EXPECT_EQ(pane.Groups(), 1);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"ab");
}

TEST_F(TextBoxTest, GapFillIsClampedAndRecordsExactlyItsText)
{
    TextTestPane pane(L"ab");
    pane.caret.index = -1;
    pane.caret.x = 8.0f * 5000;
    pane.part.FillToCaretWithSpaces();
    EXPECT_EQ(pane.t.Text().size(), 2u + CView_Text::kMaxFill);
    const CUndoRecord& record = pane.t.doc->undoList.records.back();
    EXPECT_EQ(record.x2 - record.x1, CView_Text::kMaxFill);
    EXPECT_EQ(record.textLength, CView_Text::kMaxFill);
}

TEST_F(TextBoxTest, MissingRowRecordIsReportedAndTheLastRowUsed)
{
    TextTestPane pane(L"ab");
    pane.caret.index = -1;
    pane.caret.rowInLine = 3;
    pane.caret.x = 40.0f;
    pane.part.FillToCaretWithSpaces();
    EXPECT_EQ(pane.t.Text(), L"ab   ");
    std::wstring reports;
    for (const RecordedBox& box : calls.boxes) {
        reports += box.text + L"|";
    }
    EXPECT_NE(reports.find(L"=2501|"), std::wstring::npos);
    EXPECT_NE(reports.find(L"=2503|"), std::wstring::npos);
}

struct BlockCase {
    const char* name;
    std::wstring text;
    int startColumn;
    int startLine;
    int endColumn;
    int endLine;
    bool indent;
    std::wstring expected;
    int selectionEndColumn;
};

void PrintTo(const BlockCase& c, std::ostream* os)
{
    *os << c.name;
}

class BlockIndentTest : public ::testing::TestWithParam<BlockCase> {
protected:
    RecordingSystemCalls calls;
};

TEST_P(BlockIndentTest, ChangesListedLinesInOneUndoStep)
{
    const BlockCase& c = GetParam();
    TextTestPane pane(c.text);
    pane.Select(pane.Pos(c.startColumn, c.startLine), pane.Pos(c.endColumn, c.endLine));
    UpdateFlags flags = 0;
    if (c.indent) {
        pane.part.IndentBlock(&flags);
    } else {
        pane.part.UnindentBlock(&flags);
    }
    EXPECT_EQ(pane.t.Text(), c.expected);
    EXPECT_EQ(pane.t.doc->selection.second.column, c.selectionEndColumn);
    if (c.expected != c.text) {
        EXPECT_EQ(pane.Groups(), 1);
        EXPECT_EQ(pane.t.Undo(), 1);
        EXPECT_EQ(pane.t.Text(), c.text);
        EXPECT_EQ(pane.t.Redo(), 1);
        EXPECT_EQ(pane.t.Text(), c.expected);
    } else {
        EXPECT_TRUE(pane.t.doc->undoList.records.empty());
    }
}

const BlockCase kBlockCases[] = {
    {"IndentSkipsEmptyLine", L"a\nb\n\nc\nd", 0, 1, 1, 3, true, L"a\n\tb\n\n\tc\nd", 0},
    {"IndentEndingAtColumnZero", L"a\nb\n\nc\nd", 0, 1, 0, 3, true, L"a\n\tb\n\nc\nd", 0},
    {"IndentToDocumentEnd", L"a\r\nb", 0, 0, 1, 1, true, L"\ta\r\n\tb", 2},
    {"UnindentTabsOnly", L"\ta\n  b\n\tc", 0, 0, 2, 2, false, L"a\n  b\nc", 1},
    {"UnindentKeepsEndWhenLastLineUnchanged", L"\ta\n  b", 0, 0, 3, 1, false, L"a\n  b", 3},
};

INSTANTIATE_TEST_SUITE_P(Blocks, BlockIndentTest, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBoxTest, SelectAllCoversTheDocument)
{
    TextTestPane pane(L"ab\r\ncd");
    UpdateFlags flags = 0;
    pane.part.SelectAll(&flags);
    const CSelection& s = pane.t.doc->selection;
    EXPECT_EQ(s.selecting, 1u);
    EXPECT_EQ(s.start.column, 0);
    EXPECT_EQ(s.end.column, 2);
    EXPECT_EQ(s.end.line, 1);
    EXPECT_FLOAT_EQ(s.end.x, 16.0f);
    EXPECT_EQ(pane.caret.index, 2);
    EXPECT_EQ(pane.caret.line, 1);
    EXPECT_EQ(UpdateLow(flags) & 0x100005u, 0x100005u);
    EXPECT_EQ(pane.part.GetSelectedText(), L"ab\r\ncd");

    TextTestPane empty(L"");
    empty.part.SelectAll(&flags);
    EXPECT_EQ(empty.t.doc->selection.end.column, 0);
    EXPECT_EQ(empty.t.doc->selection.end.line, 0);
}

struct WordCase {
    const char* name;
    std::wstring text;
    int caret;
    int group;
    int start;
    int end;  // -1: nothing selected
};

class SelectWordTest : public ::testing::TestWithParam<WordCase> {
protected:
    RecordingSystemCalls calls;
};

void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(SelectWordTest, SelectsTheRunAroundTheCaret)
{
    const WordCase& c = GetParam();
    TextTestPane pane(c.text);
    pane.t.doc->format.groupDelimiters = c.group;
    pane.CaretAt(c.caret, 0);
    UpdateFlags flags = 0;
    pane.part.SelectWord(&flags);
    const CSelection& s = pane.t.doc->selection;
    if (c.end == -1) {
        EXPECT_EQ(s.selecting, 0u);
        return;
    }
    EXPECT_EQ(s.start.column, c.start);
    EXPECT_EQ(s.end.column, c.end);
    EXPECT_EQ(pane.caret.index, c.end);
}

const WordCase kWordCases[] = {
    {"Token", L"x foo_bar1 y", 4, 0, 2, 10},
    {"IdeographicCommas",
     L"a\x3001\x3001"
     L"b",
     1, 0, 1, 3},
    {"EqualsGrouped", L"a==b", 1, 1, 1, 3},
    {"EqualsAlone", L"a==b", 2, 0, 2, 3},
    {"Tab", L"a\tb", 1, 0, 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Words, SelectWordTest, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
