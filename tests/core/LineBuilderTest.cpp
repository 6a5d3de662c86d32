#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/CArena.h"
#include "core/CDocLine.h"
#include "core/CLineBuilder.h"
#include "core/CLinePool.h"
#include "core/CRowList.h"
#include "core/LineLayout.h"
#include "tests/core/LayoutTestDoc.h"

// The bulk road of a file into a document: lines cut, stored and laid out as the text arrives
// in pieces, exactly as the document reads and lays out a whole text line by line.
namespace {

struct ExpectedLine {
    std::wstring text;
    EolKind kind;
};

// The document's own rule: a line ends after CR LF, CR or LF, the last line has no end.
std::vector<ExpectedLine> SplitAsTheDocumentReads(const std::wstring& text)
{
    std::vector<ExpectedLine> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            lines.push_back({text.substr(start, i + 2 - start), EOL_CRLF});
            start = ++i + 1;
        } else if (text[i] == L'\r' || text[i] == L'\n') {
            lines.push_back({text.substr(start, i + 1 - start), text[i] == L'\r' ? EOL_CR : EOL_LF});
            start = i + 1;
        }
    }
    lines.push_back({text.substr(start), EOL_NONE});
    return lines;
}

std::vector<ExpectedLine> BuiltLines(const CLineBuilder& builder)
{
    std::vector<ExpectedLine> lines;
    for (const CDocLine* line = builder.First(); line; line = line->next) {
        lines.push_back({std::wstring(line->text.c_str(), line->text.Length()), line->eolKind});
        EXPECT_EQ(L'\0', line->text.c_str()[line->text.Length()]);
        EXPECT_EQ(line->eolKind == EOL_CRLF ? 2 : line->eolKind == EOL_NONE ? 0 : 1, line->eolLength);
    }
    return lines;
}

std::wstring RandomText(std::mt19937& random, size_t length)
{
    const wchar_t alphabet[] = {L'a',  L'b', L' ',  L'\t',  L'\r',  L'\n',  L'\r', L'\n',  L'あ',
                                L'漢', L'ｶ', L'。', 0xD83D, 0xDE00, 0xFE0F, L'x',  0xDB40, 0xDD00};
    std::wstring text;
    for (size_t k = 0; k < length; ++k) {
        text += alphabet[random() % std::size(alphabet)];
    }
    return text;
}

// Feeds text to the builder in pieces that end at random places.
void Feed(CLineBuilder& builder, const std::wstring& text, std::mt19937& random)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t count = std::min<size_t>(text.size() - pos, random() % 9);
        builder.Append(text.data() + pos, count);
        pos += count;
    }
    builder.Finish();
}

bool operator==(const ExpectedLine& a, const ExpectedLine& b)
{
    return a.text == b.text && a.kind == b.kind;
}

TEST(LineBuilderTest, LinesAreCutAsTheDocumentCutsThemWhereverThePiecesEnd)
{
    const std::wstring cases[] = {
        L"", L"a", L"a\r\n", L"\r\n", L"\r", L"\n\r", L"a\r\rb", L"a\r\nb\nc\rd", L"\r\n\r\n", L"abc\r",
    };
    std::mt19937 random(7);
    for (const std::wstring& text : cases) {
        for (int round = 0; round < 20; ++round) {
            CLineBuilder builder(nullptr, nullptr, CLineBuilder::Options{});
            Feed(builder, text, random);
            EXPECT_EQ(SplitAsTheDocumentReads(text), BuiltLines(builder)) << testing::PrintToString(text);
            EXPECT_EQ(static_cast<int32_t>(SplitAsTheDocumentReads(text).size()), builder.LineCount());
        }
    }
    for (int round = 0; round < 300; ++round) {
        const std::wstring text = RandomText(random, random() % 200);
        CLineBuilder builder(nullptr, nullptr, CLineBuilder::Options{});
        Feed(builder, text, random);
        ASSERT_EQ(SplitAsTheDocumentReads(text), BuiltLines(builder)) << testing::PrintToString(text);
    }
}

