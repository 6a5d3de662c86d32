#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

#include "core/CSearchEngine.h"
#include "core/RegexSearch.h"
#include "tests/core/SearchTestPane.h"
#include "tests/support/RecordingSystemCalls.h"

// The regular-expression engine's bounds and its ECMAScript reading: a runaway pattern ends
// the search with the matcher's message instead of freezing the editor, and the grammar
// reads line ends, \u escapes and error codes as the standard library did.
namespace {

const wchar_t kMatcherGaveUp[] = L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = ";

// A line of 30 "a" and no "c": the pattern's alternatives can split the run in 2^30 ways.
const wchar_t kRunawayText[] = L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\nc";
const wchar_t kRunawayPattern[] = L"(a+|b)*c";

CSearchEngine RegexEngine(SearchTestPane& pane, const wchar_t* pattern, int backward = 0)
{
    CSearchEngine engine;
    engine.pane = &pane;
    engine.regex = 1;
    engine.matchCase = 1;
    engine.backward = backward;
    engine.SetPattern(pattern);
    return engine;
}

std::wstring CodePrefix(std::regex_constants::error_type code)
{
    return kMatcherGaveUp + std::to_wstring(static_cast<int>(code)) + L"\n";
}

TEST(RegexBound, ARunawayPatternEndsTheForwardSearchWithTheMatchersMessage)
{
    RecordingSystemCalls calls;
    SearchTestPane pane(kRunawayText);
    CSearchEngine engine = RegexEngine(pane, kRunawayPattern);
    try {
        engine.FindRegex(nullptr);
        FAIL() << "the search of the runaway pattern ended normally";
    } catch (const std::regex_error& error) {
        EXPECT_EQ(error.code(), std::regex_constants::error_complexity);
    }
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text.rfind(CodePrefix(std::regex_constants::error_complexity), 0), 0u)
        << testing::PrintToString(calls.boxes[0].text);
    EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");
    EXPECT_EQ(pane.Document().selection.selecting, 0u) << "nothing is selected";
}

TEST(RegexBound, ARunawayPatternEndsTheBackwardSearchAndTheReplacementToo)
{
    RecordingSystemCalls calls;
    SearchTestPane pane(kRunawayText);
    pane.PlaceCaret(0, 1);
    CSearchEngine backward = RegexEngine(pane, kRunawayPattern, 1);
    EXPECT_THROW(backward.FindRegex(nullptr), std::regex_error);
    CSearchEngine replacing = RegexEngine(pane, kRunawayPattern);
    replacing.SetReplacement(L"x");
    pane.PlaceCaret(0, 0);
    EXPECT_THROW(replacing.ReplaceNextRegex(nullptr), std::regex_error);
    EXPECT_EQ(pane.Text(), kRunawayText);
    EXPECT_EQ(calls.boxes.size(), 2u);
}

TEST(RegexBound, ThePaintersFinderPassesTheErrorOnWithoutABox)
{
    RecordingSystemCalls calls;
    SearchTestPane pane(kRunawayText);
    CSearchEngine engine = RegexEngine(pane, kRunawayPattern);
    CSearchPos start{0, 0};
    CSearchPos end{0, 0};
    EXPECT_THROW(engine.FindInLine(pane.Document().lines.head, start, end), std::regex_error);
    EXPECT_TRUE(calls.boxes.empty());
}

// A group repeated over a line longer than the limit would need more backtracking memory than
// the engine has: it reports that instead of overflowing the stack.
TEST(RegexBound, ExhaustedBacktrackingMemoryIsAnError)
{
    const std::wstring line(1'000'000, L'a');
    const SearchRegex expression = BuildSearchRegex(L"(.)*x", 1);
    ASSERT_LT(RegexSubjectLimit(expression, L"(.)*x"), static_cast<int>(line.size()));
    int position = 0;
    int length = 0;
    try {
        SearchRegexInLine(expression, line.c_str(), static_cast<int>(line.size()), 0, false, position, length);
        FAIL() << "the engine matched a million-unit group repetition";
    } catch (const std::regex_error& error) {
        EXPECT_TRUE(error.code() == std::regex_constants::error_stack ||
                    error.code() == std::regex_constants::error_complexity)
            << error.code();
    }
}

