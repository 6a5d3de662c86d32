#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "core/RegexSearch.h"
#include "search/CDataOutline.h"
#include "shell/CApp.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

using Entries = std::vector<std::pair<uint32_t, std::wstring>>;

// A document of the given text and an outline list without windows, whose boxes the
// application captions.
class OutlineFixture {
public:
    OutlineFixture()
    {
        outline.host = &GetApp();
        SetText(L"");
    }

    void SetText(const std::wstring& text)
    {
        CMyString source;
        source.Append(BasicString<wchar_t>(text.data(), text.data() + text.size()));
        doc.SetText(source);
    }

    Entries Analyse()
    {
        outline.AnalyseDocument(doc, settings, nullptr);
        Entries found;
        for (const OutlineEntry& entry : outline.entries) {
            found.emplace_back(entry.line, entry.text);
        }
        return found;
    }

    CFmtSettings settings;
    CEditDoc doc{settings, nullptr};
    CDataOutline outline{nullptr};
};

struct AnalysisCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* pattern;  // null: the default expression
    int group;
    int columns;
    int entryLimit;
    Entries expected;
};

class OutlineAnalysisTest : public testing::TestWithParam<AnalysisCase> {};

TEST_P(OutlineAnalysisTest, FindsTheHeadings)
{
    const AnalysisCase& c = GetParam();
    RecordingSystemCalls calls;
    OutlineFixture fixture;
    if (c.pattern) {
        wcscpy(fixture.settings.outlinePattern, c.pattern);
    }
    fixture.settings.outlineGroup = c.group;
    fixture.settings.outlineColumns = c.columns;
    fixture.settings.outlineLines = c.entryLimit;
    fixture.SetText(c.text);
    EXPECT_EQ(c.expected, fixture.Analyse());
    EXPECT_TRUE(calls.boxes.empty());
}

const wchar_t kCode[] = L"#include <x>\r\nvoid CFoo::Bar(int a)\r\n{\r\n}\r\nint main(void)\r\n";

const AnalysisCase kCases[] = {
    {"WholeMatch", kCode, nullptr, 0, 400, 10000, {{1, L"void CFoo::Bar(int a)"}, {4, L"int main(void)"}}},
    {"FirstGroupIsTheName", kCode, nullptr, 1, 400, 10000, {{1, L"CFoo::Bar"}, {4, L"main"}}},
    // The class part: a function without one gives an entry with an empty text.
    {"SecondGroupIsTheClass", kCode, nullptr, 2, 400, 10000, {{1, L"CFoo::"}, {4, L""}}},
    {"AGroupBeyondTheExpressionGivesEmptyTexts", kCode, nullptr, 7, 400, 10000, {{1, L""}, {4, L""}}},
    // "void CFoo::Bar(int a)" needs 21 characters; "int main(void)" fits in 14.
    {"OnlyTheFirstColumnsAreSearched", kCode, nullptr, 0, 14, 10000, {{4, L"int main(void)"}}},
    {"TheEntryLimitEndsTheAnalysis",
     L"a()\nb()\nc()\nd()\n",
     nullptr,
     0,
     400,
     3,
     {{0, L"a()"}, {1, L"b()"}, {2, L"c()"}}},
    {"OneEntryPerLine", L"x1 x2 x3\n", L"x[0-9]", 0, 400, 10000, {{0, L"x1"}}},
    {"CaseCounts", L"Chapter 1\nchapter 2\n", L"^Chapter [0-9]+", 0, 400, 10000, {{0, L"Chapter 1"}}},
    {"JapaneseHeadings",
     L"■第一章　始まり\r\n本文\r\n■第二章　終わり",
     L"^■(.*)$",
     1,
     400,
     10000,
     {{0, L"第一章　始まり"}, {2, L"第二章　終わり"}}},
    {"AnEmptyDocumentHasNoOutline", L"", nullptr, 0, 400, 10000, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, OutlineAnalysisTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AnalysisCase>& info) { return std::string(info.param.name); });

