#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingSystemCalls.h"
#include "view/CTableMaker.h"

namespace {

const std::wstring kNoCodeExample = L"エラー：表作成コードがありません\n#(2, 3)(4) というように指定してください";
const std::wstring kSyntaxError = L"エラー：文法エラーです";
const std::wstring kNoCode = L"エラー：表作成コードがありません";
const std::wstring kTooWide = L"エラー：表の幅が横桁に収まりません";
const std::wstring kTooHigh = L"エラー：表の高さが大きすぎます";

// Runs the maker on one line with wrap columns 80 and keeps what it showed.
struct MakeResult {
    std::wstring table;
    std::vector<RecordedBox> boxes;
};

MakeResult MakeTable(const std::wstring& line, int32_t wrapColumns = 80)
{
    RecordingSystemCalls calls;
    CTableMaker maker;
    MakeResult result;
    result.table = maker.Make(line.c_str(), wrapColumns);
    result.boxes = calls.boxes;
    return result;
}

std::wstring Repeat(const std::wstring& piece, int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST(TableMakerTest, TwoColumnsAndTwoRows)
{
    const MakeResult result = MakeTable(L"#(2, 3)(1, 2)\r\n");
    EXPECT_TRUE(result.boxes.empty());
    EXPECT_EQ(L"+--+---+\r\n"
              L"|  |   |\r\n"
              L"+--+---+\r\n"
              L"|  |   |\r\n"
              L"|  |   |\r\n"
              L"+--+---+",
              result.table);
}

TEST(TableMakerTest, TheExampleOfTheMessage)
{
    CTableMaker maker;
    ASSERT_EQ(0, maker.Parse(L"#(2, 3)(4)"));
    EXPECT_EQ((std::vector<int32_t>{2, 3}), maker.columnWidths);
    EXPECT_EQ(std::vector<int32_t>{4}, maker.rowHeights);
    EXPECT_EQ(0, maker.indent);
    EXPECT_EQ(8, maker.TotalWidth());
    EXPECT_EQ(6, maker.TotalHeight());
    EXPECT_EQ(L"#(2, 3)(4)", maker.codeLine);
}

struct IndentCase {
    const wchar_t* line;
    int32_t indent;
};

TEST(TableMakerTest, TheTableIsIndentedToTheColumnOfTheHash)
{
    const IndentCase cases[] = {
        {L"    #(1)(1)", 4},       {L"表組#(1)(1)", 4},  // two full-width characters
        {L"\t#(1)(1)", 1},                               // a TAB counts one column here
        {L"ab　#(1)(1)", 4},                             // the ideographic space is wide
        {L"xyz#tail(1)(1)end", 3},                       // text before and after the code goes
    };
    for (const IndentCase& c : cases) {
        const MakeResult result = MakeTable(c.line);
        const std::wstring pad(static_cast<size_t>(c.indent), L' ');
        EXPECT_EQ(pad + L"+-+\r\n" + pad + L"| |\r\n" + pad + L"+-+", result.table) << c.line;
        EXPECT_TRUE(result.boxes.empty()) << c.line;
    }
}

struct ErrorCase {
    const wchar_t* line;
    const std::wstring* message;
};

TEST(TableMakerTest, EachErrorShowsItsMessageAndBuildsNothing)
{
    const ErrorCase cases[] = {
        {L"", &kNoCodeExample},
        {L"(2, 3)(4)\r\n", &kNoCodeExample},
        {L"#(2 , 3)(4)", &kSyntaxError},  // a blank before the comma
        {L"#(0)(4)", &kSyntaxError},      // a width of 0
        {L"#(,2)(4)", &kSyntaxError},     // a comma right after "("
        {L"#(2;3)(4)", &kSyntaxError},
        {L"#(2)(4", &kSyntaxError},      // ends in a number at the end of the document
        {L"#(2)(4 ", &kSyntaxError},     // ends after a blank
        {L"#(2)(4,  ", &kSyntaxError},   // ends after blanks
        {L"#(2)(4\r\n", &kSyntaxError},  // the line end follows the number
        {L"#(2)(-1)", &kSyntaxError},
        {L"#(2)", &kNoCode},  // only one list
        {L"#(2)\r\n", &kNoCode},
        {L"#(2)(", &kNoCode},  // a second "(" at the end of the text
        {L"#", &kNoCode},      // no "(" after "#"
        {L"# 2, 3", &kNoCode},
        {L"#(78)(1)", &kTooWide},    // total width 80: 0 + 80 + 1 > 80
        {L"  #(76)(1)", &kTooWide},  // the indent counts
        {L"#(2147483647)(1)", &kTooWide},
        {L"#(99999999999999999999)(1)", &kTooWide},  // too large for 32 bits
        {L"#(1)(998, 1)", &kTooHigh},                // total height 1 + 999 + 2 = 1002
        {L"#(1)(999)", &kTooHigh},                   // total height 1001
        {L"#(1)(2147483647, 2147483647)", &kTooHigh},
    };
    for (const ErrorCase& c : cases) {
        const MakeResult result = MakeTable(c.line);
        EXPECT_EQ(L"", result.table) << c.line;
        ASSERT_EQ(1u, result.boxes.size()) << c.line;
        EXPECT_EQ(*c.message, result.boxes[0].text) << c.line;
        EXPECT_EQ(L"タルベルエディタ", result.boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), result.boxes[0].type);
    }
}

TEST(TableMakerTest, ParseReportsSyntaxErrorsOnly)
{
    RecordingSystemCalls calls;
    CTableMaker maker;
    EXPECT_EQ(0, maker.Parse(L"#(2)"));  // empty lists are the caller's check
    EXPECT_TRUE(maker.rowHeights.empty());
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(-1, maker.Parse(L"abc"));
    EXPECT_EQ(-1, maker.Parse(L"#(2 ,3)(1)"));
    EXPECT_EQ(0, maker.indent);  // the "#" was found before the error
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(kNoCodeExample, calls.boxes[0].text);
    EXPECT_EQ(kSyntaxError, calls.boxes[1].text);
}

TEST(TableMakerTest, AListMayEndRightAfterAComma)
{
    const MakeResult result = MakeTable(L"#(2)(1,");
    EXPECT_TRUE(result.boxes.empty());
    EXPECT_EQ(L"+--+\r\n|  |\r\n+--+", result.table);
}

TEST(TableMakerTest, BlanksAfterTheOpeningAndAfterACommaAreAccepted)
{
    CTableMaker maker;
    ASSERT_EQ(0, maker.Parse(L"#(  2,\t3,　4) (1)\r\n"));
    EXPECT_EQ((std::vector<int32_t>{2, 3, 4}), maker.columnWidths);
    EXPECT_EQ(std::vector<int32_t>{1}, maker.rowHeights);
}

TEST(TableMakerTest, WidthAndHeightLimits)
{
    // Width 77: total width 79 fits in 80 columns.
    const MakeResult wide = MakeTable(L"#(77)(1)");
    EXPECT_TRUE(wide.boxes.empty());
    EXPECT_EQ(L"+" + std::wstring(77, L'-') + L"+", wide.table.substr(0, 79));

    // Heights with total height 1 + 998 + 1 = 1000 build a table of 1000 lines.
    const MakeResult high = MakeTable(L"#(1)(998)");
    EXPECT_TRUE(high.boxes.empty());
    EXPECT_EQ(L"+-+\r\n" + Repeat(L"| |\r\n", 998) + L"+-+", high.table);
}

TEST(TableMakerTest, ABuildHasTheSizeOfItsTotals)
{
    CTableMaker maker;
    ASSERT_EQ(0, maker.Parse(L"   #(1, 4, 2)(3, 1, 2)"));
    const std::wstring table = maker.Build();
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = table.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
        lines.push_back(table.substr(start, end - start));
    }
    lines.push_back(table.substr(start));
    EXPECT_EQ(maker.TotalHeight(), static_cast<int64_t>(lines.size()));
    for (const std::wstring& line : lines) {
        EXPECT_EQ(3 + maker.TotalWidth(), static_cast<int64_t>(line.size())) << line;
        EXPECT_EQ(L"   ", line.substr(0, 3));
    }
}

}  // namespace
