#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/macro/MacroRunFixture.h"

namespace {

using Lines = std::vector<std::wstring>;

class MacroCheckFixture : public MacroRunFixture {
protected:
    // Compiles the lines and checks them; true when the check found nothing.
    bool Checks(const Lines& lines)
    {
        const std::wstring path = WriteSource(lines);
        macro.comp.Compile(path.c_str());
        try {
            macro.check.Run();
        } catch (const CMacExcept&) {
            return false;
        }
        return true;
    }
};

struct CheckCase {
    const char* name;
    Lines lines;
    const wchar_t* text;
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class MacroCheckErrorTest : public MacroCheckFixture, public testing::WithParamInterface<CheckCase> {};

TEST_P(MacroCheckErrorTest, RefusesTheStatement)
{
    EXPECT_FALSE(Checks(GetParam().lines));
    EXPECT_EQ(GetParam().text, ErrorText());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Statements, MacroCheckErrorTest, testing::Values(
    CheckCase{"NothingAfterTheEqualsSign", {L"x = 1", L"x ="}, L"line:2 ERROR 式が不正です。\n"},
    CheckCase{"AnOperatorWithoutItsRightSide", {L"x = 1 +"}, L"line:1 ERROR 式が不正です。\n"},
    CheckCase{"WordsAfterACompleteExpression", {L"x = 1 2"}, L"line:1 ERROR 不正な記述です: 2\n"},
    CheckCase{"ATokenThatStartsNoExpression", {L"x = )"}, L"line:1 ERROR 式誤り:)\n"},
    CheckCase{"AMissingClosingParenthesis", {L"x = (1"}, L"line:1 ERROR ) が必要です。\n"},
    CheckCase{"AWordBeforeTheClosingParenthesis", {L"x = (1 2"}, L"line:1 ERROR ) が 2 の前に必要です。\n"},
    CheckCase{"ALineStartingWithTo", {L"to 5"}, L"line:1 ERROR 不正な記述です: to\n"},
    CheckCase{"ALineStartingWithStep", {L"x = 1", L"step 5"}, L"line:2 ERROR 不正な記述です: step\n"},
    CheckCase{"ALineStartingWithAComparison", {L"== 1"}, L"line:1 ERROR 不正な記述です: ==\n"},
    CheckCase{"ALineStartingWithANumber", {L"5"}, L"line:1 ERROR 不正な記述です: \n"},
    CheckCase{"TooFewArguments", {L"func f(a, b)", L"end", L"f(1)"},
              L"line:3 ERROR f 関数の引数個数が誤っています。\n"},
    CheckCase{"TooManyArgumentsInsideAnExpression", {L"func f(a, b)", L"end", L"x = 1 + f(1, 2, 3)"},
              L"line:3 ERROR f 関数の引数個数が誤っています。\n"},
    CheckCase{"ForWithoutAVariable", {L"for 1 = 1 to 2", L"end"}, L"line:1 ERROR 変数名が必要です: 1\n"},
    CheckCase{"ForWithoutTo", {L"for i = 1 2", L"end"}, L"line:1 ERROR to が 2 の前に必要です。\n"},
    CheckCase{"BreakWithAnEmptyCondition", {L"while 1", L"break ?", L"end"}, L"line:2 ERROR 式が不正です。\n"},
    CheckCase{"ReturnWithTwoValues", {L"func f()", L"return 1 2", L"end"}, L"line:2 ERROR 不正な記述です: 2\n"},
    CheckCase{"WordsAfterElse", {L"if 1", L"else 2", L"end"}, L"line:2 ERROR 不正な記述です: 2\n"},
    CheckCase{"CodeAfterExitIsChecked", {L"exit", L"x ="}, L"line:2 ERROR 式が不正です。\n"},
    CheckCase{"ABodyNeverCalledIsChecked", {L"func f()", L"x = 1 1", L"end"}, L"line:2 ERROR 不正な記述です: 1\n"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(BuiltIns, MacroCheckErrorTest, testing::Values(
    CheckCase{"GolineWithACommaBetweenItsNumbers", {L"goline 10, 1"}, L"line:1 ERROR 式誤り:,\n"},
    CheckCase{"GolineWithOneNumber", {L"goline 10"}, L"line:1 ERROR 式が不正です。\n"},
    CheckCase{"ANumberAfterABuiltInWithoutArguments", {L"left 1"}, L"line:1 ERROR 不正な記述です: 1\n"},
    CheckCase{"InputBoxOfAnotherType", {L"inputbox \"N\" x \"prompt\""},
              L"line:1 ERROR inputboxは型に I か S を使用してください: \"N\"\n"},
    CheckCase{"InputBoxWithoutTheTypeString", {L"inputbox 1 x \"prompt\""}, L"line:1 ERROR 文字列が必要です: 1\n"},
    CheckCase{"InputBoxWithoutAVariable", {L"inputbox \"I\" 5 \"prompt\""}, L"line:1 ERROR 変数が必要です: 5\n"},
    CheckCase{"InputBoxOfASubscriptedVariable", {L"inputbox \"I\" a[1] \"prompt\""},
              L"line:1 ERROR 文字列が必要です: [\n"},
    CheckCase{"SearchWithAnEmptyArgumentLine", {L"search_next", L"", L"0 0 0 0 0 0"},
              L"line:2 ERROR 式が不正です。\n"},
    CheckCase{"SearchWithTooFewNumbers", {L"search_next", L"\"a\"", L"0 0 0 0 0"}, L"line:3 ERROR 式が不正です。\n"},
    CheckCase{"SortDateWithSixNumbers", {L"sort_date", L"\"a\"", L"\"b\"", L"0 0 0 0 0 0"},
              L"line:4 ERROR 式が不正です。\n"},
    CheckCase{"WriteWithAPlusAfterAString", {L"write \"a\" + \"b\""}, L"line:1 ERROR 不正な記述です: +\n"},
    CheckCase{"MemLoadOfANumber", {L"mem_load 0 (x, 1)"}, L"line:1 ERROR 変数が必要です: 1\n"},
    CheckCase{"MemSaveWithoutClosingParenthesis", {L"mem_save 0 (1, 2"}, L"line:1 ERROR ) が必要です。\n"},
    CheckCase{"MemOpenWithoutParentheses", {L"mem_open_in 0 \"a.txt\""},
              L"line:1 ERROR ( が \"a.txt\" の前に必要です。\n"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

class MacroCheckTest : public MacroCheckFixture {};

TEST_F(MacroCheckTest, AcceptsWellFormedStatementsOfEveryKind)
{
    EXPECT_TRUE(Checks({
        L"var a[3], s",
        L"func f(x, y)",
        L"return x + y ? x > 0",
        L"return",
        L"end",
        L"for i = 1 to 10 step 2",
        L"break ? i == 3",
        L"break",
        L"end",
        L"while !(1 < 2) || -a[2] * (3 % 2) \\ 1 != 0",
        L"end",
        L"if f(1, 2) == 3 && \"x\" == \"y\"",
        L"elif 2",
        L"else",
        L"end",
        L"f(3, 4)",
        L"a[9] = 1",
        L"goline 10 (-1)",
        L"sel_specify 1 2 3",
        L"pagesetup 1 2 3 4",
        L"space_to_tab 4",
        L"sign 0",
        L"write \"a\", 1 + 2, s, \"b\"",
        L"writech \"abc\"",
        L"stamp",
        L"stamp \"x\"",
        L"tab",
        L"printer",
        L"search_next",
        L"\"text\"",
        L"0 1 0 0 0 0",
        L"replace_all",
        L"s",
        L"1",
        L"0 0 0 0 0 0",
        L"search_grep",
        L"\"a\"",
        L"\"b\"",
        L"\"c\"",
        L"0 0 0 0 0 0",
        L"sort_date",
        L"\"d\"",
        L"\"e\"",
        L"0 0 0 0 0 0 0",
        L"file_open",
        L"\"x.txt\"",
        L"0 0 0 0 0 0",
        L"inputbox \"S\" s \"prompt\"",
        L"mem_open_in 1 (\"in.txt\")",
        L"mem_open_out 2 (\"out\" + \".txt\")",
        L"mem_load 1 (s, n)",
        L"mem_save 2 (s, 1, \"x\")",
        L"mem_close 1",
        L"exit",
    }));
    EXPECT_TRUE(calls.boxes.empty());
}
// clang-format on

TEST_F(MacroCheckTest, ASubscriptOutsideTheArrayPassesTheCheck)
{
    EXPECT_TRUE(Checks({L"var a[3]", L"a[4] = 1"}));
}

TEST_F(MacroCheckTest, ChangesNoTypeAndLeavesTheCurrentStatementAtTheEnd)
{
    EXPECT_TRUE(Checks({L"x = 1", L"s = \"a\""}));
    for (const CMacSymbol& symbol : macro.data.globalSymbols) {
        EXPECT_EQ(VAL_NONE, symbol.type) << testing::PrintToString(symbol.name);
    }
    EXPECT_EQ(3, macro.data.currentStatement);
}

TEST_F(MacroCheckTest, ARecordingPassesTheCheck)
{
    macro.StartRecord();
    macro.rec.recordedTexts[0].Append(L"abc");
    macro.Record(10303, 0, nullptr);
    macro.rec.recordedNumbers[0] = 10;
    macro.rec.recordedNumbers[1] = 1;
    macro.Record(10311, 0, nullptr);
    macro.Record(10001, L'x', nullptr);
    macro.StopRecord();
    try {
        macro.check.Run();
    } catch (const CMacExcept&) {
        ADD_FAILURE() << testing::PrintToString(ErrorText());
    }
}

}  // namespace