TEST(LineBuilderTest, AByteOrderMarkIsDroppedAndNulsBecomeBlanks)
{
    CLineBuilder builder(nullptr, nullptr, CLineBuilder::Options{});
    const std::wstring text(L"\xFEFF"
                            L"a\0b\r\n\xFEFF\0",
                            8);
    builder.Append(text.data(), 1);
    builder.Append(text.data() + 1, text.size() - 1);
    builder.Finish();
    EXPECT_TRUE(builder.ByteOrderMark());
    EXPECT_TRUE(builder.NulReplaced());
    const std::vector<ExpectedLine> expected = {{L"a b\r\n", EOL_CRLF}, {L"\xFEFF ", EOL_NONE}};
    EXPECT_EQ(expected, BuiltLines(builder));

    CLineBuilder plain(nullptr, nullptr, CLineBuilder::Options{false, false});
    plain.Append(L"\xFEFFx", 2);
    plain.Finish();
    EXPECT_FALSE(plain.ByteOrderMark());
    EXPECT_FALSE(plain.NulReplaced());
    EXPECT_EQ(std::vector<ExpectedLine>({{L"\xFEFFx", EOL_NONE}}), BuiltLines(plain));
}

// The grid walk as the layout rules describe it, without kinsoku, for comparison with the
// layout (whose lines of one row take a shorter road).
std::vector<CRowInfo> ReferenceGridRows(const CDocLine& line, int wrap, int tabSize, int cell)
{
    std::vector<CRowInfo> rows = {{0, 0, 0.0f}};
    int columns = 0;
    int count = 0;  // characters on the row
    for (int i = 0;;) {
        const wchar_t u = line.text.c_str()[i];
        if (u == L'\0' || u == L'\r' || u == L'\n') {
            rows.push_back({i + 1, columns, static_cast<float>(cell * columns)});
            return rows;
        }
        const int width = line.GetCharWidth(i, tabSize, columns);
        if (u != L'\t' && columns + width > wrap && count > 0) {
            rows.push_back({i, columns, static_cast<float>(cell * columns)});
            columns = 0;
            count = 0;
            continue;
        }
        columns += width;
        ++count;
        i += std::max(line.GetCharLen(i), 1);
        if (columns >= wrap) {
            rows.push_back({i, columns, static_cast<float>(cell * columns)});
            columns = 0;
            count = 0;
        }
    }
}

TEST(LineBuilderTest, LinesLaidOutAsTheyAreBuiltHaveTheRowsOfTheGridWalk)
{
    LayoutTestDoc test(12);
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        const std::wstring text = RandomText(random, random() % 300);
        CLineBuilder builder(&test.doc->format, nullptr, CLineBuilder::Options{});
        // Lines that arrive whole are measured as they are cut; those cut across pieces are
        // laid out by the walk.
        if (round % 2 == 0) {
            builder.Append(text.data(), text.size());
            builder.Finish();
        } else {
            Feed(builder, text, random);
        }
        ASSERT_TRUE(builder.LaidOut());
        int32_t rows = 0;
        for (const CDocLine* line = builder.First(); line; line = line->next) {
            const std::vector<CRowInfo> expected = ReferenceGridRows(*line, 12, 4, 8);
            ASSERT_EQ(expected.size(), line->rows.size()) << testing::PrintToString(text);
            for (size_t r = 0; r < expected.size(); ++r) {
                ASSERT_EQ(expected[r].start, line->rows[r].start) << r;
                ASSERT_EQ(expected[r].columns, line->rows[r].columns) << r;
                ASSERT_FLOAT_EQ(expected[r].width, line->rows[r].width) << r;
            }
            ASSERT_EQ(static_cast<int32_t>(expected.size()) - 1, line->rowCount);
            rows += line->rowCount;
        }
        EXPECT_EQ(rows, builder.RowCount());
    }
}

