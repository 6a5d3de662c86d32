#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/TextTestPane.h"

namespace {

struct EditCase {
    const char* name;
    std::wstring text;
    int caretIndex;
    int caretLine;
    std::function<void(TextTestPane&, UpdateFlags*)> operation;
    std::wstring expected;
    int expectedIndex;
    int expectedLine;
    int groups;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

auto Type(const wchar_t* text)
{
    return [text](TextTestPane& p, UpdateFlags* f) { p.part.InsertText(text, f); };
}

auto Block(const wchar_t* text)
{
    return [text](TextTestPane& p, UpdateFlags* f) { p.part.InsertBlock(text, f); };
}

auto Newline()
{
    return [](TextTestPane& p, UpdateFlags* f) { p.part.InsertNewline(f); };
}

auto AutoIndent(int mode)
{
    return [mode](TextTestPane& p, UpdateFlags* f) { p.part.InsertNewlineAutoIndent(mode, f); };
}

auto Brace()
{
    return [](TextTestPane& p, UpdateFlags* f) { p.part.CloseBraceUnindent(L'}', f); };
}

auto Overwrite(int byCharacter, const wchar_t* text)
{
    return [byCharacter, text](TextTestPane& p, UpdateFlags* f) { p.part.OverwriteText(byCharacter, text, f); };
}

auto Del()
{
    return [](TextTestPane& p, UpdateFlags* f) { p.part.DeleteChar(f); };
}

auto Back()
{
    return [](TextTestPane& p, UpdateFlags* f) { p.part.BackSpace(f); };
}

class TextEditTest : public ::testing::TestWithParam<EditCase> {
protected:
    RecordingSystemCalls calls;
};

TEST_P(TextEditTest, ChangesTextAndCaretAndUndoRedoRestoreIt)
{
    const EditCase& c = GetParam();
    TextTestPane pane(c.text);
    const std::vector<EolKind> kindsBefore = pane.t.Kinds();
    pane.CaretAt(c.caretIndex, c.caretLine);
    UpdateFlags flags = 0;
    c.operation(pane, &flags);

    EXPECT_EQ(pane.t.Text(), c.expected);
    EXPECT_EQ(pane.caret.index, c.expectedIndex);
    EXPECT_EQ(pane.caret.line, c.expectedLine);
    EXPECT_EQ(pane.Groups(), c.groups);
    EXPECT_EQ(pane.t.SumRows(), pane.t.doc->rowsTotal);
    EXPECT_EQ(pane.t.CountLines(), pane.t.doc->linesTotal);
    if (c.groups > 0) {
        const uint32_t low = UpdateLow(flags);
        EXPECT_TRUE((low & UPD_EDIT) == UPD_EDIT || (low & UPD_LINEEDIT) == UPD_LINEEDIT) << std::hex << low;
    }
    const std::vector<EolKind> kindsAfter = pane.t.Kinds();

    for (int g = 0; g < c.groups; ++g) {
        EXPECT_EQ(pane.t.Undo(), 1);
    }
    EXPECT_EQ(pane.t.Undo(), 0);
    EXPECT_EQ(pane.t.Text(), c.text);
    EXPECT_EQ(pane.t.Kinds(), kindsBefore);
    for (int g = 0; g < c.groups; ++g) {
        EXPECT_EQ(pane.t.Redo(), 1);
    }
    EXPECT_EQ(pane.t.Text(), c.expected);
    EXPECT_EQ(pane.t.Kinds(), kindsAfter);
    EXPECT_TRUE(calls.boxes.empty());
}

const EditCase kEditCases[] = {
    {"TypeLetter", L"abc", 1, 0, Type(L"x"), L"axbc", 2, 0, 1},
    {"TypeAtLineEndBeforeLf", L"ab\ncd", 2, 0, Type(L"x"), L"abx\ncd", 3, 0, 1},
    {"TypedTextWithBreaksIsABlock", L"abc", 1, 0, Type(L"1\r\n2"), L"a1\r\n2bc", 1, 1, 1},
    {"BlockOverLines", L"ab\ncd", 1, 1, Block(L"x\ny\r\nz"), L"ab\ncx\ny\r\nzd", 1, 3, 1},
    {"NewlineCrLfOnLastLine", L"abcd", 2, 0, Newline(), L"ab\r\ncd", 0, 1, 1},
    {"NewlineLf", L"ab\ncd", 1, 0, Newline(), L"a\nb\ncd", 0, 1, 1},
    {"NewlineCr", L"ab\rcd", 1, 0, Newline(), L"a\rb\rcd", 0, 1, 1},
    {"AutoIndentCopiesBlanks", L"\t  abc", 6, 0, AutoIndent(1), L"\t  abc\r\n\t  ", 3, 1, 1},
    {"AutoIndentStopsAtCaret", L"\t  abc", 2, 0, AutoIndent(1), L"\t \r\n\t  abc", 2, 1, 1},
    {"AutoIndentMode1StopsAtWideBlank", L" \x3000x", 3, 0, AutoIndent(1), L" \x3000x\r\n ", 1, 1, 1},
    {"AutoIndentMode2CopiesWideBlank", L" \x3000x", 3, 0, AutoIndent(2), L" \x3000x\r\n \x3000", 2, 1, 1},
    {"AutoIndentMode3AfterBrace", L"\tif {", 5, 0, AutoIndent(3), L"\tif {\r\n\t\t", 2, 1, 1},
    {"BraceUnindentsBlanks", L"\t{\r\n        ", 8, 1, Brace(), L"\t{\r\n    }", 5, 1, 1},
    {"BraceIndentsWithTabs", L"\t\t{\r\n\t", 1, 1, Brace(), L"\t\t{\r\n\t\t}", 3, 1, 1},
    {"BraceWithoutOpening", L"    ", 4, 0, Brace(), L"    }", 5, 0, 1},
    {"BraceAfterText", L"{\r\n  a", 3, 1, Brace(), L"{\r\n  a}", 4, 1, 1},
    {"OverwriteWideCharacter", L"\x3042\x3044", 0, 0, Overwrite(1, L"a"), L"a \x3044", 1, 0, 1},
    {"OverwriteWideTabInsertsBefore", L"\tb", 0, 0, Overwrite(1, L"x"), L"x\tb", 1, 0, 1},
    {"OverwriteNarrowTabReplaces", L"abc\tb", 3, 0, Overwrite(1, L"x"), L"abcxb", 4, 0, 1},
    {"OverwriteAtLineEndInserts", L"ab", 2, 0, Overwrite(1, L"c"), L"abc", 3, 0, 1},
    {"OverwriteByWidth", L"\x3042\x3044\x3046", 0, 0, Overwrite(0, L"ab"), L"ab\x3044\x3046", 2, 0, 1},
    {"OverwriteByWidthKeepsWiderCharacter", L"a\x3042", 0, 0, Overwrite(0, L"xy"), L"xy\x3042", 2, 0, 1},
    {"DeleteCharacter", L"abc", 1, 0, Del(), L"ac", 1, 0, 1},
    {"DeleteJoinsCrLf", L"ab\r\ncd", 2, 0, Del(), L"abcd", 2, 0, 1},
    {"DeleteJoinsLf", L"ab\ncd\rx", 2, 0, Del(), L"abcd\rx", 2, 0, 1},
    {"DeleteJoinsCr", L"ab\rcd\nx", 2, 0, Del(), L"abcd\nx", 2, 0, 1},
    {"DeleteAtDocumentEnd", L"ab", 2, 0, Del(), L"ab", 2, 0, 0},
    {"DeleteSurrogateWithSelector",
     L"a\xD83D\xDE00\xFE0F"
     L"b",
     1, 0, Del(), L"ab", 1, 0, 1},
    {"DeleteOnTheGridLeavesACombiningMark", L"e\x0301x", 0, 0, Del(), L"\x0301x", 0, 0, 1},
    {"BackSpaceCharacter", L"abc", 2, 0, Back(), L"ac", 1, 0, 1},
    {"BackSpaceJoins", L"ab\ncd\r\nef", 0, 2, Back(), L"ab\ncdef", 2, 1, 1},
    {"BackSpaceSurrogateWithSelector",
     L"a\xD83D\xDE00\xFE0F"
     L"b",
     4, 0, Back(), L"ab", 1, 0, 1},
    {"BackSpaceAtDocumentStart", L"ab", 0, 0, Back(), L"ab", 0, 0, 0},
    {"DeleteToLineStart", L"abcd\nx", 3, 0, [](TextTestPane& p, UpdateFlags* f) { p.part.DeleteToLineStart(f); },
     L"d\nx", 0, 0, 1},
    {"DeleteToLineEndKeepsBreak", L"abcd\r\nx", 1, 0,
     [](TextTestPane& p, UpdateFlags* f) { p.part.DeleteToLineEnd(f); }, L"a\r\nx", 1, 0, 1},
    {"DeleteToRowStart", L"abcd\nx", 2, 0, [](TextTestPane& p, UpdateFlags* f) { p.part.DeleteToRowStart(f); },
     L"cd\nx", 0, 0, 1},
    {"DeleteToRowEndOnLastRow", L"abcd\rx", 1, 0, [](TextTestPane& p, UpdateFlags* f) { p.part.DeleteToRowEnd(f); },
     L"a\rx", 1, 0, 1},
    {"DeleteBeforeCaretThenType", L"abcd", 3, 0,
     [](TextTestPane& p, UpdateFlags* f) {
         p.part.DeleteBeforeCaret(2, f);
         p.part.InsertText(L"XY", f);
     },
     L"aXYd", 3, 0, 1},
    {"SpacesToTabs", L"        a\n      b\n   c", 0, 0,
     [](TextTestPane& p, UpdateFlags* f) { p.part.SpacesToTabs(f, 4); }, L"\t\ta\n\t  b\n   c", 1, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Operations, TextEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectionCase {
    const char* name;
    std::wstring text;
    // start and end; a column of -1 is a position in virtual space at column virtualColumn.
    int startColumn;
    int startLine;
    int endColumn;
    int endLine;
    int virtualColumn;
    int id;
    std::wstring expected;
    int result;
    int groups;
};

void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeleteSelectionTest : public ::testing::TestWithParam<SelectionCase> {
protected:
    RecordingSystemCalls calls;
};

CTextPos MakePos(const TextTestPane& pane, int column, int line, int virtualColumn)
{
    return column == -1 ? pane.VirtualPos(virtualColumn, line) : pane.Pos(column, line);
}

TEST_P(DeleteSelectionTest, DeletesTheStreamRange)
{
    const SelectionCase& c = GetParam();
    TextTestPane pane(c.text);
    pane.Select(MakePos(pane, c.startColumn, c.startLine, c.virtualColumn),
                MakePos(pane, c.endColumn, c.endLine, c.virtualColumn + 1));
    UpdateFlags flags = 0;
    EXPECT_EQ(pane.part.DeleteSelection(&flags, c.id), c.result);
    EXPECT_EQ(pane.t.Text(), c.expected);
    EXPECT_EQ(pane.Groups(), c.groups);
    if (c.groups == 0) {
        EXPECT_TRUE(pane.t.doc->undoList.records.empty());
        return;
    }
    EXPECT_EQ(pane.t.doc->undoList.records.back().endOfGroup, c.id == 10201 ? 1u : 0u);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), c.text);
    EXPECT_EQ(pane.t.Redo(), 1);
    EXPECT_EQ(pane.t.Text(), c.expected);
}

const SelectionCase kSelectionCases[] = {
    {"WithinLine", L"abcdef", 1, 0, 4, 0, 0, 10201, L"aef", 1, 1},
    {"Backwards", L"abcdef", 4, 0, 1, 0, 0, 10201, L"aef", 1, 1},
    {"OverLines", L"ab\r\ncd\nef\rgh", 1, 0, 1, 2, 0, 0, L"af\rgh", 1, 1},
    {"ToVirtualSpaceTakesTheBreak", L"ab\r\ncdef\ngh\r\nij", 1, 1, -1, 2, 6, 0, L"ab\r\ncij", 1, 1},
    {"ToVirtualSpaceOnLastLine", L"ab\r\ncdef", 1, 1, -1, 1, 9, 0, L"ab\r\nc", 1, 1},
    {"BothVirtualOnDifferentRows", L"ab\ncd\nef", -1, 0, -1, 1, 5, 10201, L"ab\nef", 1, 1},
    {"BothVirtualOnOneRow", L"ab\ncd", -1, 0, -1, 0, 5, 0, L"ab\ncd", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Ranges, DeleteSelectionTest, ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextEdit, TypingOverASelectionIsOneUndoStep)
{
    RecordingSystemCalls calls;
    TextTestPane pane(L"abc\r\ndef");
    pane.Select(pane.Pos(1, 0), pane.Pos(2, 1));
    UpdateFlags flags = 0;
    ASSERT_EQ(pane.part.DeleteSelection(&flags, 10001), 1);
    pane.part.InsertText(L"X", &flags);
    EXPECT_EQ(pane.t.Text(), L"aXf");
    EXPECT_EQ(pane.Groups(), 1);
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Text(), L"abc\r\ndef");
    EXPECT_EQ(pane.t.Undo(), 0);
}

TEST(TextEdit, SelectedTextOrdersItsEndsOnEntry)
{
    RecordingSystemCalls calls;
    TextTestPane pane(L"abc\ndef");
    pane.Select(pane.Pos(2, 1), pane.Pos(1, 0));
    // A stale ordered copy from before must not matter.
    pane.t.doc->selection.first = pane.Pos(0, 0);
    pane.t.doc->selection.second = pane.Pos(0, 0);
    EXPECT_EQ(pane.part.GetSelectedText(), L"bc\nde");
    EXPECT_EQ(pane.part.GetSelectedTextEscaped(), L"bc\\nde");
}

TEST(TextEdit, SelectedTextBetweenTwoVirtualEnds)
{
    RecordingSystemCalls calls;
    TextTestPane pane(L"ab\r\ncd\r\nef");
    pane.Select(pane.VirtualPos(5, 0), pane.VirtualPos(6, 1));
    EXPECT_EQ(pane.part.GetSelectedText(), L"cd\r\n");
    pane.Select(pane.VirtualPos(5, 0), pane.VirtualPos(6, 0));
    EXPECT_EQ(pane.part.GetSelectedText(), L"");
}

TEST(TextEdit, VirtualIndentLeavesTheNewLineEmpty)
{
    RecordingSystemCalls calls;
    TextTestPane pane(L"\tabc");
    pane.t.doc->format.virtualIndent = 1;
    pane.t.doc->format.freeCursor = 1;
    pane.CaretAt(4, 0);
    UpdateFlags flags = 0;
    pane.part.InsertNewlineAutoIndent(1, &flags);
    EXPECT_EQ(pane.t.Text(), L"\tabc\r\n");
    EXPECT_EQ(pane.caret.index, -1);
    EXPECT_EQ(pane.caret.line, 1);
    EXPECT_EQ(pane.caret.column, 4);
    EXPECT_FLOAT_EQ(pane.caret.x, 32.0f);

    // In the middle of the line the indentation is real.
    pane.CaretAt(2, 0);
    pane.part.InsertNewlineAutoIndent(1, &flags);
    EXPECT_EQ(pane.t.Text(), L"\ta\r\n\tbc\r\n");
    EXPECT_EQ(pane.caret.index, 1);
}

TEST(TextEdit, MissingMovingPartRaisesMove)
{
    RecordingSystemCalls calls;
    TextTestPane pane(L"abc");
    pane.part.move = nullptr;
    UpdateFlags flags = 0;
    try {
        pane.part.InsertText(L"x", &flags);
        FAIL() << "no throw";
    } catch (const wchar_t* name) {
        EXPECT_STREQ(name, L"Move");
    }
    EXPECT_EQ(pane.t.Text(), L"abc");
}

TEST(TextEdit, InsertBlockOutsideTheLineIsRefused)
{
    RecordingSystemCalls calls;
    TextTestPane pane(L"abc");
    pane.caret.index = 7;
    UpdateFlags flags = 0;
    EXPECT_THROW(pane.part.InsertBlock(L"x", &flags), std::out_of_range);
    EXPECT_EQ(pane.t.Text(), L"abc");
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_NE(calls.boxes[0].text.find(L"8111"), std::wstring::npos);
}

// Which edits may repaint the rows of their line alone: none that adds or removes a line,
// changes the line's number of rows or changes how the next line is highlighted.
struct RepaintCase {
    const char* name;
    std::wstring text;
    int caretIndex;
    int caretLine;
    int wrapColumns;
    std::function<void(TextTestPane&, UpdateFlags*)> operation;
    bool rowsOnly;
};

void PrintTo(const RepaintCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditRepaintTest : public ::testing::TestWithParam<RepaintCase> {
protected:
    RecordingSystemCalls calls;
};

TEST_P(EditRepaintTest, AsksForTheRowsOfItsLineOrForThePane)
{
    const RepaintCase& c = GetParam();
    TextTestPane pane(c.text, c.wrapColumns);
    pane.CaretAt(c.caretIndex, c.caretLine);
    UpdateFlags flags = 0;
    c.operation(pane, &flags);
    const uint32_t low = UpdateLow(flags);
    if (c.rowsOnly) {
        EXPECT_EQ(low & UPD_LINEEDIT, UPD_LINEEDIT);
        EXPECT_EQ(low & UPD_REDRAW, 0u);
        EXPECT_EQ(c.caretLine, pane.view.changedFirstLine);
        EXPECT_EQ(c.caretLine, pane.view.changedLastLine);
    } else {
        EXPECT_EQ(low & UPD_EDIT, UPD_EDIT);
        EXPECT_EQ(-1, pane.view.changedFirstLine);
    }
    EXPECT_TRUE(calls.boxes.empty());
}

const RepaintCase kRepaintCases[] = {
    {"TypedCharacter", L"ab\r\ncd\r\nef", 1, 1, 80, Type(L"x"), true},
    {"TypedWordOnTheLastLine", L"ab\r\ncd", 2, 1, 80, Type(L"xyz"), true},
    {"DeletedCharacter", L"ab\r\ncd\r\nef", 0, 1, 80, Del(), true},
    {"BackSpaceWithinTheLine", L"ab\r\ncd\r\nef", 2, 1, 80, Back(), true},
    {"OverwrittenCharacter", L"ab\r\ncd", 0, 1, 80, Overwrite(1, L"x"), false},
    {"NewLine", L"ab\r\ncd\r\nef", 1, 1, 80, Newline(), false},
    {"TextWithALineBreak", L"ab\r\ncd", 1, 0, 80, Block(L"x\r\ny"), false},
    {"DeleteJoinsTheNextLine", L"ab\r\ncd\r\nef", 2, 1, 80, Del(), false},
    {"BackSpaceJoinsThePreviousLine", L"ab\r\ncd\r\nef", 0, 1, 80, Back(), false},
    {"TypingThatWrapsToANewRow", L"abcdefghi\r\nxy", 9, 0, 10, Type(L"jk"), false},
    {"TypingWithinAWrappedLine", L"abcdefghijklmn\r\nxy", 12, 0, 10, Type(L"z"), true},
};

INSTANTIATE_TEST_SUITE_P(Table, EditRepaintTest, ::testing::ValuesIn(kRepaintCases),
                         [](const ::testing::TestParamInfo<RepaintCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