TEST(OutlineAnalysis, ALongLineIsSearchedOnlyInItsFirstColumns)
{
    RecordingSystemCalls calls;
    OutlineFixture fixture;
    // A minified line of a million characters: the matcher sees its first 400 only, so it
    // can neither overflow its stack nor take its time, and the greedy "(.*)" of the
    // expression ends at the last ")" of those 400, not at the line's end.
    std::wstring text = L"void f(int a)" + std::wstring(1'000'000, L'x') + L"(y)\r\nint g(void)\r\n";
    fixture.SetText(text);
    EXPECT_EQ((Entries{{0, L"void f(int a)"}, {1, L"int g(void)"}}), fixture.Analyse());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST(OutlineAnalysis, AnEntryKeepsAtMost499Characters)
{
    RecordingSystemCalls calls;
    OutlineFixture fixture;
    wcscpy(fixture.settings.outlinePattern, L"^y+");
    fixture.settings.outlineColumns = 1000;
    fixture.SetText(std::wstring(600, L'y'));
    const Entries found = fixture.Analyse();
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(std::wstring(499, L'y'), found[0].second);
}

TEST(OutlineAnalysis, ASubjectLongerThanTheMatcherTakesEndsTheAnalysisWithItsMessage)
{
    RecordingSystemCalls calls;
    OutlineFixture fixture;
    // Every group of an expression with a repetition shortens the subject the matcher takes.
    const wchar_t* pattern = L"^(i)(n)(t)( )(a)(b)(c)(d)(e)(f)(g)(h)?";
    wcscpy(fixture.settings.outlinePattern, pattern);
    const int limit = RegexSubjectLimit(BuildSearchRegex(pattern, 1), pattern);
    if (limit + 100 > 1000) {
        GTEST_SKIP() << "the matcher takes subjects of " << limit << " units";
    }
    fixture.settings.outlineColumns = 1000;
    fixture.SetText(L"int abcdefgh\r\n" + std::wstring(static_cast<size_t>(limit) + 100, L'z') +
                    L"\r\nint abcdefg\r\n");
    const Entries found = fixture.Analyse();
    EXPECT_EQ((Entries{{0, L"int abcdefgh"}}), found);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = "));
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST(OutlineAnalysis, ARunawayExpressionEndsTheAnalysisWithItsMessage)
{
    RecordingSystemCalls calls;
    OutlineFixture fixture;
    wcscpy(fixture.settings.outlinePattern, L"^(a+|b)*c");
    fixture.SetText(L"abc\r\n" + std::wstring(30, L'a') + L"\r\nbc\r\n");
    EXPECT_EQ((Entries{{0, L"abc"}}), fixture.Analyse());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = "));
}

TEST(OutlineAnalysis, AnInvalidExpressionIsReportedAndLeavesTheEntries)
{
    RecordingSystemCalls calls;
    OutlineFixture fixture;
    fixture.SetText(L"int a(void)\r\n");
    ASSERT_EQ(1u, fixture.Analyse().size());
    wcscpy(fixture.settings.outlinePattern, L"(unclosed");
    EXPECT_EQ((Entries{{0, L"int a(void)"}}), fixture.Analyse());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"エラー：不正な正規表現文字列です\nコード = "));
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

// Lines without a heading: after the setting's ten-thousands of lines the user is asked once.
class OutlineQuestionTest : public testing::TestWithParam<int> {};

TEST_P(OutlineQuestionTest, IsAskedOnceAfterTheIgnoredLines)
{
    const int answer = GetParam();
    RecordingSystemCalls calls;
    calls.QueueAnswer(answer);
    OutlineFixture fixture;
    fixture.settings.outlineIgnoredLines = 1;
    std::wstring text;
    for (int line = 0; line < 20'005; ++line) {
        text += line == 20'002 ? L"int late(void)\n" : L"-\n";
    }
    fixture.SetText(text);
    const Entries found = fixture.Analyse();
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"情報：1万行以上、解析文が見つかっていません\n解析を中止しますか？", calls.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), calls.boxes[0].type & 0xF);
    if (answer == IDYES) {
        EXPECT_TRUE(found.empty());
    } else {
        EXPECT_EQ((Entries{{20'002, L"int late(void)"}}), found);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, OutlineQuestionTest, testing::Values(IDYES, IDNO),
                         [](const testing::TestParamInfo<int>& info) { return info.param == IDYES ? "Yes" : "No"; });

}  // namespace