TEST(RegexBound, TheLimitShrinksWithGroupsAndIsGoneWithoutRepetition)
{
    const wchar_t* plain = L"compute\\(\\w+";
    const wchar_t* grouped = L"(a|b)(c)*x";
    const wchar_t* classOnly = L"[(]+x";
    EXPECT_EQ(RegexSubjectLimit(BuildSearchRegex(L"(abc)", 1), L"(abc)"), INT_MAX);
    EXPECT_GT(RegexSubjectLimit(BuildSearchRegex(plain, 1), plain), 4000);
    EXPECT_LT(RegexSubjectLimit(BuildSearchRegex(grouped, 1), grouped),
              RegexSubjectLimit(BuildSearchRegex(plain, 1), plain) / 2);
    EXPECT_EQ(RegexSubjectLimit(BuildSearchRegex(classOnly, 1), classOnly),
              RegexSubjectLimit(BuildSearchRegex(plain, 1), plain))
        << "a parenthesis inside a class opens no group";
}

struct ReadingCase {
    const char* name;
    const wchar_t* pattern;
    const wchar_t* line;
    int from;
    int position;  // -1: no match
    int length;
};

const ReadingCase kReadingCases[] = {
    {"DotMatchesAFormFeed", L"a.b", L"a\fb\r\n", 0, 0, 3},
    {"CaretNotAfterAFormFeed", L"^b", L"a\fb\r\n", 0, -1, 0},
    {"DollarNotBeforeAFormFeed", L"a$", L"a\fb\r\n", 0, -1, 0},
    {"DollarNotBeforeALineSeparator", L"a$",
     L"a\x2028"
     L"b",
     0, -1, 0},
    {"DotStopsAtTheLineEnd", L"c.*", L"abc\r\n", 0, 2, 1},
    {"DollarBeforeTheLineEnd", L"c$", L"abc\r\n", 0, 2, 1},
    {"UnicodeEscape", L"\\u3042", L"xあ", 0, 1, 1},
    {"UnicodeEscapeInAClass", L"[\\u3041-\\u3093]+", L"abあいう", 0, 2, 3},
    {"EscapedBackslashBeforeU", L"\\\\u3042", L"x\\u3042", 0, 1, 6},
    {"LookBehindSeesTheTextBeforeTheColumn", L"(?<=a)b", L"abab", 1, 1, 1},
    {"WordBoundarySeesTheUnitBeforeTheColumn", L"\\bb", L"ab b", 1, 3, 1},
};

class RegexReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(RegexReading, MatchesAsECMAScriptDoes)
{
    const ReadingCase& c = GetParam();
    const std::wstring line = c.line;
    int position = -1;
    int length = 0;
    const bool found = SearchRegexInLine(BuildSearchRegex(c.pattern, 1), line.c_str(), static_cast<int>(line.size()),
                                         c.from, false, position, length);
    EXPECT_EQ(found, c.position >= 0);
    if (found) {
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(length, c.length);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RegexReading, testing::ValuesIn(kReadingCases),
                         [](const testing::TestParamInfo<ReadingCase>& info) { return info.param.name; });

struct ErrorCase {
    const char* name;
    const wchar_t* pattern;
    std::regex_constants::error_type code;
};

const ErrorCase kErrorCases[] = {
    {"OpenParenthesis", L"(ab", std::regex_constants::error_paren},
    {"CloseParenthesis", L"ab)", std::regex_constants::error_paren},
    {"UnknownGroupKind", L"(?<x", std::regex_constants::error_paren},
    {"OpenBracket", L"[ab", std::regex_constants::error_brack},
    {"BadRange", L"a{2,1}", std::regex_constants::error_badbrace},
    {"TrailingBackslash", L"ab\\", std::regex_constants::error_escape},
    {"NothingToRepeat", L"*a", std::regex_constants::error_badrepeat},
    {"MissingGroup", L"(a)\\2", std::regex_constants::error_backref},
    {"JapaneseBeforeTheError", L"日本語(", std::regex_constants::error_paren},
};

class RegexErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(RegexErrors, CarryTheStandardCodeAndAPlainDescription)
{
    const ErrorCase& c = GetParam();
    try {
        BuildSearchRegex(c.pattern, 1);
        FAIL() << "the pattern was accepted";
    } catch (const std::regex_error& error) {
        EXPECT_EQ(error.code(), c.code);
        const std::string description = error.what();
        EXPECT_FALSE(description.empty());
        for (const char unit : description) {
            EXPECT_TRUE(unit >= 0x20 && unit < 0x7F) << "the description quotes no pattern: " << description;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RegexErrors, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(RegexBound, ACopyOfAnExpressionMatchesAndAnEmptyOneMatchesNothing)
{
    SearchRegex copy;
    int position = 0;
    int length = 0;
    EXPECT_FALSE(SearchRegexInLine(copy, L"abc", 3, 0, false, position, length));
    copy = BuildSearchRegex(L"B", 0);
    ASSERT_TRUE(SearchRegexInLine(copy, L"abc", 3, 0, false, position, length));
    EXPECT_EQ(position, 1);
}

}  // namespace
