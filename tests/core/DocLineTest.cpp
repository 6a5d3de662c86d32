#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CharClass.h"
#include "tests/support/RecordingSystemCalls.h"

// Units used in the texts below; kept apart because a hex escape swallows following hex digits.
#define EMOJI L"\xD83D\xDE00"  // U+1F600
#define VS16 L"\xFE0F"         // variation selector 16
#define IVS0 L"\xDB40\xDD00"   // U+E0100
#define IVS1 L"\xDB40\xDD01"   // U+E0101

namespace {

std::unique_ptr<CDocLine> MakeLine(const std::wstring& text, int eolLength = 0)
{
    auto line = std::make_unique<CDocLine>(BasicString<wchar_t>(text.data(), text.data() + text.size()));
    line->eolLength = eolLength;
    return line;
}

bool SplitsSurrogatePair(const std::wstring& text, size_t boundary)
{
    return boundary > 0 && boundary < text.size() && text[boundary - 1] >= 0xD800 && text[boundary - 1] <= 0xDBFF &&
           text[boundary] >= 0xDC00 && text[boundary] <= 0xDFFF;
}

std::vector<int> ForwardBoundaries(const CDocLine& line, int (CDocLine::*step)(int) const)
{
    std::vector<int> boundaries{0};
    for (int pos = 0; pos < static_cast<int>(line.text.Length());) {
        const int units = (line.*step)(pos);
        if (units <= 0) {
            ADD_FAILURE() << "no progress at " << pos;
            break;
        }
        pos += units;
        boundaries.push_back(pos);
    }
    return boundaries;
}

std::vector<int> BackwardBoundaries(const CDocLine& line)
{
    std::vector<int> boundaries;
    int pos = static_cast<int>(line.text.Length());
    while (pos > 0) {
        boundaries.insert(boundaries.begin(), pos);
        const int units = line.GetPrevCharLen(pos);
        if (units <= 0) {
            ADD_FAILURE() << "no progress at " << pos;
            break;
        }
        pos -= units;
    }
    boundaries.insert(boundaries.begin(), pos);
    return boundaries;
}

}  // namespace

