#include <gtest/gtest.h>

#include <string>

#include "search/CTagJump.h"

// How tag jump reads a line: the path and the line number of its forms.
namespace {

struct PathCase {
    const char* name;
    std::wstring line;
    std::wstring path;
};

class ExtractPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ExtractPathTest, TakesThePathOfTheLine)
{
    std::wstring path = L"stale";
    EXPECT_EQ(GetParam().path.empty() ? 0 : 1, CTagJump::ExtractPath(GetParam().line, path));
    EXPECT_EQ(GetParam().path, path);
}

const PathCase kPathCases[] = {
    {"GrepHitLine", L"sub\\a.txt <12> :text\r\n", L"sub\\a.txt"},
    {"AbsoluteWithDrive", L"C:\\src\\a.txt <5>", L"C:\\src\\a.txt"},
    {"ForwardSlashesStay", L"C:/src/a.txt <5>", L"C:/src/a.txt"},
    {"QuotedWithBlanks", L"\"C:\\Program Files\\x.txt\"", L"C:\\Program Files\\x.txt"},
    {"DotBackslash", L".\\notes.txt", L"notes.txt"},
    {"DotDotBackslash", L"..\\notes.txt", L"notes.txt"},
    {"UncPrefixSkipped", L"\\\\server\\share\\f.txt", L"server\\share\\f.txt"},
    {"CompilerMessage", L"file.c(120): error", L"file.c(120)"},
    {"LeadingBlanksAndTab", L" \t a.txt\tmore", L"a.txt"},
    {"TrailingBlanksTrimmed", L"a.txt   \r\n", L"a.txt"},
    {"EndsAtQuestionMark", L"a?b", L"a"},
    {"EndsAtBar", L"a|b", L"a"},
    {"EndsAtStar", L"a*b", L"a"},
    {"EndsAtColonAfterTheDrive", L"C:\\a:b", L"C:\\a"},
    {"JapaneseName", L"　日本語.txt <3> :", L"日本語.txt"},
    {"EmptyLine", L"\r\n", L""},
    {"OnlyPunctuation", L"  ;.,-- \r\n", L""},
    {"DriveWithoutBackslashIsNoPrefix", L"C:a.txt", L"C"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExtractPathTest, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

struct NumberCase {
    const char* name;
    std::wstring line;
    int number;
};

class LineNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(LineNumberTest, ReadsTheNumberBetweenTheSigns)
{
    EXPECT_EQ(GetParam().number, CTagJump::LineNumberOf(GetParam().line));
}

const NumberCase kNumberCases[] = {
    {"GrepHit", L"sub\\a.txt <12> :text", 12},
    {"NoLessThan", L"sub\\a.txt 12> :text", 1},
    {"NoGreaterThan", L"sub\\a.txt <12 :text", 1},
    {"GreaterThanBeforeLessThanOnly", L"a > b <3", 1},
    {"LeadingBlanksAndSign", L"a < +7>", 7},
    {"NegativeNumber", L"a <-4>", -4},
    {"Letters", L"a <abc>", 0},
    {"DigitsThenLetters", L"a <12ab>", 12},
    {"Empty", L"a <>", 0},
    {"FirstPairCounts", L"a <3> b <9>", 3},
    {"TextAfterTheHitHoldsSigns", L"x.c <3> :if (a <b> c)", 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineNumberTest, testing::ValuesIn(kNumberCases),
                         [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

}  // namespace
