#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>

#include "core/CEnvSettings.h"
#include "core/RegexSearch.h"
#include "search/CDlgSearch.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

struct TextCase {
    const char* name;
    const wchar_t* pattern;
    const wchar_t* text;
    uint32_t wholeWord;
    uint32_t matchCase;
    uint32_t escapes;
    uint32_t regex;
    int expected;
};

class TextHoldsMatchTest : public testing::TestWithParam<TextCase> {
protected:
    RecordingSystemCalls calls;
    CEnvSettings env;
    CDlgSearch dialog{&env};
};

TEST_P(TextHoldsMatchTest, TestsTheWholeText)
{
    const TextCase& c = GetParam();
    wcscpy(dialog.searchText, c.pattern);
    dialog.wholeWord = c.wholeWord;
    dialog.matchCase = c.matchCase;
    dialog.escapeConversion = c.escapes;
    dialog.regularExpression = c.regex;
    EXPECT_EQ(c.expected, dialog.TextHoldsMatch(c.text));
    EXPECT_TRUE(calls.boxes.empty());
}

const TextCase kTextCases[] = {
    {"LiteralFound", L"abc", L"xxabcxx", 0, 1, 0, 0, 1},
    {"LiteralMissing", L"abd", L"xxabcxx", 0, 1, 0, 0, 0},
    {"WholeWordInsideAWord", L"abc", L"xxabc yy", 1, 1, 0, 0, 0},
    {"WholeWordStandingAlone", L"abc", L"x abc y", 1, 1, 0, 0, 1},
    {"WholeWordSecondOccurrence", L"abc", L"abcd abc", 1, 1, 0, 0, 1},
    {"WholeWordKanjiBesideKana", L"漢字", L"漢字かな", 1, 1, 0, 0, 1},
    {"WholeWordKanjiInsideKanji", L"漢字", L"漢字漢字", 1, 1, 0, 0, 0},
    {"CaseFolded", L"ABC", L"xabcx", 0, 0, 0, 0, 1},
    {"CaseKept", L"ABC", L"xabcx", 0, 1, 0, 0, 0},
    {"EscapeMatchesLineBreak", L"a\\r\\nb", L"a\r\nb", 0, 1, 1, 0, 1},
    {"EscapeOffKeepsBackslash", L"a\\nb", L"a\\nb", 0, 1, 0, 0, 1},
    {"OtherBackslashStays", L"a\\qb", L"a\\qb", 0, 1, 1, 0, 1},
    {"EmptyPatternHoldsNothing", L"", L"abc", 0, 1, 0, 0, 0},
    {"RegexAnchorAtLineStart", L"^b", L"a\r\nb\r\n", 0, 1, 0, 1, 1},
    {"RegexAnchorNotInsideLine", L"^b", L"ab\r\n", 0, 1, 0, 1, 0},
    {"RegexLineEnd", L"a$", L"ab\r\na", 0, 1, 0, 1, 1},
    {"RegexWholeWordSkipsPartOfWord", L"a.", L"abc ab", 1, 1, 0, 1, 1},
    {"RegexWholeWordOnlyInsideWord", L"b", L"abc", 1, 1, 0, 1, 0},
    {"RegexCaseFolded", L"X+", L"axxb", 0, 0, 0, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextHoldsMatchTest, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(ContinuationTest, AnInvalidExpressionIsReportedAndHoldsNoMatch)
{
    RecordingSystemCalls calls;
    CEnvSettings env;
    CDlgSearch dialog(&env);
    wcscpy(dialog.searchText, L"(ab");
    dialog.regularExpression = 1;
    EXPECT_EQ(0, dialog.TextHoldsMatch(L"(ab"));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"エラー：不正な正規表現文字列です\nコード = "));
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST(ContinuationTest, ALineTooLongForTheMatcherAbandonsTheContinuation)
{
    RecordingSystemCalls calls;
    CEnvSettings env;
    CDlgSearch dialog(&env);
    wcscpy(dialog.searchText, L".*x");
    dialog.regularExpression = 1;
    dialog.matchCase = 1;
    const int limit = RegexSubjectLimit(BuildSearchRegex(L".*x", 1), L".*x");
    ASSERT_GT(limit, 0);
    ASSERT_LT(limit, 50'000'000);
    std::wstring text = L"ab\r\n";
    text.append(static_cast<size_t>(limit) + 1, L'y');
    EXPECT_EQ(-1, dialog.TextHoldsMatch(text));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：正規表現文字列を取得出来ない箇所がありました", calls.boxes[0].text);
}

TEST(ContinuationTest, ARunawayExpressionAbandonsTheContinuation)
{
    RecordingSystemCalls calls;
    CEnvSettings env;
    CDlgSearch dialog(&env);
    wcscpy(dialog.searchText, L"(a+|b)*c");
    dialog.regularExpression = 1;
    dialog.matchCase = 1;
    EXPECT_EQ(-1, dialog.TextHoldsMatch(std::wstring(30, L'a') + L"\r\nc"));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：正規表現文字列を取得出来ない箇所がありました", calls.boxes[0].text);
}

}  // namespace
