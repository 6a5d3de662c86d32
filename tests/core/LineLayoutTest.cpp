#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/CReplace.h"
#include "core/LineLayout.h"
#include "tests/core/LayoutTestDoc.h"

namespace {

struct Row {
    int start;
    int columns;
};

std::vector<Row> RowsOf(const CDocLine* line)
{
    std::vector<Row> rows;
    for (const CRowInfo& info : line->rows) {
        rows.push_back({info.start, info.columns});
    }
    return rows;
}

std::string Show(const std::vector<Row>& rows)
{
    std::string text;
    for (const Row& row : rows) {
        text += '{';
        text += std::to_string(row.start);
        text += ',';
        text += std::to_string(row.columns);
        text += '}';
    }
    return text;
}

const wchar_t kNotToStart[] = L"。、）";
const wchar_t kNotToEnd[] = L"（「";

struct LayoutCase {
    const char* name;
    std::wstring text;
    bool kinsoku;
    std::vector<Row> rows;
};

}  // namespace

TEST(LineLayoutTest, FirstLayoutOnTheGridRecordsRowFencePosts)
{
    const LayoutCase cases[] = {
        {"25 narrow characters", std::wstring(25, L'a'), false, {{0, 0}, {10, 10}, {20, 10}, {26, 5}}},
        {"exactly one full row leaves an empty row for the line end",
         std::wstring(10, L'a'),
         false,
         {{0, 0}, {10, 10}, {11, 0}}},
        {"a wide character that does not fit starts the next row", L"abcdefghiあ", false, {{0, 0}, {9, 9}, {11, 2}}},
        {"a wide character at columns 8-9 closes the row after itself",
         L"abcdefghあz",
         false,
         {{0, 0}, {9, 10}, {11, 1}}},
        {"a TAB past the wrap closes the row after itself with its columns",
         L"abcdefgh\tXY",
         false,
         {{0, 0}, {9, 12}, {12, 2}}},
        {"the walk stops at the line end", L"abc\r\n", false, {{0, 0}, {4, 3}}},
        {"a surrogate pair takes two columns", L"abcdefghi\U0001F600", false, {{0, 0}, {9, 9}, {12, 2}}},
        {"a base with its selector is one character", L"abcdefgh\u845B\U000E0100z", false, {{0, 0}, {11, 10}, {13, 1}}},
        {"empty line", L"", false, {{0, 0}, {1, 0}}},
        {"kinsoku: the character before a full stop moves with it", L"あいうえお。", true, {{0, 0}, {4, 8}, {7, 4}}},
        {"kinsoku off: the full stop starts the row", L"あいうえお。", false, {{0, 0}, {5, 10}, {7, 2}}},
        {"kinsoku: a row never ends with an opening parenthesis", L"abcdefgh（X", true, {{0, 0}, {8, 8}, {11, 3}}},
        {"kinsoku: a row of nothing but opening parentheses keeps its break",
         L"（（（（（（",
         true,
         {{0, 0}, {5, 10}, {7, 2}}},
        {"kinsoku: a row of nothing but full stops keeps its break", L"。。。。。。", true, {{0, 0}, {5, 10}, {7, 2}}},
        {"kinsoku: the moved break steps over a whole surrogate pair",
         L"abcdefg\U0001F600\uFE0F。x",
         true,
         {{0, 0}, {7, 7}, {13, 5}}},
        {"kinsoku: a TAB past the wrap still closes its row", L"abcdefgh\t。", true, {{0, 0}, {8, 8}, {11, 6}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutTestDoc test(10, c.kinsoku ? kNotToEnd : nullptr, c.kinsoku ? kNotToStart : nullptr);
        test.Load(c.text + L"\r\nnext");
        EXPECT_EQ(Show(c.rows), Show(RowsOf(test.Line(0))));
        EXPECT_EQ(static_cast<int>(c.rows.size()) - 1, test.Line(0)->rowCount);
        EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);
    }
}

TEST(LineLayoutTest, KinsokuWithEmptyTablesBreaksRowsAsTheLayoutWithoutKinsoku)
{
    // The walk with kinsoku keeps the row's cells to move its break; the one without keeps
    // none. With nothing in the tables the breaks must be the same.
    const wchar_t alphabet[] = {L'a', L' ', L'\t', L'あ', L'ｶ', L'。', 0xD83D, 0xDE00, 0xFE0F, 0xDB40, 0xDD00, L'\0'};
    std::mt19937 random(5);
    LayoutTestDoc test(7);
    for (int round = 0; round < 2000; ++round) {
        std::wstring text;
        for (size_t n = random() % 40; n > 0; --n) {
            text += alphabet[random() % std::size(alphabet)];
        }
        text += L"\r\n";
        const int wrap = 1 + static_cast<int>(random() % 12);
        CDocLine plain{BasicString<wchar_t>(text.data(), text.data() + text.size())};
        plain.eolKind = EOL_CRLF;
        plain.eolLength = 2;
        CDocLine withCells{BasicString<wchar_t>(text.data(), text.data() + text.size())};
        withCells.eolKind = EOL_CRLF;
        withCells.eolLength = 2;
        LayoutLineGdi(test.doc->layoutRef, &plain, wrap);
        LayoutLineGdiKinsoku(test.doc->layoutRef, &withCells, wrap);
        ASSERT_EQ(Show(RowsOf(&withCells)), Show(RowsOf(&plain))) << testing::PrintToString(text) << " wrap " << wrap;
        ASSERT_EQ(withCells.rowCount, plain.rowCount);
    }
}

TEST(LineLayoutTest, FirstLayoutCorrectsTheRowsTotalByTheDifference)
{
    LayoutTestDoc test(10);
    test.Load(L"abc\nxyz");
    ASSERT_EQ(2, test.doc->rowsTotal);
    CDocLine* line = test.Line(0);
    line->text.Insert(0, BasicString<wchar_t>(std::wstring(20, L'q').c_str()));
    LayoutLineGdi(test.doc->layoutRef, line, 10);
    EXPECT_EQ(3, line->rowCount);
    EXPECT_EQ(4, test.doc->rowsTotal);
    LayoutLineGdi(test.doc->layoutRef, line, 1000);
    EXPECT_EQ(2, test.doc->rowsTotal);
    EXPECT_EQ(line->rows.size(), line->rows.capacity());
}

TEST(LineLayoutTest, RelayoutOnTheGridMatchesTheFirstLayoutAndCapsATab)
{
    const LayoutCase cases[] = {
        {"25 narrow characters", std::wstring(25, L'a'), false, {{0, 0}, {10, 10}, {20, 10}, {26, 5}}},
        {"a wide character that does not fit", L"abcdefghiあ", false, {{0, 0}, {9, 9}, {11, 2}}},
        {"a TAB past the wrap is recorded at the full wrap width", L"abcdefgh\tXY", false, {{0, 0}, {9, 10}, {12, 2}}},
        {"kinsoku with the full stop", L"あいうえお。", true, {{0, 0}, {4, 8}, {7, 4}}},
        {"kinsoku with the opening parenthesis", L"abcdefgh（X", true, {{0, 0}, {8, 8}, {11, 3}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutTestDoc test(10, c.kinsoku ? kNotToEnd : nullptr, c.kinsoku ? kNotToStart : nullptr);
        test.Load(L"\nafter");
        test.Insert(0, 0, c.text);
        EXPECT_EQ(Show(c.rows), Show(RowsOf(test.Line(0))));
        EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);
    }
}

TEST(LineLayoutTest, GridRelayoutCountsColumnsByTheCellWidth)
{
    LayoutTestDoc test(20);
    test.settings.cellWidth = 9;
    test.settings.charWidth = 8.5f;
    test.doc = std::make_unique<CEditDoc>(test.settings, nullptr);
    test.Load(L"");
    test.Insert(0, 0, std::wstring(17, L'a'));
    ASSERT_EQ(2u, test.Line(0)->rows.size());
    EXPECT_EQ(17, test.Line(0)->rows[1].columns);
    EXPECT_FLOAT_EQ(153.0f, test.Line(0)->rows[1].width);
}

TEST(LineLayoutTest, RelayoutSplitsInsertedLineBreaksIntoLines)
{
    LayoutTestDoc test(10);
    test.Load(L"0\n1\n2\n3\n4\nabcdefg\n6");
    CReplace command;
    command.text = BasicString<wchar_t>(L"XY\r\nlong text here\r\nZ");
    command.SetRange(3, 5, 3, 5);
    CDocLine* line = test.Line(5);
    test.window.current = line;
    test.window.firstLine = line;
    command.Execute(line, UNDO_INSERT);
    const int change = RelayoutLineGdi(test.doc->layoutRef, command, line, &test.window);

    EXPECT_EQ((std::vector<std::wstring>{L"0\n", L"1\n", L"2\n", L"3\n", L"4\n", L"abcXY\r\n", L"long text here\r\n",
                                         L"Zdefg\n", L"6"}),
              test.LineTexts());
    EXPECT_EQ((std::vector<EolKind>{EOL_LF, EOL_LF, EOL_LF, EOL_LF, EOL_LF, EOL_CRLF, EOL_CRLF, EOL_LF, EOL_NONE}),
              test.Kinds());
    EXPECT_EQ(9, test.doc->linesTotal);
    EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);
    EXPECT_EQ(1, change);  // the 15-character piece takes two rows; the splits added two more
    EXPECT_EQ(7, command.y2);
    EXPECT_EQ(1, command.x2);
    // The panes keep pointing at line 5, now the first piece; the edited object is line 7.
    EXPECT_EQ(test.Line(5), test.window.current);
    EXPECT_EQ(test.Line(5), test.window.firstLine);
    EXPECT_EQ(test.Line(7), line);
    EXPECT_EQ(Show({{0, 0}, {10, 10}, {15, 4}}), Show(RowsOf(test.Line(6))));
}

TEST(LineLayoutTest, RelayoutAtTheHeadOfTheDocumentMakesANewHead)
{
    LayoutTestDoc test(10);
    test.Load(L"ab");
    test.Insert(1, 0, L"\n\n");
    EXPECT_EQ((std::vector<std::wstring>{L"a\n", L"\n", L"b"}), test.LineTexts());
    EXPECT_EQ(test.Line(0), test.doc->lines.head);
    EXPECT_EQ(nullptr, test.doc->lines.head->prev);
    EXPECT_EQ(test.Line(1), test.Line(2)->prev);
    EXPECT_EQ(3, test.doc->linesTotal);
    EXPECT_EQ(3, test.doc->rowsTotal);
}

TEST(LineLayoutTest, ALoneCrInsertedBeforeTheLinesOwnLfEndsALineOfItsOwn)
{
    LayoutTestDoc test(10);
    test.Load(L"ab\ncd");
    test.Insert(2, 0, L"x\r");
    EXPECT_EQ((std::vector<std::wstring>{L"abx\r", L"\n", L"cd"}), test.LineTexts());
    EXPECT_EQ((std::vector<EolKind>{EOL_CR, EOL_LF, EOL_NONE}), test.Kinds());
    EXPECT_EQ(3, test.doc->linesTotal);
    EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);

    // Undo removes exactly what was inserted and gives the line back its own LF.
    EXPECT_EQ(1, test.Undo());
    EXPECT_EQ((std::vector<std::wstring>{L"ab\n", L"cd"}), test.LineTexts());
    EXPECT_EQ((std::vector<EolKind>{EOL_LF, EOL_NONE}), test.Kinds());
}