// Lines that arrive whole are measured as they are cut; the rows they get must be the ones
// the layout walk gives them, with and without kinsoku, at the edges of the wrap width.
TEST(LineBuilderTest, LinesMeasuredAsTheyAreCutHaveTheRowsOfTheLayoutWalk)
{
    const std::wstring lines[] = {
        L"abcdefghijk",                     // one column short of the wrap width
        L"abcdefghijkl",                    // exactly the wrap width: an empty row follows
        L"abcdefghijklm",                   // one column over
        L"abcdefghijkあ",                   // a wide character that does not fit the first row
        L"あいうえおかきくけこさしすせそ",  // wide characters over three rows
        L"ab\tcdefgh\tij",                  // a TAB that carries the row past the wrap width
        L"\t\t\tx",                         // a TAB that fills the row exactly
        L"abc。def、ghijklmnopq。rs",       // characters that kinsoku keeps off a row's start
        L"（abcdefghijk）lmnop",            // and off a row's end
        L"x\x01y\x7Fz\xFF61",               // controls and half-width kana
        L"",
    };
    for (const bool kinsoku : {false, true}) {
        LayoutTestDoc test(12, kinsoku ? L"（" : nullptr, kinsoku ? L"。、）" : nullptr);
        std::wstring text;
        for (const std::wstring& line : lines) {
            text += line + L"\r\n";
        }
        CLineBuilder builder(&test.doc->format, nullptr, CLineBuilder::Options{});
        builder.Append(text.data(), text.size());
        builder.Finish();
        size_t k = 0;
        for (CDocLine* line = builder.First(); line; line = line->next, ++k) {
            SCOPED_TRACE(testing::Message() << "kinsoku " << kinsoku << ", line " << k);
            const CRowList measured = line->rows;
            const int32_t measuredRows = line->rowCount;
            LayoutLineFirst(test.doc->format, line, nullptr);
            ASSERT_EQ(line->rows.size(), measured.size());
            for (size_t r = 0; r < measured.size(); ++r) {
                EXPECT_EQ(line->rows[r].start, measured[r].start) << r;
                EXPECT_EQ(line->rows[r].columns, measured[r].columns) << r;
                EXPECT_FLOAT_EQ(line->rows[r].width, measured[r].width) << r;
            }
            EXPECT_EQ(line->rowCount, measuredRows);
        }
        EXPECT_EQ(std::size(lines) + 1, k);
    }
}

TEST(LineBuilderTest, ADocumentTakesTheLinesAndLaysThemOutAgainOnlyWhenTheLayoutChanges)
{
    LayoutTestDoc test(10);
    const std::wstring text = L"short\r\n" + std::wstring(25, L'x') + L"\r\nあいうえおかきくけこさ\n";
    CLineBuilder builder(&test.doc->format, nullptr, CLineBuilder::Options{});
    builder.Append(text.data(), text.size());
    test.doc->AdoptLines(builder);
    EXPECT_EQ(4, test.doc->linesTotal);
    EXPECT_EQ(1 + 3 + 3 + 1, test.doc->rowsTotal);
    EXPECT_EQ(text, test.Text());
    EXPECT_EQ(test.doc->lines.tail, test.Line(3)->next);
    EXPECT_TRUE(test.doc->LayoutIsCurrent());
    EXPECT_FALSE(test.doc->LayoutAll(nullptr));

    test.doc->format.wrapColumns = 20;
    EXPECT_FALSE(test.doc->LayoutIsCurrent());
    EXPECT_TRUE(test.doc->LayoutAll(nullptr));
    EXPECT_EQ(1 + 2 + 2 + 1, test.doc->rowsTotal);
    EXPECT_FALSE(test.doc->LayoutAll(nullptr));
    test.doc->format.tabWidth = 8;
    EXPECT_TRUE(test.doc->LayoutAll(nullptr));
    test.doc->ForgetLayout();
    EXPECT_TRUE(test.doc->LayoutAll(nullptr));
    EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);
}

