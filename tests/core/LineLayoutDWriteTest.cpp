#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/CDelete.h"
#include "core/CInsert.h"
#include "core/CReplace.h"
#include "core/CTextMeasure.h"
#include "core/LineLayout.h"
#include "tests/core/LayoutTestDoc.h"

namespace {

// Measures like a monospaced font of 8 units per narrow character: a wide character or a
// surrogate pair 16, '.' 4, U+200B 0; a base with its selectors is one cluster, and so is CR LF.
class FakeMeasure : public CTextMeasure {
public:
    bool Layout(const wchar_t* text, uint32_t length, float) override
    {
        text_.assign(text, length);
        ++layouts;
        longest = std::max(longest, length);
        return true;
    }
    bool HitTestTextPosition(uint32_t position, bool, float*, ClusterHit* hit) override
    {
        if (position >= text_.size()) {
            ++readsPastTheEnd;
            return false;
        }
        const wchar_t u = text_[position];
        uint32_t length = 1;
        float width = u == L'.' ? 4.0f : u == 0x200B ? 0.0f : (u >= 0x3000 ? 16.0f : 8.0f);
        if (u >= 0xD800 && u <= 0xDBFF && position + 1 < text_.size()) {
            length = 2;
            width = 16.0f;
        }
        if (u == L'\r' && position + 1 < text_.size() && text_[position + 1] == L'\n') {
            length = 2;
        }
        while (position + length < text_.size() && text_[position + length] >= 0xFE00 &&
               text_[position + length] <= 0xFE0F) {
            ++length;
        }
        hit->position = position;
        hit->length = length;
        hit->width = width;
        return true;
    }
    bool HitTestPoint(float, float, PointHit*) override { return false; }
    bool HitTestTextRange(uint32_t, uint32_t, std::vector<ClusterHit>*) override { return false; }

    int layouts = 0;
    uint32_t longest = 0;
    int readsPastTheEnd = 0;

private:
    std::wstring text_;
};

std::string Starts(const CDocLine* line)
{
    std::string text;
    for (const CRowInfo& info : line->rows) {
        text += '{';
        text += std::to_string(info.start);
        text += ',';
        text += std::to_string(info.columns);
        text += '}';
    }
    return text;
}

}  // namespace

TEST(LineLayoutDWriteTest, FirstLayoutRecordsRowFencePosts)
{
    const struct Case {
        const char* name;
        std::wstring text;
        bool kinsoku;
        std::string rows;
    } cases[] = {
        {"25 narrow characters", std::wstring(25, L'a'), false, "{0,0}{10,10}{20,10}{26,5}"},
        {"a full row leaves an empty row for the line end", std::wstring(10, L'a'), false, "{0,0}{10,10}{11,0}"},
        {"less than a character left: the line end gets a row", L"aaaaaaaaa.", false, "{0,0}{10,9}{11,0}"},
        {"a wide character that does not fit", L"abcdefghiあ", false, "{0,0}{9,9}{11,2}"},
        {"a TAB past the wrap closes the row at its tab stop", L"abcdefgh\tXY", false, "{0,0}{9,12}{12,2}"},
        {"a base and its selector measure as one cluster", L"abcdefgh\u845B\uFE0Fz", false, "{0,0}{10,10}{12,1}"},
        {"kinsoku with the full stop", L"あいうえお。", true, "{0,0}{4,8}{7,4}"},
        {"kinsoku with the opening parenthesis", L"abcdefgh（X", true, "{0,0}{8,8}{11,3}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutTestDoc test(10, c.kinsoku ? L"（" : nullptr, c.kinsoku ? L"。" : nullptr);
        test.Load(c.text + L"\nnext");
        FakeMeasure measure;
        CDocLine* line = test.Line(0);
        if (c.kinsoku) {
            LayoutLineDWriteKinsoku(test.doc->layoutRef, line, 10, measure);
        } else {
            LayoutLineDWrite(test.doc->layoutRef, line, 10, measure);
        }
        EXPECT_EQ(c.rows, Starts(line));
        EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);
        EXPECT_EQ(0, measure.readsPastTheEnd);
    }
}

TEST(LineLayoutDWriteTest, ALongLineIsMeasuredInLayoutsOfAtMostTenThousandUnits)
{
    LayoutTestDoc test(10);
    test.Load(std::wstring(25000, L'a'));
    FakeMeasure measure;
    LayoutLineDWrite(test.doc->layoutRef, test.Line(0), 10, measure);
    EXPECT_EQ(2501, test.Line(0)->rowCount);
    EXPECT_EQ(25000, test.Line(0)->rows[2500].start);
    EXPECT_LE(measure.longest, 10000u);
    EXPECT_LT(measure.layouts, 2501);  // one layout serves many rows
    EXPECT_EQ(0, measure.readsPastTheEnd);
}

TEST(LineLayoutDWriteTest, ARunOfZeroWidthClustersRenewsTheLayout)
{
    LayoutTestDoc test(10);
    test.Load(std::wstring(15000, static_cast<wchar_t>(0x200B)) + L"abc");
    FakeMeasure measure;
    LayoutLineDWrite(test.doc->layoutRef, test.Line(0), 10, measure);
    EXPECT_EQ("{0,0}{15004,3}", Starts(test.Line(0)));
    EXPECT_EQ(0, measure.readsPastTheEnd);
    EXPECT_GE(measure.layouts, 2);
}

