#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/CSearchEngine.h"
#include "core/RegexSearch.h"
#include "tests/core/SearchTestPane.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

const wchar_t kLongLinePrefix[] = L"警告：";

struct RegexTest : testing::Test {
    CSearchEngine Engine(SearchTestPane& pane, const wchar_t* pattern, int wholeWord = 0, int matchCase = 1,
                         int backward = 0)
    {
        CSearchEngine engine;
        engine.pane = &pane;
        engine.regex = 1;
        engine.SetPattern(pattern);
        engine.wholeWord = wholeWord;
        engine.matchCase = matchCase;
        engine.backward = backward;
        return engine;
    }

    static std::pair<CSearchPos, CSearchPos> Selected(SearchTestPane& pane)
    {
        const CSelection& selection = pane.Document().selection;
        return {{selection.first.column, selection.first.line}, {selection.second.column, selection.second.line}};
    }

    RecordingSystemCalls calls;
};

struct RegexCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* pattern;
    CSearchPos caret;
    int wholeWord;
    int matchCase;
    int found;
    CSearchPos start;
    CSearchPos end;
};

const RegexCase kForwardCases[] = {
    // ^, \b and $ see the whole line, wherever the search begins in it.
    {"CaretAnchorOnlyAtLineStart", L"ba a\r\nab", L"^a", {2, 0}, 0, 1, 1, {0, 1}, {1, 1}},
    {"LineStartAnchorAtColumnZero", L"ab", L"^a", {0, 0}, 0, 1, 1, {0, 0}, {1, 0}},
    {"DollarBeforeCrLf", L"a ba\r\nc", L"a$", {0, 0}, 0, 1, 1, {3, 0}, {4, 0}},
    {"DollarAtLastLineEnd", L"x\r\nca c", L"c$", {0, 0}, 0, 1, 1, {3, 1}, {4, 1}},
    {"DollarBeforeLf", L"ab\nb", L"b$", {0, 0}, 0, 1, 1, {1, 0}, {2, 0}},
    {"WordBoundarySeesTheUnitBeforeTheCaret", L"xfoo foo", L"\\bfoo", {1, 0}, 0, 1, 1, {5, 0}, {8, 0}},
    {"CrLfAcrossTheLineEnd", L"abc\r\nd", L"c\\r\\n", {0, 0}, 0, 1, 1, {2, 0}, {0, 1}},
    {"CrLfAcceptedDespiteWholeWord", L"abc\r\nd", L"c\\r\\n", {0, 0}, 1, 1, 1, {2, 0}, {0, 1}},
    {"LoneCrNotInsideCrLf", L"abc\r\nd", L"\\r", {0, 0}, 0, 1, 0, {}, {}},
    {"LoneCrOnCrLine", L"abc\rd", L"\\r", {0, 0}, 0, 1, 1, {3, 0}, {0, 1}},
    {"EmptyMatchesSkipped", L"bba", L"a*", {0, 0}, 0, 1, 1, {2, 0}, {3, 0}},
    {"WholeWordRetriesInsideTheWord", L"abcd bcd", L"bcd|cd", {0, 0}, 1, 1, 1, {5, 0}, {8, 0}},
    {"CaseInsensitive", L"xABC", L"abc", {0, 0}, 0, 0, 1, {1, 0}, {4, 0}},
    {"CaseSensitive", L"xABC", L"abc", {0, 0}, 0, 1, 0, {}, {}},
    {"NoWrapFromLastLine", L"ab\r\nx", L"ab", {0, 1}, 0, 1, 0, {}, {}},
};

class RegexForwardFind : public RegexTest, public testing::WithParamInterface<RegexCase> {};

