#include <gtest/gtest.h>

#include <string>

#include "core/CSearchEngine.h"
#include "tests/core/SearchTestPane.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

const wchar_t kInvalidPattern[] = L"情報：検索文字列が不正です";

struct SearchTest : testing::Test {
    // An engine over pane with the pattern and options as the drivers set them.
    CSearchEngine Engine(SearchTestPane& pane, const wchar_t* pattern, int wholeWord = 0, int matchCase = 1,
                         int backward = 0, int useEscapes = 0)
    {
        CSearchEngine engine;
        engine.pane = &pane;
        engine.SetPattern(pattern);
        engine.wholeWord = wholeWord;
        engine.matchCase = matchCase;
        engine.backward = backward;
        engine.useEscapes = useEscapes;
        if (useEscapes != 0) {
            engine.Unescape(0);
        }
        return engine;
    }

    static std::pair<CSearchPos, CSearchPos> Selected(SearchTestPane& pane)
    {
        const CSelection& selection = pane.Document().selection;
        return {{selection.first.column, selection.first.line}, {selection.second.column, selection.second.line}};
    }

    RecordingSystemCalls calls;
};

struct FindCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* pattern;
    int wholeWord;
    int matchCase;
    int useEscapes;
    int found;  // expected result
    CSearchPos start;
    CSearchPos end;
};

const FindCase kForwardCases[] = {
    {"WholeWordAfterPrefix", L"xabc abc", L"abc", 1, 1, 0, 1, {5, 0}, {8, 0}},
    {"WholeWordInBrackets", L"(abc)", L"abc", 1, 1, 0, 1, {1, 0}, {4, 0}},
    {"WholeWordNotBeforeUnderscore", L"abc_d", L"abc", 1, 1, 0, 0, {}, {}},
    {"WithoutWholeWordInsideWord", L"xabc abc", L"abc", 0, 1, 0, 1, {1, 0}, {4, 0}},
    {"WholeWordKanjiAmongKanji", L"漢字語", L"字", 1, 1, 0, 0, {}, {}},
    {"WholeWordKanjiBeforeHiragana", L"漢字です", L"です", 1, 1, 0, 1, {2, 0}, {4, 0}},
    {"WholeWordOnLaterLine", L"abcd\r\nab abc", L"abc", 1, 1, 0, 1, {3, 1}, {6, 1}},
    {"CaseFolded", L"xx aBc", L"ABC", 0, 0, 0, 1, {3, 0}, {6, 0}},
    {"CaseKept", L"xx aBc", L"ABC", 0, 1, 0, 0, {}, {}},
    {"EscapesMatchCrLf", L"xa\r\nb", L"a\\r\\nb", 0, 1, 1, 1, {1, 0}, {1, 1}},
    {"CrLfPatternNotOnLf", L"xa\nb", L"a\\r\\nb", 0, 1, 1, 0, {}, {}},
    {"LfPatternOnLf", L"xa\nb", L"a\\nb", 0, 1, 1, 1, {1, 0}, {1, 1}},
    {"LoneLfNotOnCrLf", L"xa\r\nb", L"a\\nb", 0, 1, 1, 0, {}, {}},
    {"CrPatternOnCr", L"a\rb", L"\\r", 0, 1, 1, 1, {1, 0}, {0, 1}},
    {"EndOfLineAcrossEmptyLines", L"a\r\n\r\nb", L"\\r\\n\\r\\nb", 0, 1, 1, 1, {1, 0}, {1, 2}},
    {"EndOfLineWithWholeWord", L"ab\r\ncd", L"b\\r\\nc", 1, 1, 1, 0, {}, {}},
    {"EscapesOff", L"a\\nb", L"a\\nb", 0, 1, 0, 1, {0, 0}, {4, 0}},
    {"NothingOnLastLineEnd", L"abc", L"c\\n", 0, 1, 1, 0, {}, {}},
};

class ForwardFind : public SearchTest, public testing::WithParamInterface<FindCase> {};