// Stepping forward and backward must meet on the same character boundaries, and no
// boundary may fall between the halves of a surrogate pair.
TEST(DocLineTest, SteppingForwardAndBackwardAgreeOnCharacters)
{
    const struct Case {
        const char* name;
        std::wstring text;
        std::vector<int> boundaries;
    } cases[] = {
        {"plain units", L"abc", {0, 1, 2, 3}},
        {"pair with both selectors", EMOJI VS16 IVS0, {0, 5}},
        {"unit with both selectors", L"a" VS16 IVS1 L"b", {0, 4, 5}},
        {"pair then unit", EMOJI L"x", {0, 2, 3}},
        {"orphan selector pair at the start", IVS0 L"a", {0, 2, 3}},
        {"orphan selector pair after a full character", L"a" IVS0 IVS1, {0, 3, 5}},
        {"orphan selector pair after both selectors", L"a" VS16 IVS0 IVS1, {0, 4, 6}},
        {"orphan selector pair after a surrogate pair", EMOJI IVS0 IVS1, {0, 4, 6}},
        {"orphan selector pair then selector", IVS0 VS16, {0, 2, 3}},
        {"selector pair then a lone selector", L"a" IVS0 VS16, {0, 3, 4}},
        {"orphan selector at the start", VS16 L"a", {0, 1, 2}},
        {"lone high surrogate",
         L"\xD800"
         L"a",
         {0, 1, 2}},
        {"lone low surrogate",
         L"\xDC00"
         L"a",
         {0, 1, 2}},
        {"lone high surrogate with selector pair", L"\xD800" IVS0, {0, 3}},
        {"high surrogate before a pair", L"\xD800\xD800\xDC00", {0, 1, 3}},
        {"CR LF counts as two", L"a\r\n", {0, 1, 2, 3}},
        {"empty", L"", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = MakeLine(c.text);
        EXPECT_EQ(c.boundaries, ForwardBoundaries(*line, &CDocLine::GetCharLen));
        EXPECT_EQ(c.boundaries, BackwardBoundaries(*line));
        for (const int boundary : c.boundaries) {
            EXPECT_FALSE(SplitsSurrogatePair(c.text, static_cast<size_t>(boundary))) << "boundary " << boundary;
        }
    }
}

TEST(DocLineTest, SingleSteps)
{
    const struct Case {
        const char* name;
        std::wstring text;
        int pos;
        int charLen;
        int charLenEx;
        int prevCharLen;
    } cases[] = {
        {"pair with both selectors", EMOJI VS16 IVS0, 0, 5, 5, 0},
        {"back over unit and both selectors", L"a" VS16 IVS1, 4, 0, 0, 4},
        {"back over pair and both selectors", EMOJI VS16 IVS1, 5, 0, 0, 5},
        {"CR LF", L"ab\r\n", 2, 1, 2, 1},
        {"LF of CR LF", L"ab\r\n", 3, 1, 1, 1},
        {"single CR", L"ab\r", 2, 1, 1, 1},
        {"single LF", L"ab\n", 2, 1, 1, 1},
        {"CR without LF before text", L"\rx", 0, 1, 1, 0},
        {"last unit", L"abc", 2, 1, 1, 1},
        {"end of the text", L"abc", 3, 0, 0, 1},
        {"end of an empty text", L"", 0, 0, 0, 0},
        {"pair at the end", L"a" EMOJI, 1, 2, 2, 1},
        {"high surrogate as last unit", L"a\xD83D", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = MakeLine(c.text);
        EXPECT_EQ(c.charLen, line->GetCharLen(c.pos));
        EXPECT_EQ(c.charLenEx, line->GetCharLenEx(c.pos));
        EXPECT_EQ(c.prevCharLen, line->GetPrevCharLen(c.pos));
    }
}

TEST(DocLineTest, CharacterWidthsOnTheColumnGrid)
{
    const struct Case {
        const char* name;
        std::wstring text;
        int eolLength;
        int pos;
        int tabSize;
        int column;
        int width;
    } cases[] = {
        {"tab at column 5, size 4", L"\t", 0, 0, 4, 5, 3},
        {"tab at a stop", L"\t", 0, 0, 4, 8, 4},
        {"tab at column 0, size 8", L"\t", 0, 0, 8, 0, 8},
        {"tab before a stop", L"\t", 0, 0, 8, 7, 1},
        {"tab with size 1", L"\t", 0, 0, 1, 3, 1},
        {"ideographic space", L"\x3000", 0, 0, 4, 0, 2},
        {"hiragana", L"あ", 0, 0, 4, 0, 2},
        {"kanji", L"漢", 0, 0, 4, 0, 2},
        {"ascii", L"a", 0, 0, 4, 0, 1},
        {"half-width katakana", L"\xFF71", 0, 0, 4, 0, 1},
        {"surrogate pair", L"\xD842\xDFB7", 0, 0, 4, 0, 2},
        {"surrogate pair before CR LF", L"\xD842\xDFB7\r\n", 2, 0, 4, 0, 2},
        {"variation selector", VS16, 0, 0, 4, 0, 1},
        {"CR", L"a\r\n", 2, 1, 4, 1, 1},
        {"terminating NUL", L"a", 0, 1, 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = MakeLine(c.text, c.eolLength);
        EXPECT_EQ(c.width, line->GetCharWidth(c.pos, c.tabSize, c.column));
    }
}

// A high surrogate whose partner would lie beyond the visible text is measured as a unit.
TEST(DocLineTest, HighSurrogateAtTheEndOfTheVisibleTextIsMeasuredAlone)
{
    const int alone = IsWideChar(L'\xD842') ? 2 : 1;
    EXPECT_EQ(alone, MakeLine(L"\xD842\r\n", 2)->GetCharWidth(0, 4, 0));
    EXPECT_EQ(alone, MakeLine(L"\xD842", 0)->GetCharWidth(0, 4, 0));
    // Only the visible text counts: a partner inside the end of line is not looked at.
    EXPECT_EQ(alone, MakeLine(L"\xD842\xDFB7", 1)->GetCharWidth(0, 4, 0));
}

TEST(DocLineTest, ReadsOutsideTheTextAreRefused)
{
    const struct Case {
        const char* name;
        std::function<void(const CDocLine&)> read;
    } cases[] = {
        {"step beyond the end", [](const CDocLine& l) { l.GetCharLen(4); }},
        {"step at a negative index", [](const CDocLine& l) { l.GetCharLen(-1); }},
        {"step with CR LF beyond the end", [](const CDocLine& l) { l.GetCharLenEx(4); }},
        {"step back beyond the end", [](const CDocLine& l) { l.GetPrevCharLen(4); }},
        {"width beyond the end", [](const CDocLine& l) { l.GetCharWidth(4, 4, 0); }},
        {"width at a negative index", [](const CDocLine& l) { l.GetCharWidth(-2, 4, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSystemCalls calls;
        const auto line = MakeLine(L"abc");
        EXPECT_THROW(c.read(*line), std::out_of_range);
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(L"引数が許容範囲外です=8103", calls.boxes[0].text);
        EXPECT_EQ(L"エラー", calls.boxes[0].caption);
    }
}

TEST(DocLineTest, RowRecordsAreReadWithinTheirCount)
{
    const auto line = MakeLine(L"abcdefg\r\n", 2);
    line->rowCount = 2;
    line->rows = {{0, 0, 0.0f}, {4, 4, 32.5f}, {8, 3, 24.0f}};
    RecordingSystemCalls calls;
    EXPECT_EQ(0, line->GetRowStart(0));
    EXPECT_EQ(4, line->GetRowStart(1));
    EXPECT_EQ(4, line->GetRowColumns(1));
    EXPECT_FLOAT_EQ(32.5f, line->GetRowWidth(1));
    EXPECT_EQ(8, line->GetRowStart(2));
    EXPECT_EQ(3, line->GetRowColumns(2));
    EXPECT_FLOAT_EQ(24.0f, line->GetRowWidth(2));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST(DocLineTest, RowRecordFaultsAreReportedAndTheOperationGoesOn)
{
    const struct Case {
        const char* name;
        std::vector<CRowInfo> rows;
        int index;
        std::function<float(const CDocLine&, int)> read;
        const wchar_t* message;
        float value;
    } cases[] = {
        {"start past the records",
         {{0, 0, 0.0f}, {4, 3, 24.0f}},
         2,
         [](const CDocLine& l, int r) { return static_cast<float>(l.GetRowStart(r)); },
         L"ＰＧエラー：CDocLine::始点位置を求めるが異常=2501",
         4.0f},
        {"columns past the records",
         {{0, 0, 0.0f}, {4, 3, 24.0f}},
         5,
         [](const CDocLine& l, int r) { return static_cast<float>(l.GetRowColumns(r)); },
         L"ＰＧエラー：CDocLine::文字数を求めるが異常=2502",
         3.0f},
        {"width past the records",
         {{0, 0, 0.0f}, {4, 3, 24.0f}},
         2,
         [](const CDocLine& l, int r) { return l.GetRowWidth(r); },
         L"ＰＧエラー：CDocLine::文字幅を求めるが異常=2503",
         24.0f},
        {"negative index",
         {{0, 0, 0.0f}, {4, 3, 24.0f}},
         -1,
         [](const CDocLine& l, int r) { return static_cast<float>(l.GetRowStart(r)); },
         L"ＰＧエラー：CDocLine::始点位置を求めるが異常=2501",
         4.0f},
        {"no records",
         {},
         0,
         [](const CDocLine& l, int r) { return l.GetRowWidth(r); },
         L"ＰＧエラー：CDocLine::文字幅を求めるが異常=2503",
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSystemCalls calls;
        const auto line = MakeLine(L"abc\r\n", 2);
        line->rows = c.rows;
        EXPECT_FLOAT_EQ(c.value, c.read(*line, c.index));
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(c.message, calls.boxes[0].text);
        EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
    }
}

TEST(DocLineTest, NewLineTakesOverItsTextAndStartsUnset)
{
    BasicString<wchar_t> source(L"abc\r\n");
    source.Reserve(40);
    const CDocLine line(std::move(source));
    EXPECT_EQ(L"abc\r\n", std::wstring(line.text.c_str(), line.text.Length()));
    EXPECT_EQ(48u, line.text.Capacity());  // 6 doubled three times
    EXPECT_EQ(0u, source.Length());
    EXPECT_EQ(L'\0', source[0]);
    EXPECT_EQ(EOL_UNSET, line.eolKind);
    EXPECT_EQ(1, line.eolLength);
    EXPECT_EQ(1, line.rowCount);
    EXPECT_TRUE(line.rows.empty());
    EXPECT_EQ(nullptr, line.next);
    EXPECT_EQ(nullptr, line.prev);
}

TEST(DocLineTest, VisibleLengthLeavesOutTheEndOfLine)
{
    const struct Case {
        std::wstring text;
        int eolLength;
        int visible;
    } cases[] = {
        {L"abc\r\n", 2, 3}, {L"abc\n", 1, 3}, {L"abc", 0, 3}, {L"", 1, 0},  // the sentinel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.visible, MakeLine(c.text, c.eolLength)->VisibleLength());
    }
}

namespace {

struct Item : CListItem<Item> {
    Item(int id, int* deleted) : id(id), deleted(deleted) {}
    ~Item() { ++*deleted; }
    int id;
    int* deleted;
};

std::vector<int> Forward(const CList<Item>& list)
{
    std::vector<int> ids;
    for (const Item* item = list.head; item; item = item->next) {
        ids.push_back(item->id);
    }
    return ids;
}

std::vector<int> Backward(const CList<Item>& list)
{
    std::vector<int> ids;
    for (const Item* item = list.tail; item; item = item->prev) {
        ids.insert(ids.begin(), item->id);
    }
    return ids;
}

}  // namespace

TEST(DocLineTest, ListLinksItemsBothWaysAndDeletesThem)
{
    int deleted = 0;
    {
        CList<Item> list;
        Item* first = new Item(1, &deleted);
        Item* last = new Item(3, &deleted);
        list.Append(first);
        list.Append(last);
        list.InsertAfter(first, new Item(2, &deleted));
        list.InsertAfter(last, new Item(4, &deleted));
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Forward(list));
        EXPECT_EQ(Forward(list), Backward(list));

        const std::unique_ptr<Item> unlinkedFirst(list.head);
        list.Unlink(list.head);
        const std::unique_ptr<Item> unlinkedLast(list.tail);
        list.Unlink(list.tail);
        EXPECT_EQ((std::vector<int>{2, 3}), Forward(list));
        EXPECT_EQ(Forward(list), Backward(list));
        EXPECT_EQ(nullptr, unlinkedFirst->next);

        Item* middle = list.head;
        list.Unlink(middle);
        delete middle;
        EXPECT_EQ((std::vector<int>{3}), Forward(list));
        EXPECT_EQ(list.head, list.tail);
        EXPECT_EQ(1, deleted);
    }
    EXPECT_EQ(4, deleted);
}

TEST(DocLineTest, DocumentListDeletesLinesWithTheirSentinel)
{
    CList<CDocLine> lines;
    lines.Append(new CDocLine(BasicString<wchar_t>(L"first\r\n")));
    lines.Append(new CDocLine(BasicString<wchar_t>()));
    lines.InsertAfter(lines.head, new CDocLine(BasicString<wchar_t>(L"last")));
    EXPECT_EQ(L"last", std::wstring(lines.tail->prev->text.c_str()));
    lines.DeleteAll();
    EXPECT_EQ(nullptr, lines.head);
    EXPECT_EQ(nullptr, lines.tail);
    EXPECT_EQ(nullptr, lines.current);
}