TEST_P(RegexForwardFind, FindsAndSelectsTheMatch)
{
    const RegexCase& c = GetParam();
    SearchTestPane pane(c.text);
    pane.PlaceCaret(c.caret.column, c.caret.line);
    CSearchEngine engine = Engine(pane, c.pattern, c.wholeWord, c.matchCase);
    EXPECT_EQ(engine.FindRegex(nullptr), c.found);
    if (c.found == 1) {
        const auto [first, second] = Selected(pane);
        EXPECT_EQ(first.column, c.start.column);
        EXPECT_EQ(first.line, c.start.line);
        EXPECT_EQ(second.column, c.end.column);
        EXPECT_EQ(second.line, c.end.line);
    } else {
        EXPECT_EQ(pane.Document().selection.selecting, 0u);
    }
    EXPECT_TRUE(calls.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Regex, RegexForwardFind, testing::ValuesIn(kForwardCases),
                         [](const testing::TestParamInfo<RegexCase>& info) { return std::string(info.param.name); });

TEST_F(RegexTest, BackwardSearchTestsStartColumnsBeforeTheCaret)
{
    SearchTestPane pane(L"ab ab\r\nxab");
    pane.PlaceCaret(3, 1);
    CSearchEngine engine = Engine(pane, L"a.", 0, 1, 1);
    const int expected[][2] = {{1, 1}, {3, 0}, {0, 0}};
    for (const auto& start : expected) {
        ASSERT_EQ(engine.FindRegex(nullptr), SEARCH_FOUND);
        const auto [first, second] = Selected(pane);
        EXPECT_EQ(first.column, start[0]);
        EXPECT_EQ(first.line, start[1]);
        EXPECT_EQ(pane.index, start[0]);
    }
    EXPECT_EQ(engine.FindRegex(nullptr), SEARCH_NOT_FOUND);
}

TEST_F(RegexTest, BackwardSearchAcceptsAMatchReachingBeyondTheCaret)
{
    SearchTestPane pane(L"abc");
    pane.PlaceCaret(1, 0);
    CSearchEngine engine = Engine(pane, L"abc", 0, 1, 1);
    ASSERT_EQ(engine.FindRegex(nullptr), SEARCH_FOUND);
    EXPECT_EQ(Selected(pane).second.column, 3);
}

TEST_F(RegexTest, BackwardSearchBeginsWithTheEndOfLineAbove)
{
    SearchTestPane pane(L"ab\r\ncd");
    pane.PlaceCaret(0, 1);
    CSearchEngine engine = Engine(pane, L"b\\r\\n", 0, 1, 1);
    ASSERT_EQ(engine.FindRegex(nullptr), SEARCH_FOUND);
    const auto [first, second] = Selected(pane);
    EXPECT_EQ(first.column, 1);
    EXPECT_EQ(second.column, 0);
    EXPECT_EQ(second.line, 1);
}

TEST_F(RegexTest, InvalidPatternShowsTheLibrarysErrorAndPassesItOn)
{
    SearchTestPane pane(L"abc");
    CSearchEngine engine = Engine(pane, L"(ab");
    EXPECT_THROW(engine.FindRegex(nullptr), std::regex_error);
    ASSERT_EQ(calls.boxes.size(), 1u);
    const std::wstring expected = L"エラー：不正な正規表現文字列です\nコード = " +
                                  std::to_wstring(static_cast<int>(std::regex_constants::error_paren)) + L"\n";
    EXPECT_EQ(calls.boxes[0].text.substr(0, expected.size()), expected);
    EXPECT_GT(calls.boxes[0].text.size(), expected.size()) << "the library's description follows";
    EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");

    // The painter's in-line search of the same pattern marks nothing and says nothing.
    CSearchPos start{0, 0};
    CSearchPos end{0, 0};
    EXPECT_EQ(engine.FindInLine(pane.Document().lines.head, start, end), 0);
    EXPECT_EQ(calls.boxes.size(), 1u);
}

TEST_F(RegexTest, EmptyPatternIsRefused)
{
    SearchTestPane pane(L"abc");
    CSearchEngine engine = Engine(pane, L"");
    EXPECT_EQ(engine.FindRegex(nullptr), SEARCH_INVALID);
    EXPECT_EQ(engine.ReplaceNextRegex(nullptr), SEARCH_INVALID);
    ASSERT_EQ(calls.boxes.size(), 2u);
    EXPECT_EQ(calls.boxes[1].text, L"情報：検索文字列が不正です");
}

TEST_F(RegexTest, ReplacementIsInsertedLiterally)
{
    SearchTestPane pane(L"abc abc");
    CSearchEngine engine = Engine(pane, L"(b)");
    engine.SetReplacement(L"$1\\1");
    ASSERT_EQ(engine.FindRegex(nullptr), SEARCH_FOUND);
    ASSERT_EQ(engine.ReplaceNextRegex(nullptr), SEARCH_FOUND);
    EXPECT_EQ(pane.Text(), L"a$1\\1c abc");
    EXPECT_EQ(Selected(pane).first.column, 8);
}

TEST_F(RegexTest, ReplaceAllWithEscapes)
{
    SearchTestPane pane(L"banana\r\nalpha");
    CSearchEngine engine = Engine(pane, L"a");
    engine.SetReplacement(L"x\\ty");
    engine.Unescape(1);
    pane.Document().selection.ClearSelection();
    int replaced = 0;
    while (engine.ReplaceNextRegex(nullptr) == SEARCH_FOUND) {
        ++replaced;
    }
    EXPECT_EQ(pane.Text(), L"bx\tynx\tynx\ty\r\nx\tylphx\ty");
    EXPECT_EQ(replaced, 5) << "the first call only finds";
    EXPECT_EQ(pane.Document().selection.selecting, 0u);
}

TEST_F(RegexTest, ReplaceAllOfLineEndsJoinsLines)
{
    SearchTestPane pane(L"a\r\nb\r\nc");
    CSearchEngine engine = Engine(pane, L"\\r\\n");
    engine.SetReplacement(L";");
    while (engine.ReplaceNextRegex(nullptr) == SEARCH_FOUND) {
    }
    EXPECT_EQ(pane.Text(), L"a;b;c");
}

TEST_F(RegexTest, InLineFinderMarksMatchesOfOneLine)
{
    SearchTestPane pane(L"a1 b22 c333\r\nd4");
    CSearchEngine engine = Engine(pane, L"[0-9]+|x*");
    std::vector<std::pair<int, int>> marks;
    CSearchPos start{0, 0};
    CSearchPos end{0, 0};
    while (engine.FindInLine(pane.Document().lines.head, start, end) == 1) {
        marks.emplace_back(start.column, end.column);
        start.column = end.column;
    }
    // The empty match of x* at column 0 ends the line's marks.
    EXPECT_TRUE(marks.empty());

    CSearchEngine digits = Engine(pane, L"[0-9]+");
    start = {0, 0};
    while (digits.FindInLine(pane.Document().lines.head, start, end) == 1) {
        marks.emplace_back(start.column, end.column);
        start.column = end.column;
    }
    EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{1, 2}, {4, 6}, {8, 11}}));
}