TEST(LineBuilderTest, LinesWithoutALayoutAreLaidOutWhenTheDocumentTakesThem)
{
    LayoutTestDoc test(10);
    CLineBuilder builder(nullptr, nullptr, CLineBuilder::Options{});
    const std::wstring text = std::wstring(25, L'x') + L"\r\n";
    builder.Append(text.data(), text.size());
    test.doc->AdoptLines(builder);
    EXPECT_FALSE(test.doc->LayoutIsCurrent());
    EXPECT_TRUE(test.doc->LayoutAll(nullptr));
    EXPECT_EQ(3 + 1, test.doc->rowsTotal);
    EXPECT_EQ(3, test.Line(0)->rowCount);
}

TEST(LineBuilderTest, ABorrowedTextIsWrittenInPlaceAndMovesOutWhenItGrows)
{
    CArena arena;
    wchar_t* units = arena.Allocate<wchar_t>(BasicString<wchar_t>::BorrowedCapacity(3));
    std::wmemcpy(units, L"abc", 4);
    {
        CDocLine line(BasicString<wchar_t>::Borrowed{units, 3});
        EXPECT_TRUE(line.text.IsBorrowed());
        EXPECT_EQ(4u, line.text.Capacity());
        line.text.Delete(0, 1);
        EXPECT_TRUE(line.text.IsBorrowed());
        EXPECT_EQ(std::wstring(L"bc"), units);
        line.text.Append(L"defgh");
        EXPECT_FALSE(line.text.IsBorrowed());
        EXPECT_TRUE(line.text == L"bcdefgh");
        const BasicString<wchar_t> copy(line.text);
        EXPECT_FALSE(copy.IsBorrowed());
    }
    // The line's end left the lent buffer as it was last written.
    EXPECT_EQ(std::wstring(L"bc"), units);
}

TEST(LineBuilderTest, RowRecordsOfOneRowStayInPlaceAndLongerOnesMoveIntoTheArena)
{
    CRowList rows;
    rows.push_back({0, 0, 0.0f});
    rows.push_back({5, 4, 32.0f});
    EXPECT_EQ(2u, rows.size());
    EXPECT_EQ(2u, rows.capacity());
    EXPECT_EQ(5, rows[1].start);
    rows.push_back({9, 3, 24.0f});
    rows.push_back({12, 2, 16.0f});
    rows.shrink_to_fit();
    EXPECT_EQ(4u, rows.capacity());
    CRowList copy = rows;
    CArena arena;
    rows.MoveInto(arena);
    EXPECT_EQ(12, rows.back().start);
    rows.push_back({20, 7, 56.0f});  // grows out of the arena again
    EXPECT_EQ(5u, rows.size());
    EXPECT_EQ(9, rows[2].start);
    rows.resize(2);
    EXPECT_EQ(5, rows[1].start);
    EXPECT_EQ(2u, rows.capacity());
    EXPECT_EQ(4u, copy.size());
    EXPECT_EQ(16.0f, copy[3].width);
    int starts = 0;
    for (const CRowInfo& record : copy) {
        starts += record.start;
    }
    EXPECT_EQ(0 + 5 + 9 + 12, starts);
}

TEST(LineBuilderTest, TheLinePoolGivesEverySlabBackWhenItsLinesAreGone)
{
    const size_t before = CLinePool::SlabCount();
    std::vector<CDocLine*> lines;
    for (int k = 0; k < 5000; ++k) {
        lines.push_back(new CDocLine(BasicString<wchar_t>(L"x")));
    }
    EXPECT_GE(CLinePool::SlabCount(), before + 4);
    // Freed out of order, slots are taken again before new slabs are made.
    for (size_t k = 0; k < lines.size(); k += 2) {
        delete lines[k];
    }
    const size_t half = CLinePool::SlabCount();
    for (size_t k = 0; k < lines.size(); k += 2) {
        lines[k] = new CDocLine(BasicString<wchar_t>(L"y"));
    }
    EXPECT_EQ(half, CLinePool::SlabCount());
    for (CDocLine* line : lines) {
        delete line;
    }
    EXPECT_LE(CLinePool::SlabCount(), before + 1);
}

}  // namespace
