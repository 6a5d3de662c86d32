#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingSystemCalls.h"
#include "tests/view/TextTestPane.h"

// The text part's replacement of a range, as a replace-all makes it for each changed line:
// a deletion and an insertion left in the open undo group, the caret behind the text.
namespace {

struct RangeCase {
    const char* name;
    std::wstring text;
    int x1, y1, x2, y2;
    const wchar_t* replacement;
    std::wstring expected;
    int caretIndex;
    int caretLine;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

const RangeCase kRangeCases[] = {
    {"WithinALine", L"abcd\r\nx", 1, 0, 3, 0, L"XYZ", L"aXYZd\r\nx", 4, 0},
    {"ShorterText", L"abcd", 0, 0, 3, 0, L"Z", L"Zd", 1, 0},
    {"ByNothing", L"abcd", 1, 0, 2, 0, L"", L"acd", 1, 0},
    {"OverALineEnd", L"ab\r\ncd\r\n", 1, 0, 1, 1, L"-", L"a-d\r\n", 2, 0},
    {"MakingLines", L"abc\ndef", 1, 0, 2, 0, L"x\r\ny\nz", L"ax\r\ny\nzc\ndef", 1, 2},
    {"OverLinesMakingLines", L"ab\r\ncd\r\nef", 1, 0, 1, 2, L"1\n2", L"a1\n2f", 1, 1},
    {"WrappedLine", L"aaaaaaaaaaaaaaaaaaaa\r\nb", 2, 0, 4, 0, L"xxxxxxxxxxxxxxxx",
     L"aaxxxxxxxxxxxxxxxxaaaaaaaaaaaaaaaa\r\nb", 18, 0},
};

class ReplaceRangeTest : public testing::TestWithParam<RangeCase> {
protected:
    RecordingSystemCalls calls;
};

TEST_P(ReplaceRangeTest, ChangesTheTextAsOneOpenUndoStep)
{
    const RangeCase& c = GetParam();
    TextTestPane pane(c.text, 10);
    const std::vector<EolKind> kindsBefore = pane.t.Kinds();
    pane.CaretAt(c.x1, c.y1);
    pane.part.ReplaceRange(c.x1, c.y1, c.x2, c.y2, c.replacement);

    EXPECT_EQ(pane.t.Text(), c.expected);
    EXPECT_EQ(pane.caret.index, c.caretIndex);
    EXPECT_EQ(pane.caret.line, c.caretLine);
    EXPECT_EQ(*pane.view.currentLine, pane.t.Line(c.caretLine));
    EXPECT_EQ(pane.t.SumRows(), pane.t.doc->rowsTotal);
    EXPECT_EQ(pane.t.CountLines(), pane.t.doc->linesTotal);
    EXPECT_EQ(static_cast<size_t>(pane.t.doc->linesTotal), pane.t.doc->lineStates.size());
    const auto& records = pane.t.doc->undoList.records;
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().endOfGroup, 0u) << "the replace-all closes the group";
    EXPECT_TRUE(pane.placer.ensured.empty()) << "the view is not scrolled for each line";
    // Every line laid out again has the rows a fresh layout gives it.
    const std::vector<std::wstring> lines = pane.t.LineTexts();
    for (size_t y = 0; y < lines.size(); ++y) {
        TextTestPane fresh(lines[y], 10);
        EXPECT_EQ(pane.t.Line(static_cast<int>(y))->rowCount, fresh.t.Line(0)->rowCount) << y;
    }

    const std::vector<EolKind> kindsAfter = pane.t.Kinds();
    EXPECT_EQ(pane.t.Undo(), 1);
    EXPECT_EQ(pane.t.Undo(), 0);
    EXPECT_EQ(pane.t.Text(), c.text);
    EXPECT_EQ(pane.t.Kinds(), kindsBefore);
    EXPECT_EQ(pane.t.Redo(), 1);
    EXPECT_EQ(pane.t.Text(), c.expected);
    EXPECT_EQ(pane.t.Kinds(), kindsAfter);
    EXPECT_TRUE(calls.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Ranges, ReplaceRangeTest, testing::ValuesIn(kRangeCases),
                         [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

}  // namespace