TEST_P(ForwardFind, FindsAndSelectsTheMatch)
{
    const FindCase& c = GetParam();
    SearchTestPane pane(c.text);
    CSearchEngine engine = Engine(pane, c.pattern, c.wholeWord, c.matchCase, 0, c.useEscapes);
    EXPECT_EQ(engine.Find(nullptr), c.found);
    if (c.found == 1) {
        const auto [first, second] = Selected(pane);
        EXPECT_EQ(first.column, c.start.column);
        EXPECT_EQ(first.line, c.start.line);
        EXPECT_EQ(second.column, c.end.column);
        EXPECT_EQ(second.line, c.end.line);
        EXPECT_EQ(pane.index, c.end.column);
        EXPECT_EQ(pane.line, c.end.line);
        EXPECT_EQ(pane.ensured, std::vector<int32_t>{10301});
    } else {
        EXPECT_EQ(pane.Document().selection.selecting, 0u);
        EXPECT_EQ(pane.index, 0);
    }
    EXPECT_TRUE(calls.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Literal, ForwardFind, testing::ValuesIn(kForwardCases),
                         [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST_F(SearchTest, BackwardFindWalksToTheStartAndStops)
{
    SearchTestPane pane(L"abc abc\r\nabc");
    pane.PlaceCaret(3, 1);
    CSearchEngine engine = Engine(pane, L"abc", 0, 1, 1);
    const int expected[][2] = {{0, 1}, {4, 0}, {0, 0}};
    for (const auto& start : expected) {
        ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
        const auto [first, second] = Selected(pane);
        EXPECT_EQ(first.column, start[0]);
        EXPECT_EQ(first.line, start[1]);
        EXPECT_EQ(second.column, start[0] + 3);
        EXPECT_EQ(pane.index, start[0]) << "the caret stands at the match's start";
        EXPECT_EQ(pane.line, start[1]);
    }
    EXPECT_EQ(engine.Find(nullptr), SEARCH_NOT_FOUND);
    EXPECT_EQ(pane.index, 0);
    EXPECT_EQ(pane.line, 0);
}

TEST_F(SearchTest, BackwardFindFromLineStartMatchesTheEndOfLineAbove)
{
    SearchTestPane pane(L"ab\ncd");
    pane.PlaceCaret(0, 1);
    CSearchEngine engine = Engine(pane, L"b\\n", 0, 1, 1, 1);
    ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    const auto [first, second] = Selected(pane);
    EXPECT_EQ(first.column, 1);
    EXPECT_EQ(first.line, 0);
    EXPECT_EQ(second.column, 0);
    EXPECT_EQ(second.line, 1);
}

TEST_F(SearchTest, BackwardFindAcrossCrLfWithCase)
{
    SearchTestPane pane(L"xA\r\nBy");
    pane.PlaceCaret(2, 1);
    CSearchEngine engine = Engine(pane, L"a\\r\\nb", 0, 0, 1, 1);
    ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    const auto [first, second] = Selected(pane);
    EXPECT_EQ(first.column, 1);
    EXPECT_EQ(first.line, 0);
    EXPECT_EQ(second.column, 1);
    EXPECT_EQ(second.line, 1);
}

TEST_F(SearchTest, BackwardFindAtDocumentStartFindsNothing)
{
    SearchTestPane pane(L"abc");
    CSearchEngine engine = Engine(pane, L"abc", 0, 1, 1);
    EXPECT_EQ(engine.Find(nullptr), SEARCH_NOT_FOUND);
}

TEST_F(SearchTest, ForwardFindAtAnOccurrenceFindsItAndThenTheNext)
{
    SearchTestPane pane(L"ab ab");
    CSearchEngine engine = Engine(pane, L"ab");
    ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    EXPECT_EQ(Selected(pane).first.column, 0);
    ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    EXPECT_EQ(Selected(pane).first.column, 3);
    EXPECT_EQ(engine.Find(nullptr), SEARCH_NOT_FOUND) << "the search does not wrap to the start";
}

TEST_F(SearchTest, FreeCursorBeyondTheLineStartsAtTheLineEnd)
{
    SearchTestPane pane(L"ab\r\nab");
    pane.index = -1;
    CSearchEngine engine = Engine(pane, L"ab");
    ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    EXPECT_EQ(Selected(pane).first.line, 1);
}

TEST_F(SearchTest, CaseFoldingLeavesThePatternFolded)
{
    SearchTestPane pane(L"aBc");
    CSearchEngine engine = Engine(pane, L"ABC", 0, 0);
    ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    EXPECT_STREQ(engine.pattern, L"abc");
}

TEST_F(SearchTest, EmptyPatternIsRefusedWithItsMessage)
{
    SearchTestPane pane(L"abc");
    CSearchEngine engine = Engine(pane, L"");
    EXPECT_EQ(engine.Find(nullptr), SEARCH_INVALID);
    EXPECT_EQ(engine.ReplaceNext(nullptr), SEARCH_INVALID);
    ASSERT_EQ(calls.boxes.size(), 2u);
    EXPECT_EQ(calls.boxes[0].text, kInvalidPattern);
    EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");
    EXPECT_EQ(calls.boxes[0].type, static_cast<UINT>(MB_OK));
}

TEST_F(SearchTest, PatternOf127UnitsIsAccepted)
{
    const std::wstring long127(127, L'a');
    SearchTestPane pane(long127 + L"a");
    CSearchEngine engine = Engine(pane, long127.c_str());
    EXPECT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    engine.SetPattern((long127 + L"a").c_str());
    EXPECT_EQ(wcslen(engine.pattern), 127u) << "a longer text is cut to 127 units";
}

TEST(SearchParam, UnescapeReadsEachBackslashOnce)
{
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L"a\\nb", L"a\nb"}, {L"\\r\\n", L"\r\n"}, {L"x\\ty", L"x\ty"}, {L"\\\\n", L"\\\n"},
        {L"\\q", L"\\q"},    {L"end\\", L"end\\"}, {L"", L""},
    };
    for (const Case& c : cases) {
        CSearchParam param;
        param.SetReplacement(c.in);
        param.Unescape(1);
        EXPECT_STREQ(param.replacement, c.out) << "from " << testing::PrintToString(std::wstring(c.in));
    }
}

TEST(SearchParam, ValueInitialisedRecordHasEveryOptionOff)
{
    CSearchEngine engine;
    EXPECT_EQ(engine.pane, nullptr);
    EXPECT_EQ(engine.pattern[0], L'\0');
    EXPECT_EQ(engine.replacement[0], L'\0');
    EXPECT_EQ(engine.wholeWord + engine.matchCase + engine.useEscapes + engine.backward + engine.regex, 0);
}

TEST_F(SearchTest, ReplaceNextReplacesTheSelectedOccurrenceAndSelectsTheNext)
{
    SearchTestPane pane(L"ab ab ab");
    CSearchEngine engine = Engine(pane, L"ab");
    engine.SetReplacement(L"xyz");
    ASSERT_EQ(engine.ReplaceNext(nullptr), SEARCH_FOUND) << "nothing selected: only finds";
    EXPECT_EQ(pane.Text(), L"ab ab ab");
    ASSERT_EQ(engine.ReplaceNext(nullptr), SEARCH_FOUND);
    EXPECT_EQ(pane.Text(), L"xyz ab ab");
    EXPECT_EQ(Selected(pane).first.column, 4);
    EXPECT_EQ(pane.deletions, std::vector<int32_t>{0});

    // One undo takes the whole replacement back.
    ASSERT_EQ(pane.test.Undo(), 1);
    EXPECT_EQ(pane.test.Text(), L"ab ab ab");
}

TEST_F(SearchTest, ReplaceNextWithEmptyReplacementDeletesAndClearsAtTheEnd)
{
    SearchTestPane pane(L"ab ab");
    CSearchEngine engine = Engine(pane, L"ab");
    ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    ASSERT_EQ(engine.ReplaceNext(nullptr), SEARCH_FOUND);
    EXPECT_EQ(pane.Text(), L" ab");
    EXPECT_EQ(engine.ReplaceNext(nullptr), SEARCH_NOT_FOUND);
    EXPECT_EQ(pane.Text(), L" ");
    EXPECT_EQ(pane.Document().selection.selecting, 0u);
    EXPECT_EQ(pane.deletions, (std::vector<int32_t>{10201, 10201}));
}

TEST_F(SearchTest, ReplaceNextWithASelectionThatIsNoOccurrenceOnlyFinds)
{
    SearchTestPane pane(L"abc ab");
    CSearchEngine engine = Engine(pane, L"ab");
    engine.SetReplacement(L"Z");
    CSelection& selection = pane.Document().selection;
    selection.selecting = 1;
    selection.start = {0, 0, 0.0f, 0};
    selection.end = {3, 0, 24.0f, 0};
    pane.PlaceCaret(3, 0);
    ASSERT_EQ(engine.ReplaceNext(nullptr), SEARCH_FOUND);
    EXPECT_EQ(pane.Text(), L"abc ab");
    EXPECT_EQ(Selected(pane).first.column, 4);
}

TEST_F(SearchTest, ReplaceBackwardLeavesTheCaretBeforeTheInsertedText)
{
    SearchTestPane pane(L"ab ab");
    pane.PlaceCaret(5, 0);
    CSearchEngine engine = Engine(pane, L"ab", 0, 1, 1);
    engine.SetReplacement(L"xyz");
    ASSERT_EQ(engine.Find(nullptr), SEARCH_FOUND);
    ASSERT_EQ(engine.ReplaceNext(nullptr), SEARCH_FOUND);
    EXPECT_EQ(pane.Text(), L"ab xyz");
    EXPECT_EQ(Selected(pane).first.column, 0);
    EXPECT_EQ(engine.ReplaceNext(nullptr), SEARCH_NOT_FOUND);
    EXPECT_EQ(pane.Text(), L"xyz xyz");
}

// Replace-all as the driver runs it: from the document's start until nothing follows.
std::wstring ReplaceAll(SearchTestPane& pane, CSearchEngine& engine, int& replaced)
{
    pane.PlaceCaret(0, 0);
    pane.Document().selection.ClearSelection();
    replaced = -1;
    while (engine.regex != 0 ? engine.ReplaceNextRegex(nullptr) == SEARCH_FOUND
                             : engine.ReplaceNext(nullptr) == SEARCH_FOUND) {
        ++replaced;
    }
    ++replaced;
    return pane.Text();
}

TEST_F(SearchTest, ReplaceAllWithEscapes)
{
    SearchTestPane pane(L"banana\r\nalpha\r\n");
    CSearchEngine engine = Engine(pane, L"a");
    engine.useEscapes = 1;
    engine.SetReplacement(L"x\\ty");
    engine.Unescape(1);
    int replaced = 0;
    EXPECT_EQ(ReplaceAll(pane, engine, replaced), L"bx\tynx\tynx\ty\r\nx\tylphx\ty\r\n");
    EXPECT_EQ(replaced, 5);
}

TEST_F(SearchTest, ReplaceAllOfLineEndsJoinsLines)
{
    SearchTestPane pane(L"a\r\nb\r\nc");
    CSearchEngine engine = Engine(pane, L"\\r\\n", 0, 1, 0, 1);
    engine.SetReplacement(L",");
    int replaced = 0;
    EXPECT_EQ(ReplaceAll(pane, engine, replaced), L"a,b,c");
    EXPECT_EQ(replaced, 2);
}

TEST_F(SearchTest, InLineFinderMarksEveryMatchOfTheVisibleLines)
{
    SearchTestPane pane(L"ab ab\r\nx\r\nab\r\nab");
    pane.firstLine = 0;
    pane.drawRows = 1;
    CSearchEngine engine = Engine(pane, L"AB", 0, 0);
    std::vector<std::pair<int, int>> marks;
    CSearchPos start{0, 0};
    CSearchPos end{0, 0};
    const CDocLine* line = pane.Document().lines.head;
    int32_t lineNumber = 0;
    while (engine.FindInLine(line, start, end) == 1) {
        marks.emplace_back(start.column, start.line);
        // The painter goes on from the match's end, on the line where it ends.
        for (; lineNumber < end.line; ++lineNumber) {
            line = line->next;
        }
        start = end;
    }
    EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {0, 2}}))
        << "the walk ends when it leaves a line below the first visible line + the drawn rows";
    EXPECT_EQ(pane.index, 0);
    EXPECT_EQ(pane.Document().selection.selecting, 0u);

    CSearchEngine empty = Engine(pane, L"");
    CSearchPos from{0, 0};
    EXPECT_EQ(empty.FindInLine(pane.Document().lines.head, from, end), 0);
    EXPECT_TRUE(calls.boxes.empty());
}

}  // namespace