TEST(LineLayoutTest, DeletingALineBreakJoinsTheLines)
{
    LayoutTestDoc test(10);
    test.Load(L"ab\r\ncdef\r\ngh");
    test.Delete(2, 0, 1, 2);
    EXPECT_EQ((std::vector<std::wstring>{L"abh"}), test.LineTexts());
    EXPECT_EQ((std::vector<EolKind>{EOL_NONE}), test.Kinds());
    EXPECT_EQ(1, test.doc->linesTotal);
    EXPECT_EQ(1, test.doc->rowsTotal);
    EXPECT_EQ(1u, test.doc->lineStates.size());
}

TEST(LineLayoutTest, JoiningMovesPanePointersOffTheDeletedLine)
{
    LayoutTestDoc test(10);
    test.Load(L"ab\ncd\nef");
    test.window.firstLine = test.Line(1);
    test.Delete(2, 0, 0, 1);
    EXPECT_EQ(test.Line(0), test.window.firstLine);
    EXPECT_EQ((std::vector<std::wstring>{L"abcd\n", L"ef"}), test.LineTexts());
}

TEST(LineLayoutTest, SplitLineAtEolIgnoresOtherUnits)
{
    LayoutTestDoc test(10);
    test.Load(L"abc");
    EXPECT_EQ(nullptr, SplitLineAtEol(test.doc->layoutRef, test.Line(0), 1, 1, 0));
    EXPECT_EQ(1, test.doc->linesTotal);
}