TEST(LineLayoutDWriteTest, RelayoutSplitsLinesAndLeavesTheLineEndOnTheLastRow)
{
    LayoutTestDoc test(10);
    test.Load(L"xy\nlast");
    FakeMeasure measure;
    CReplace command;
    command.text = BasicString<wchar_t>(L"12\r\naaaaaaaaa.");
    command.SetRange(1, 0, 1, 0);
    CDocLine* line = test.Line(0);
    test.window.current = line;
    command.Execute(line, UNDO_INSERT);
    RelayoutLineDWrite(test.doc->layoutRef, command, line, &test.window, measure);
    EXPECT_EQ((std::vector<std::wstring>{L"x12\r\n", L"aaaaaaaaa.y\n", L"last"}), test.LineTexts());
    EXPECT_EQ(1, command.y2);
    EXPECT_EQ(10, command.x2);
    EXPECT_EQ("{0,0}{10,9}{12,1}", Starts(test.Line(1)));
    EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);
    EXPECT_EQ(test.Line(0), test.window.current);

    // Without the y, the line end stays on the last row in the relayout.
    CReplace erase;
    erase.text = BasicString<wchar_t>(L"");
    erase.SetRange(10, 1, 10, 1);
    CDocLine* second = test.Line(1);
    second->text.Delete(10, 1);
    RelayoutLineDWrite(test.doc->layoutRef, erase, second, &test.window, measure);
    EXPECT_EQ("{0,0}{11,9}", Starts(second));
    EXPECT_EQ(test.SumRows(), test.doc->rowsTotal);
}

namespace {

std::vector<int> RowStarts(const CDocLine& line)
{
    std::vector<int> starts;
    for (const CRowInfo& info : line.rows) {
        starts.push_back(info.start);
    }
    return starts;
}

// A line's rows are those of a fresh layout of a copy of it: of a fresh relayout, or of a
// fresh first layout, which gives the end of the line a row of its own when less than one
// character width is left (a line split off at an inserted line break is laid out so).
void ExpectFreshLayout(CDocLine* line, LayoutTestDoc& scratch, FakeMeasure& measure)
{
    CDocLine relaid{BasicString<wchar_t>(line->text)};
    relaid.eolKind = line->eolKind;
    relaid.eolLength = line->eolLength;
    CInsert nothing;
    RelayoutLineDWrite(scratch.doc->layoutRef, nothing, &relaid, nullptr, measure);
    CDocLine first{BasicString<wchar_t>(line->text)};
    first.eolKind = line->eolKind;
    first.eolLength = line->eolLength;
    LayoutLineDWriteKinsoku(scratch.doc->layoutRef, &first, 10, measure);
    const std::vector<int> starts = RowStarts(*line);
    ASSERT_TRUE(starts == RowStarts(relaid) || starts == RowStarts(first))
        << testing::PrintToString(starts) << " is neither " << testing::PrintToString(RowStarts(relaid)) << " nor "
        << testing::PrintToString(RowStarts(first));
}

}  // namespace

TEST(LineLayoutDWriteTest, RandomEditsKeepEveryLinesRowsAsAFreshLayoutMakesThem)
{
    const std::vector<std::wstring> pieces = {L"a",  L".",    L"あ",         L"。",     L"（",     L"\t", L"\r",
                                              L"\n", L"\r\n", L"\U0001F600", L"\uFE0F", L"\u200B", L"xyz"};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto below = [&](int n) { return n <= 1 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
        LayoutTestDoc test(10, L"（", L"。");
        LayoutTestDoc scratch(10, L"（", L"。");
        FakeMeasure measure;
        std::wstring model = L"あいうえお。かきくけこ\r\nabc\tdef（ghi\nlast";
        test.Load(model);
        for (CDocLine* line = test.doc->lines.head; line->next; line = line->next) {
            LayoutLineDWriteKinsoku(test.doc->layoutRef, line, 10, measure);
        }
        for (int step = 0; step < 60; ++step) {
            const int y = below(test.doc->linesTotal);
            const int x = below(test.Line(y)->VisibleLength() + 1);
            size_t offset = static_cast<size_t>(x);
            for (int k = 0; k < y; ++k) {
                offset += test.Line(k)->text.Length();
            }
            CDocLine* line = test.Line(y);
            if (below(2) == 0) {
                std::wstring text;
                for (int n = below(8); n > 0; --n) {
                    text += pieces[static_cast<size_t>(below(static_cast<int>(pieces.size())))];
                }
                CReplace command;
                command.text = BasicString<wchar_t>(text.c_str(), text.c_str() + text.size());
                command.SetRange(x, y, x, y);
                command.Execute(line, UNDO_INSERT);
                RelayoutLineDWrite(test.doc->layoutRef, command, line, nullptr, measure);
                model.insert(offset, text);
            } else {
                const int count = std::min(below(6), line->VisibleLength() - x);
                CDelete command;
                command.SetRange(x, y, x + count, y);
                command.Execute(line, UNDO_DELETE);
                if (below(3) == 0 && line->next->next) {
                    // Delete the line break as well, joining the next line.
                    CDelete lineBreak;
                    lineBreak.SetRange(x, y, 0, y + 1);
                    lineBreak.Execute(line, UNDO_DELETE);
                    JoinNextLine(test.doc->layoutRef, line, nullptr);
                    model.erase(offset, static_cast<size_t>(count) + lineBreak.text.Length());
                } else {
                    model.erase(offset, static_cast<size_t>(count));
                }
                RelayoutLineDWrite(test.doc->layoutRef, command, line, nullptr, measure);
            }
            ASSERT_EQ(model, test.Text()) << "step " << step;
            ASSERT_EQ(test.CountLines(), test.doc->linesTotal);
            ASSERT_EQ(test.SumRows(), test.doc->rowsTotal);
            for (CDocLine* each = test.doc->lines.head; each->next; each = each->next) {
                ExpectFreshLayout(each, scratch, measure);
                ASSERT_FALSE(HasFatalFailure()) << "step " << step;
            }
        }
        EXPECT_EQ(0, measure.readsPastTheEnd);
    }
}
