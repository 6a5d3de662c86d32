#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CCmdLine.h"

namespace {

struct CmdLineCase {
    const char* name;
    std::wstring line;
    std::vector<std::wstring> files;
    std::vector<std::wstring> options;
};

class CmdLineTest : public testing::TestWithParam<CmdLineCase> {};

TEST_P(CmdLineTest, SplitsIntoFilesAndOptions)
{
    const CmdLineCase& c = GetParam();
    CCmdLine cmdLine;
    cmdLine.rest = c.line;
    EXPECT_EQ(1, cmdLine.Parse());
    EXPECT_EQ(c.files, cmdLine.files);
    EXPECT_EQ(c.options, cmdLine.options);
    EXPECT_TRUE(cmdLine.rest.empty());
}

const CmdLineCase kCases[] = {
    {"Empty", L"", {}, {}},
    {"OneName", L"a.txt", {L"a.txt"}, {}},
    {"MixedQuotedAndOption", L"a.txt \"b c.txt\" -x d.txt", {L"a.txt", L"b c.txt", L"d.txt"}, {L"-x"}},
    {"SlashOption", L"/r a.txt", {L"a.txt"}, {L"/r"}},
    {"SeveralBlanksGiveNoEmptyTokens", L"a.txt    b.txt   ", {L"a.txt", L"b.txt"}, {}},
    {"LeadingBlankGivesEmptyFirstName", L" a.txt", {L"", L"a.txt"}, {}},
    {"EmptyQuotesGiveEmptyName", L"\"\" a.txt", {L"", L"a.txt"}, {}},
    {"UnclosedQuoteTakesTheRest", L"a.txt \"b c -x d", {L"a.txt", L"b c -x d"}, {}},
    {"QuotedTokenFollowedByText", L"\"a\"b", {L"a", L"b"}, {}},
    {"TabIsPartOfAToken", L"a\tb.txt c", {L"a\tb.txt", L"c"}, {}},
    {"QuotedOption", L"\"-x y\"", {}, {L"-x y"}},
    {"JapaneseNames", L"\"C:\\文書 フォルダ\\メモ.txt\" 表.csv", {L"C:\\文書 フォルダ\\メモ.txt", L"表.csv"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, CmdLineTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CmdLineCase>& info) { return std::string(info.param.name); });

}  // namespace