// A long line never reaches the recursive matcher: it is skipped with one message.
TEST_F(RegexTest, MegabyteLineIsSkippedWithOneMessage)
{
    std::wstring text(1 << 20, L'a');
    text += L"\r\nbx";
    SearchTestPane pane(text, 100000);
    CSearchEngine engine = Engine(pane, L".*x");
    ASSERT_EQ(engine.FindRegex(nullptr), SEARCH_FOUND) << "the search goes on after the skipped line";
    EXPECT_EQ(Selected(pane).first.line, 1);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text.rfind(kLongLinePrefix, 0), 0u);

    pane.PlaceCaret(0, 0);
    engine.backward = 0;
    CSearchEngine backward = Engine(pane, L".*x", 0, 1, 1);
    pane.PlaceCaret(0, 1);
    EXPECT_EQ(backward.FindRegex(nullptr), SEARCH_NOT_FOUND);
    EXPECT_EQ(calls.boxes.size(), 2u);

    CSearchPos start{0, 0};
    CSearchPos end{0, 0};
    EXPECT_EQ(engine.FindInLine(pane.Document().lines.head, start, end), 0);
    EXPECT_EQ(calls.boxes.size(), 2u) << "painting shows no box";
}

// Lines up to the limit are matched on this thread's stack without overflowing it, also with
// the patterns that take the most stack per unit.
TEST_F(RegexTest, LinesUpToTheLimitAreSearched)
{
    const wchar_t* patterns[] = {L".*x", L"(.)*x", L"(a|b)*x", L"((((((((((.))))))))))*x", L"[^x]*?x"};
    for (const wchar_t* pattern : patterns) {
        const int limit = RegexSubjectLimit(BuildSearchRegex(pattern, 1), pattern);
        ASSERT_GT(limit, 100) << testing::PrintToString(std::wstring(pattern));
        ASSERT_LT(limit, 1 << 20);
        const std::wstring line(static_cast<size_t>(limit - 16), L'a');
        SearchTestPane pane(line + L"\r\n" + line.substr(0, line.size() - 1) + L"x", limit + 100);
        CSearchEngine engine = Engine(pane, pattern);
        EXPECT_EQ(engine.FindRegex(nullptr), SEARCH_FOUND) << testing::PrintToString(std::wstring(pattern));
        EXPECT_EQ(Selected(pane).first.line, 1);
        EXPECT_EQ(Selected(pane).second.column, limit - 16);
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST(RegexSearch, PatternWithoutRepetitionHasNoLimit)
{
    EXPECT_EQ(RegexSubjectLimit(BuildSearchRegex(L"abc", 1), L"abc"), INT_MAX);
    EXPECT_LT(RegexSubjectLimit(BuildSearchRegex(L"(a)(b)c+", 1), L"(a)(b)c+"),
              RegexSubjectLimit(BuildSearchRegex(L"abc+", 1), L"abc+"))
        << "capturing groups cost stack";
}

}  // namespace

namespace {

TEST_F(RegexTest, InLineFinderEndsAMatchOfTheLineEndOnTheNextLine)
{
    SearchTestPane pane(L"abc\r\nd");
    CSearchEngine engine = Engine(pane, L"c\\r\\n");
    CSearchPos start{0, 0};
    CSearchPos end{0, 0};
    ASSERT_EQ(engine.FindInLine(pane.Document().lines.head, start, end), 1);
    EXPECT_EQ(start.column, 2);
    EXPECT_EQ(end.column, 0);
    EXPECT_EQ(end.line, 1);
}

TEST_F(RegexTest, ReplaceUpwardReplacesTheSelectedMatchAndSelectsTheOneBefore)
{
    SearchTestPane pane(L"ab ab ab");
    pane.PlaceCaret(8, 0);
    CSearchEngine engine = Engine(pane, L"a.", 0, 1, 1);
    engine.SetReplacement(L"Z");
    ASSERT_EQ(engine.FindRegex(nullptr), SEARCH_FOUND);
    ASSERT_EQ(engine.ReplaceNextRegex(nullptr), SEARCH_FOUND);
    EXPECT_EQ(pane.Text(), L"ab ab Z");
    EXPECT_EQ(Selected(pane).first.column, 3);
    EXPECT_EQ(pane.index, 3);
}

}  // namespace
