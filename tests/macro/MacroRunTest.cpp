#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/macro/MacroRunFixture.h"

namespace {

using Lines = std::vector<std::wstring>;

struct SavedCase {
    const char* name;
    Lines body;
    const wchar_t* saved;
};

class MacroRunTest : public MacroRunFixture {};

void PrintTo(const SavedCase& c, std::ostream* out)
{
    *out << c.name;
}

class MacroSavedTest : public MacroRunFixture, public testing::WithParamInterface<SavedCase> {};

TEST_P(MacroSavedTest, SavesWhatTheMacroComputed)
{
    EXPECT_EQ(GetParam().saved, Saved(GetParam().body));
    for (const RecordedBox& box : calls.boxes) {
        ADD_FAILURE() << testing::PrintToString(box.text);
    }
}

// Numbers are doubles while computed and 32-bit integers once stored.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Arithmetic, MacroSavedTest, testing::Values(
    SavedCase{"DivisionComputesADouble", {L"mem_save 0 (7 / 2)"}, L"3.5 \r\n"},
    SavedCase{"AStoredQuotientIsTruncated", {L"x = 7 / 2", L"mem_save 0 (x)"}, L"3 \r\n"},
    SavedCase{"IntegerDivision", {L"x = 7 \\ 2", L"y = -7 \\ 2", L"mem_save 0 (x, y)"}, L"3 -3 \r\n"},
    SavedCase{"RemainderHasTheSignOfTheLeft", {L"x = -7 % 2", L"y = 10 % 4", L"mem_save 0 (x, y)"}, L"-1 2 \r\n"},
    SavedCase{"TooLargeANumberStoresTheMostNegative",
              {L"x = 2147483648", L"y = -10000000000", L"m = -2147483647 - 1", L"mem_save 0 (x == m, y == m, x)"},
              L"1 1 -2.14748e+09 \r\n"},
    SavedCase{"TruncationGoesTowardZero", {L"x = -2.9", L"y = 2.9", L"mem_save 0 (x, y)"}, L"-2 2 \r\n"},
    SavedCase{"UnaryOperatorsBindTightest", {L"x = -2 * 3", L"y = !0 + 1", L"z = !5", L"mem_save 0 (x, y, z)"},
              L"-6 2 0 \r\n"},
    SavedCase{"LeftAssociative", {L"x = 1 - 2 - 3", L"y = 24 / 4 / 2", L"mem_save 0 (x, y)"}, L"-4 3 \r\n"},
    SavedCase{"Precedence", {L"x = 2 + 3 * 4", L"y = (2 + 3) * 4", L"z = 1 + 2 == 3", L"mem_save 0 (x, y, z)"},
              L"14 20 1 \r\n"},
    SavedCase{"Comparisons",
              {L"mem_save 0 (1 < 2, 2 <= 2, 3 > 4, 4 >= 5, 5 == 5, 5 != 5)"}, L"1 1 0 0 1 0 \r\n"},
    SavedCase{"LogicalOperators", {L"mem_save 0 (1 && 0, 2 && 3, 0 || 0, 0 || 7)"}, L"0 1 0 1 \r\n"},
    SavedCase{"UnaryPlusLeavesTheNumber", {L"x = +5 - +2", L"mem_save 0 (x)"}, L"3 \r\n"},
    SavedCase{"QuotientOfTheMostNegativeByMinusOne",
              {L"m = -2147483647 - 1", L"x = m \\ -1", L"y = m % -1", L"mem_save 0 (x == m, y)"},
              L"1 0 \r\n"}),
    [](const testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Strings, MacroSavedTest, testing::Values(
    SavedCase{"Concatenation", {L"s = \"ab\" + \"c\"", L"mem_save 0 (s)"}, L"\"abc\" \r\n"},
    SavedCase{"AComparisonOfStringsJoinsNumbersInACondition",
              {L"s = \"ab\"", L"if s == \"ab\" && 1 < 2", L"mem_save 0 (1)", L"end", L"if s != \"ab\" || 0",
               L"mem_save 0 (2)", L"end", L"mem_save 0 ((s == \"ab\") && 1 < 2, (\"ab\" == \"abc\"))"},
              L"1 \r\n1 0 \r\n"},
    SavedCase{"AStringVariableAloneIsTrue",
              {L"s = \"\"", L"x = 0", L"if s", L"x = 1", L"end", L"mem_save 0 (x)"}, L"1 \r\n"},
    SavedCase{"AVariableTakesTheTypeOfTheVariableAssigned",
              {L"s = \"a\"", L"n = 5", L"t = s", L"t = n", L"mem_save 0 (t)"}, L"5 \r\n"},
    SavedCase{"EscapedCharactersAreSavedEscaped", {L"s = \"q\\\"b\\\\\"", L"mem_save 0 (s, \"x\")"},
              L"\"q\\\"b\\\\\" \"x\" \r\n"}),
    [](const testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Blocks, MacroSavedTest, testing::Values(
    SavedCase{"IfTakesTheFirstTrueBranch",
              {L"for i = 1 to 4", L"if i == 1", L"mem_save 0 (\"one\")", L"elif i == 2", L"mem_save 0 (\"two\")",
               L"elif i == 3", L"mem_save 0 (\"three\")", L"else", L"mem_save 0 (\"other\")", L"end", L"end"},
              L"\"one\" \r\n\"two\" \r\n\"three\" \r\n\"other\" \r\n"},
    SavedCase{"IfWithoutElseDoesNothingWhenFalse",
              {L"x = 1", L"if x > 1", L"x = 9", L"elif x > 5", L"x = 8", L"end", L"mem_save 0 (x)"}, L"1 \r\n"},
    SavedCase{"ForRunsToItsLimitAndLeavesTheVariablePast",
              {L"s = 0", L"for i = 1 to 3", L"s = s * 10 + i", L"end", L"mem_save 0 (s, i)"}, L"123 4 \r\n"},
    SavedCase{"ForCountsDown",
              {L"s = 0", L"for i = 3 to 1 step -1", L"s = s * 10 + i", L"end", L"mem_save 0 (s, i)"},
              L"321 0 \r\n"},
    SavedCase{"ForPastItsLimitRunsNoTime",
              {L"s = 0", L"for i = 1 to 0", L"s = 1", L"end", L"mem_save 0 (s, i)"}, L"0 1 \r\n"},
    SavedCase{"TheBodyMayChangeTheVariable",
              {L"n = 0", L"for i = 1 to 10", L"i = i + 1", L"n = n + 1", L"end", L"mem_save 0 (n)"}, L"5 \r\n"},
    SavedCase{"BreakWithACondition",
              {L"for i = 1 to 10", L"break ? i == 3", L"end", L"mem_save 0 (i)"}, L"3 \r\n"},
    SavedCase{"ABreakLeavesOnlyTheInnerLoop",
              {L"n = 0", L"for i = 1 to 3", L"for j = 1 to 3", L"break ? j == 2", L"n = n + 1", L"end", L"end",
               L"mem_save 0 (n)"},
              L"3 \r\n"},
    SavedCase{"AFractionalStepNeedsABreak",
              {L"n = 0", L"for i = 1 to 3 step 0.5", L"n = n + 1", L"break ? n == 50", L"end", L"mem_save 0 (n, i)"},
              L"50 1 \r\n"},
    SavedCase{"WhileTestsBeforeEachPass",
              {L"i = 0", L"while i < 5", L"i = i + 2", L"end", L"mem_save 0 (i)"}, L"6 \r\n"},
    SavedCase{"BreakLeavesAWhile",
              {L"i = 0", L"while 1", L"i = i + 1", L"if i == 4", L"break", L"end", L"end", L"mem_save 0 (i)"},
              L"4 \r\n"},
    SavedCase{"ExitEndsTheRun", {L"mem_save 0 (1)", L"exit", L"mem_save 0 (2)"}, L"1 \r\n"}),
    [](const testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Functions, MacroSavedTest, testing::Values(
    SavedCase{"ParametersAndLocals",
              {L"func add(a, b)", L"var c", L"c = a + b", L"return c", L"end", L"x = add(2, 3) * 2",
               L"mem_save 0 (x)"},
              L"10 \r\n"},
    SavedCase{"Recursion",
              {L"func fact(n)", L"return 1 ? n < 2", L"return n * fact(n - 1)", L"end", L"mem_save 0 (fact(8))"},
              L"40320 \r\n"},
    SavedCase{"WithoutReturnAFunctionGivesOne",
              {L"func f()", L"x = 2", L"end", L"mem_save 0 (f())"}, L"1 \r\n"},
    SavedCase{"ReturnWithAConditionGoesOnWhenFalse",
              {L"func f(x)", L"return 5 ? x > 0", L"return 7", L"end", L"mem_save 0 (f(1), f(0))"},
              L"5 7 \r\n"},
    SavedCase{"ReturnWithoutAValueGivesTheLastCallsResult",
              {L"func g()", L"return 9", L"end", L"func f()", L"y = g()", L"return", L"end", L"mem_save 0 (f())"},
              L"9 \r\n"},
    SavedCase{"DollarNamesAreGlobalInsideFunctions",
              {L"$g = 1", L"func f()", L"$g = $g + 10", L"end", L"f()", L"f()", L"mem_save 0 ($g)"}, L"21 \r\n"},
    SavedCase{"ALocalHidesTheGlobalOfTheSameName",
              {L"x = 1", L"func f()", L"x = 5", L"return x", L"end", L"y = f()", L"mem_save 0 (x, y)"},
              L"1 5 \r\n"},
    SavedCase{"ArgumentsAreTruncated", {L"func f(a)", L"return a * 10", L"end", L"mem_save 0 (f(2.7))"},
              L"20 \r\n"},
    SavedCase{"ACallInsideAStringExpressionKeepsItsStrings",
              {L"func f()", L"t = \"inner\"", L"return 3", L"end", L"s = \"a\" + \"b\"", L"mem_save 0 (s, f() * 2)"},
              L"\"ab\" 6 \r\n"},
    SavedCase{"ExitInsideAFunctionEndsTheRunAfterTheStatement",
              {L"func f()", L"exit", L"end", L"mem_save 0 (\"a\", f(), \"b\")", L"mem_save 0 (1)"},
              L"\"a\"  \"b\" \r\n"},
    SavedCase{"DeepRecursionGrowsTheFrames",
              {L"func depth(n)", L"var a, b, c", L"a = n", L"b = n", L"c = n", L"return 0 ? n == 0",
               L"return depth(n - 1) + 1", L"end", L"mem_save 0 (depth(500))"},
              L"500 \r\n"}),
    [](const testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Arrays, MacroSavedTest, testing::Values(
    SavedCase{"AnArrayHoldsItsLengthPlusOne",
              {L"var a[3]", L"for i = 0 to 3", L"a[i] = i * i", L"end", L"mem_save 0 (a[0], a[1], a[2], a[3])"},
              L"0 1 4 9 \r\n"},
    SavedCase{"AnArrayOfStringsIsIndexedByNumbers",
              {L"var a[2]", L"i = 1", L"a[i] = \"x\"", L"a[i + 1] = a[i] + \"y\"", L"s = a[2]", L"mem_save 0 (s)"},
              L"\"xy\" \r\n"},
    SavedCase{"ASubscriptInAFunctionIndexesTheLocalArray",
              {L"func f(n)", L"var a[5]", L"a[n] = n * 2", L"return a[n]", L"end", L"mem_save 0 (f(4))"},
              L"8 \r\n"}),
    [](const testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

TEST_F(MacroRunTest, WithMainOnlyMainAndWhatItCallsRun)
{
    EXPECT_TRUE(Play({L"mem_open_out 0 (\"@out\")", L"mem_save 0 (\"top\")", L"func f()", L"mem_save 0 (\"f\")",
                      L"end", L"func main()", L"mem_open_out 0 (\"@out\")", L"mem_save 0 (\"main\")", L"f()",
                      L"end"}));
    EXPECT_EQ(L"\"main\" \r\n\"f\" \r\n", Output());
    EXPECT_TRUE(calls.boxes.empty());
}
// clang-format on

TEST_F(MacroRunTest, WithoutMainFunctionBodiesAreSkipped)
{
    EXPECT_EQ(L"\"top\" \r\n", Saved({L"func f()", L"mem_save 0 (\"f\")", L"end", L"mem_save 0 (\"top\")"}));
}

TEST_F(MacroRunTest, GlobalVariablesStartEmptyAtEveryPlay)
{
    // The first play stops with its values left behind.
    EXPECT_FALSE(Play({L"var a[1]", L"a[0] = \"x\"", L"a[1] = \"y\"", L"z = 1 / 0"}));
    calls.boxes.clear();
    EXPECT_EQ(L"\"\" \r\n", Saved({L"var a[1]", L"a[0] = \"p\"", L"mem_save 0 (a[1])"}));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MacroRunTest, AStopRequestEndsTheRunBeforeTheNextStatement)
{
    macro.data.stopDialog.stopRequested = 1;
    const std::wstring path = WriteSource({L"mem_open_out 0 (\"" + Escaped(OutPath()) + L"\")"});
    macro.comp.Compile(path.c_str());
    macro.check.Run();
    EXPECT_THROW(macro.run.Execute(), CMacExit);
    macro.data.stopDialog.stopRequested = 0;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(OutPath().c_str()));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MacroRunTest, TheCurrentStatementIsForgottenAfterARun)
{
    EXPECT_TRUE(Play({L"x = 1"}));
    EXPECT_EQ(-1, macro.data.currentStatement);
    EXPECT_TRUE(macro.data.globalNumbers.empty());
}

struct ErrorCase {
    const char* name;
    Lines lines;
    const wchar_t* text;
};

void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

class MacroRunErrorTest : public MacroRunFixture, public testing::WithParamInterface<ErrorCase> {};

TEST_P(MacroRunErrorTest, StopsWithItsMessage)
{
    EXPECT_EQ(GetParam().text, PlayError(GetParam().lines));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(RunTime, MacroRunErrorTest, testing::Values(
    ErrorCase{"DivisionByZero", {L"x = 1", L"y = 7 / 0"}, L"line:2 ERROR ゼロ除算です。\n"},
    ErrorCase{"RemainderByZero", {L"y = 7 % 0"}, L"line:1 ERROR ゼロ除算です。\n"},
    ErrorCase{"IntegerDivisionByAFraction", {L"y = 7 \\ 0.5"}, L"line:1 ERROR ゼロ除算です。\n"},
    ErrorCase{"SubtractingStrings", {L"s = \"a\"", L"if s - \"b\"", L"end"},
              L"line:2 ERROR 文字列に対する不正な演算です\n"},
    ErrorCase{"AMinusInAStringAssignment", {L"s = \"a\"", L"t = s - \"b\""},
              L"line:2 ERROR 不正なオペランドが使用されました: -\n"},
    ErrorCase{"AssigningAComparisonOfStrings", {L"x = \"ab\" == \"abc\""},
              L"line:1 ERROR string stack underflow\n"},
    ErrorCase{"ComparingStringsByOrder", {L"x = \"a\" < \"b\""}, L"line:1 ERROR 文字列に対する不正な演算です\n"},
    ErrorCase{"AddingANumberAndAString", {L"mem_save 0 (1 + \"a\")"}, L"line:1 ERROR 違う型が演算されました\n"},
    ErrorCase{"AssigningAStringToANumber", {L"x = 1", L"x = \"a\""},
              L"line:2 ERROR \"a\" が型の違う変数 x に代入されようとしています\n"},
    ErrorCase{"AssigningANumberAndAString", {L"x = 1 + \"a\""},
              L"line:1 ERROR \"a\" が型の違う変数 x に代入されようとしています\n"},
    ErrorCase{"AssigningACallToAString", {L"func f()", L"end", L"s = \"a\"", L"s = f()"},
              L"line:4 ERROR f が型の違う変数 s に代入されようとしています\n"},
    ErrorCase{"NegatingInAStringAssignment", {L"s = \"a\"", L"s = -s"},
              L"line:2 ERROR 不正なオペランドが使用されました: -\n"},
    ErrorCase{"ReadingAnUnsetVariable", {L"x = y + 1"}, L"line:1 ERROR 初期化されていない変数が使用されました: y\n"},
    ErrorCase{"AnUnsetVariableInAnExpression", {L"mem_save 0 (cnt)"},
              L"line:1 ERROR 初期化されていない変数が使用されました: cnt\n"},
    ErrorCase{"SubscriptWithAFraction", {L"var a[3]", L"a[1.5] = 1"},
              L"line:2 ERROR 添え字は端数のない数値で指定してください。\n"},
    ErrorCase{"SubscriptPastTheArray", {L"var a[3]", L"a[4] = 1"},
              L"line:2 ERROR 4は添え字範囲外です（添え字範囲:0-3）\n"},
    ErrorCase{"NegativeSubscript", {L"var a[3]", L"i = -1", L"a[i] = 1"},
              L"line:3 ERROR -1は添え字範囲外です（添え字範囲:0-3）\n"},
    ErrorCase{"ANumberOnAStringArgumentLine", {L"n = 1", L"search_next", L"n", L"0 0 0 0 0 0"},
              L"line:3 ERROR string stack underflow\n"},
    ErrorCase{"AnErrorInsideAFunctionShowsItsLine", {L"func f(a)", L"return 10 / a", L"end", L"x = f(0)"},
              L"line:2 ERROR ゼロ除算です。\n"},
    ErrorCase{"EndlessRecursion", {L"func f(n)", L"return f(n + 1)", L"end", L"x = f(0)"},
              L"line:2 ERROR 関数の呼出が深すぎます。\n"},
    ErrorCase{"AnErrorInMainShowsMainsLine", {L"func main()", L"x = y", L"end"},
              L"line:2 ERROR 初期化されていない変数が使用されました: y\n"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
// clang-format on
