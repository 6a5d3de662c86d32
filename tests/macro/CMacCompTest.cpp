#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/macro/MacroSourceFixture.h"

namespace {

using Words = std::vector<uint16_t>;

class MacroCompileTest : public MacroSourceFixture {
protected:
    // Compiles the lines; a compilation error fails the test.
    void Compile(const std::vector<std::wstring>& lines)
    {
        const std::wstring path = WriteSource(lines);
        try {
            macro.comp.Compile(path.c_str());
        } catch (const CMacExcept&) {
            ADD_FAILURE() << "compilation failed: " << testing::PrintToString(calls.boxes.back().text);
        }
        macro.lex.Close();
    }

    // The error box text of compiling the lines, which must fail.
    std::wstring CompileError(const std::vector<std::wstring>& lines)
    {
        calls.boxes.clear();
        const std::wstring path = WriteSource(lines);
        EXPECT_THROW(macro.comp.Compile(path.c_str()), CMacExcept);
        macro.lex.Close();
        return ErrorText();
    }

    const Words& Statement(size_t index) const { return macro.data.statements.at(index); }
    uint16_t Number(double value) { return static_cast<uint16_t>(macro.run.AddNumber(value)); }
    uint16_t String(const std::wstring& text) { return static_cast<uint16_t>(macro.run.AddString(text)); }
    const CMacSymbol& Global(size_t index) const { return macro.data.globalSymbols.at(index); }
    const CMacSymbol& Local(size_t index) const { return macro.data.localSymbols.at(index); }
};

TEST_F(MacroCompileTest, AnEmptyFileGivesOnlyStatementZero)
{
    macro.run.startStatement = 9;
    Compile({});
    ASSERT_EQ(1u, macro.data.statements.size());
    EXPECT_EQ(Words{0}, Statement(0));
    EXPECT_EQ(1, macro.run.startStatement);
}

TEST_F(MacroCompileTest, AssignmentsOfGlobals)
{
    Compile({L"x = 1", L"y = x"});
    ASSERT_EQ(3u, macro.data.statements.size());
    EXPECT_EQ(Words{0}, Statement(0));
    EXPECT_EQ((Words{261, 0, 61, 255, 0, 0}), Statement(1));
    EXPECT_EQ((Words{261, 1, 61, 261, 0, 0}), Statement(2));
    ASSERT_EQ(1u, macro.run.numbers.size());
    EXPECT_EQ(1.0, macro.run.numbers[0]);
    ASSERT_EQ(2u, macro.data.globalSymbols.size());
    EXPECT_EQ(L"x", Global(0).name);
    EXPECT_EQ(static_cast<uint32_t>(SYM_VARIABLE), Global(0).kind);
    EXPECT_EQ(0u, Global(0).slot);
    EXPECT_EQ(1u, Global(1).slot);
    EXPECT_EQ(2u, macro.data.globalNumbers.size());
    EXPECT_EQ(2u, macro.data.globalStrings.size());
}

TEST_F(MacroCompileTest, BlankAndCommentLinesKeepStatementsOnTheirLines)
{
    Compile({L"// a comment", L"", L"  x = 2.5 // set", L"\t"});
    ASSERT_EQ(5u, macro.data.statements.size());
    EXPECT_EQ(Words{0}, Statement(1));
    EXPECT_EQ(Words{0}, Statement(2));
    EXPECT_EQ((Words{261, 0, 61, 256, Number(2.5), 0}), Statement(3));
    EXPECT_EQ(Words{0}, Statement(4));
}

TEST_F(MacroCompileTest, ConstantsAreInternedIntoTheExecutorsTables)
{
    macro.run.AddString(L"kept");
    Compile({L"write \"a\", \"kept\", 3, 3", L"writech \"a\""});
    EXPECT_EQ((Words{174, 257, 1, 44, 257, 0, 44, 255, 0, 44, 255, 0, 0}), Statement(1));
    EXPECT_EQ((Words{173, 257, 1, 0}), Statement(2));
    EXPECT_EQ((std::vector<std::wstring>{L"kept", L"a"}), macro.run.strings);
    EXPECT_EQ((std::vector<double>{3}), macro.run.numbers);
}

TEST_F(MacroCompileTest, AFunctionWithParametersAndLocals)
{
    Compile({L"x = 1", L"", L"func f(a, b)", L"  c = a + b", L"  return c", L"  // nothing", L"end", L"x = f(1, 2)"});
    ASSERT_EQ(9u, macro.data.statements.size());
    EXPECT_EQ((Words{150, 7, 40, 262, 0, 44, 262, 1, 41, 0}), Statement(3));
    EXPECT_EQ((Words{262, 2, 61, 262, 0, 43, 262, 1, 0}), Statement(4));
    EXPECT_EQ((Words{161, 262, 2, 0}), Statement(5));
    EXPECT_EQ((Words{159, 0}), Statement(7));
    EXPECT_EQ((Words{261, 1, 61, 263, 0, 40, 255, Number(1), 44, 255, Number(2), 41, 0}), Statement(8));
    // Functions come first in the global vector: the first pass declares them.
    EXPECT_EQ(L"f", Global(0).name);
    EXPECT_EQ(static_cast<uint32_t>(SYM_FUNCTION), Global(0).kind);
    EXPECT_EQ(3u, Global(0).slot);
    EXPECT_EQ(2u, Global(0).paramCount);
    EXPECT_EQ(3u, Global(0).frameSize);
    EXPECT_EQ(VAL_NUMBER, Global(0).type);
    EXPECT_EQ(L"x", Global(1).name);
    ASSERT_EQ(3u, macro.data.localSymbols.size());
    EXPECT_EQ(static_cast<uint32_t>(SYM_PARAMETER), Local(0).kind);
    EXPECT_EQ(0u, Local(0).slot);
    EXPECT_EQ(1u, Local(1).slot);
    EXPECT_EQ(static_cast<uint32_t>(SYM_VARIABLE), Local(2).kind);
    EXPECT_EQ(2u, Local(2).slot);
    EXPECT_EQ(1, macro.run.startStatement);
}

TEST_F(MacroCompileTest, ScopesOfNamesInsideAndOutsideFunctions)
{
    Compile({L"h = 0", L"func f()", L"  $g = h", L"  var arr[2]", L"end", L"func k()", L"  h = $g", L"end", L"h = $g"});
    // Inside f: $g is a new global, h a new local although a global h exists.
    EXPECT_EQ((Words{261, 3, 61, 262, 0, 0}), Statement(3));
    EXPECT_EQ((Words{262, 2, 61, 261, 3, 0}), Statement(7));
    EXPECT_EQ((Words{261, 2, 61, 261, 3, 0}), Statement(9));
    EXPECT_EQ(4u, macro.data.globalSymbols.size());
    ASSERT_EQ(3u, macro.data.localSymbols.size());
    EXPECT_EQ(L"h", Local(0).name);
    EXPECT_EQ(L"arr", Local(1).name);
    EXPECT_EQ(1u, Local(1).slot);
    EXPECT_EQ(3u, Local(1).arrayLength);
    EXPECT_EQ(4u, Global(0).frameSize);
    EXPECT_EQ(L"h", Local(2).name);
    EXPECT_EQ(0u, Local(2).slot);
    EXPECT_EQ(1u, Global(1).frameSize);
}

TEST_F(MacroCompileTest, IfElifElseTargetTheLineThatClosesEachBody)
{
    Compile({L"if x == 1", L"  y = 1", L"elif x == 2", L"  y = 2", L"else", L"  y = 3", L"end"});
    EXPECT_EQ((Words{152, 3, 261, 0, 164, 255, Number(1), 0}), Statement(1));
    EXPECT_EQ((Words{153, 5, 261, 0, 164, 255, Number(2), 0}), Statement(3));
    EXPECT_EQ((Words{154, 7, 0}), Statement(5));
    EXPECT_EQ((Words{159, 0}), Statement(7));
}

TEST_F(MacroCompileTest, IfAndElseWithoutElif)
{
    Compile({L"if 1", L"", L"else", L"", L"end"});
    EXPECT_EQ(3, Statement(1)[1]);
    EXPECT_EQ(5, Statement(3)[1]);
}

TEST_F(MacroCompileTest, NestedLoopsWithBreak)
{
    Compile({L"for i = 1 to 10 step 2", L"  while i < 3", L"    break ? i >= 2", L"  end", L"end"});
    EXPECT_EQ((Words{155, 5, 261, 0, 61, 255, Number(1), 156, 255, Number(10), 157, 255, Number(2), 0}), Statement(1));
    EXPECT_EQ((Words{158, 4, 261, 0, 166, 255, Number(3), 0}), Statement(2));
    EXPECT_EQ((Words{160, 63, 261, 0, 169, 255, Number(2), 0}), Statement(3));
    EXPECT_EQ((Words{159, 0}), Statement(4));
    EXPECT_EQ((Words{159, 0}), Statement(5));
}

TEST_F(MacroCompileTest, MainIsCalledByALastStatement)
{
    Compile({L"func helper()", L"end", L"func main()", L"  helper()", L"end"});
    ASSERT_EQ(7u, macro.data.statements.size());
    EXPECT_EQ((Words{263, 0, 40, 41, 0}), Statement(4));
    EXPECT_EQ((Words{263, 1, 40, 41, 0}), Statement(6));
    EXPECT_EQ(6, macro.run.startStatement);
}

TEST_F(MacroCompileTest, BuiltInsAsPlainStatements)
{
    Compile({L"goline 10 1", L"left", L"preview", L"space_to_tab 4", L"mem_close 0", L"exit", L"else",
             L"inputbox \"I\" n \"?\""});
    EXPECT_EQ((Words{239, 255, Number(10), 255, Number(1), 0}), Statement(1));
    EXPECT_EQ((Words{179, 0}), Statement(2));
    EXPECT_EQ((Words{205, 0}), Statement(3));
    EXPECT_EQ((Words{218, 255, Number(4), 0}), Statement(4));
    EXPECT_EQ((Words{250, 255, Number(0), 0}), Statement(5));
    EXPECT_EQ((Words{163, 0}), Statement(6));
    // A stray else is left for the check pass.
    EXPECT_EQ((Words{154, 0}), Statement(7));
    EXPECT_EQ((Words{247, 257, String(L"I"), 261, 0, 257, String(L"?"), 0}), Statement(8));
}

TEST_F(MacroCompileTest, BuiltInsWithArgumentLines)
{
    Compile({L"search_next", L"\"abc\"", L" 0 1 0 0 0 0", L"replace_all", L"\"a\"", L"5", L"0 0 0 0 0 0",
             L"search_grep", L"\"t\"", L"\"C:\\\\dir\"", L"\"*.txt\"", L"1 0 0 0 1 1", L"file_open", L"name", L"0"});
    EXPECT_EQ((Words{231, 0}), Statement(1));
    EXPECT_EQ((Words{257, String(L"abc"), 0}), Statement(2));
    EXPECT_EQ((Words{255, Number(0), 255, Number(1), 255, Number(0), 255, Number(0), 255, Number(0), 255, Number(0),
                     0}),
              Statement(3));
    EXPECT_EQ((Words{235, 0}), Statement(4));
    EXPECT_EQ((Words{257, String(L"a"), 0}), Statement(5));
    // A number on an argument line stands for the empty text.
    EXPECT_EQ((Words{257, String(L""), 0}), Statement(6));
    EXPECT_EQ(13u, Statement(7).size());
    EXPECT_EQ((Words{237, 0}), Statement(8));
    EXPECT_EQ((Words{257, String(L"C:\\dir"), 0}), Statement(10));
    EXPECT_EQ((Words{257, String(L"*.txt"), 0}), Statement(11));
    EXPECT_EQ((Words{245, 0}), Statement(13));
    EXPECT_EQ((Words{261, 0, 0}), Statement(14));
    EXPECT_EQ((Words{255, Number(0), 0}), Statement(15));
}

TEST_F(MacroCompileTest, DeclarationsKeepTheirText)
{
    Compile({L"var a[10], b", L"b = a[10]"});
    Words expected{151};
    for (const wchar_t c : std::wstring(L" a[10], b")) {
        expected.push_back(c);
    }
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(expected, Statement(1));
    EXPECT_EQ((Words{261, 1, 61, 261, 0, 91, 255, Number(10), 93, 0}), Statement(2));
    EXPECT_EQ(11u, Global(0).arrayLength);
    EXPECT_EQ(0u, Global(0).slot);
    EXPECT_EQ(0u, Global(1).arrayLength);
    EXPECT_EQ(11u, Global(1).slot);
    EXPECT_EQ(12u, macro.data.globalNumbers.size());
    EXPECT_EQ(12u, macro.data.globalStrings.size());
}

TEST_F(MacroCompileTest, ABracketedZeroDeclaresOneElement)
{
    Compile({L"var a[0]"});
    EXPECT_EQ(1u, Global(0).arrayLength);
}

TEST_F(MacroCompileTest, OptionVarRequiresDeclarationsOnTheLinesAfterIt)
{
    Compile({L"x = 1", L"var y", L"option \"var\"", L"y = x"});
    Words expected{162};
    for (const wchar_t c : std::wstring(L" \"var\"")) {
        expected.push_back(c);
    }
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(expected, Statement(3));
    EXPECT_EQ(L"line:2 ERROR 変数宣言が必要です: cnt\n", CompileError({L"option \"var\"", L"cnt = 1"}));
    // A new compilation starts without the requirement.
    Compile({L"cnt = 1"});
}

TEST_F(MacroCompileTest, AGlobalValueVectorGrowsPerDeclarationAcrossCompilations)
{
    Compile({L"x = 1"});
    Compile({L"y = 1"});
    EXPECT_EQ(1u, macro.data.globalSymbols.size());
    EXPECT_EQ(1u, Global(0).slot);
    EXPECT_EQ(2u, macro.data.globalNumbers.size());
}

TEST_F(MacroCompileTest, ALongestLineFitsAndOneMoreNameIsRefused)
{
    auto names = [](int count) {
        std::wstring line = L"a";
        for (int i = 1; i < count; ++i) {
            line += L"+a";
        }
        return line;
    };
    Compile({names(93)});
    EXPECT_EQ(279u, Statement(1).size());
    EXPECT_EQ(L"line:1 ERROR 変換後の内部コードが長すぎます。式を短くしてください。\n", CompileError({names(94)}));
    // The buffer starts over after the refusal.
    Compile({L"x"});
    EXPECT_EQ((Words{261, 0, 0}), Statement(1));
}

TEST_F(MacroCompileTest, TheLineBufferNeverGrowsPastItsEnd)
{
    for (size_t i = 0; i < CMacComp::kMaxLineWords; ++i) {
        macro.comp.Write(1);
    }
    EXPECT_THROW(macro.comp.Write(1), CMacExcept);
    calls.boxes.clear();
    for (size_t i = 0; i + 1 < CMacComp::kMaxLineWords; ++i) {
        macro.comp.Write(1);
    }
    EXPECT_THROW(macro.comp.EndLine(), CMacExcept);
    EXPECT_EQ(L"line:0 ERROR 変換後の内部コードが長すぎます。式を短くしてください。\n", ErrorText());
    EXPECT_TRUE(macro.data.statements.empty());
    for (size_t i = 0; i + 2 < CMacComp::kMaxLineWords; ++i) {
        macro.comp.Write(2);
    }
    macro.comp.EndLine();
    ASSERT_EQ(1u, macro.data.statements.size());
    EXPECT_EQ(CMacComp::kMaxLineWords - 1, Statement(0).size());
}

struct CompileErrorCase {
    std::vector<std::wstring> lines;
    const wchar_t* message;
};

TEST_F(MacroCompileTest, RefusesWrongStructureWithItsMessage)
{
    const CompileErrorCase cases[] = {
        {{L"end"}, L"line:1 ERROR 不正な end です。\n"},
        {{L"x = 1", L"break"}, L"line:2 ERROR 不正なbreakです。\n"},
        {{L"func f()", L"end", L"break"}, L"line:3 ERROR 不正なbreakです。\n"},
        {{L"return 1"}, L"line:1 ERROR 不正なreturnです。\n"},
        {{L"x = left"}, L"line:1 ERROR 不正な記述です: left\n"},
        {{L"x = 1 if"}, L"line:1 ERROR 不正な記述です: if\n"},
        {{L"elif 1"}, L"line:1 ERROR 不正な記述です: elif\n"},
        {{L"x = inputbox"}, L"line:1 ERROR 不正な記述です: inputbox\n"},
        {{L"if 1", L"end x"}, L"line:2 ERROR 不正な記述です: x\n"},
        {{L"search_next", L"+"}, L"line:2 ERROR 不正な記述です: +\n"},
        {{L"func main()", L"end", L"main()"}, L"line:3 ERROR main関数の呼出はできません。\n"},
        {{L"func f()", L"end", L"var f"}, L"line:3 ERROR 関数名と重複しています: f\n"},
        {{L"var"}, L"line:1 ERROR 識別子 が必要です。\n"},
        {{L"var 1"}, L"line:1 ERROR 識別子 が 1 の前に必要です。\n"},
        {{L"var a = 1"}, L"line:1 ERROR 不正な記述です: =\n"},
        {{L"func f()", L"  var $a", L"end"}, L"line:2 ERROR 関数内のvar宣言では $ 付き名前を指定できません: $a\n"},
        {{L"var a", L"var a"}, L"line:2 ERROR 識別子が重複しています: a\n"},
        {{L"func f(a)", L"  var a", L"end"}, L"line:2 ERROR 識別子が重複しています: a\n"},
        {{L"func f(1)", L"end"}, L"line:1 ERROR 識別子が必要です: 1\n"},
        {{L"x = 1", L"func 2()"}, L"line:2 ERROR 識別子が必要です: 2\n"},
        {{L"var a[x]"}, L"line:1 ERROR 配列長は正の整数定数で指定してください: x\n"},
        {{L"var a[2.5]"}, L"line:1 ERROR 配列長は正の整数定数で指定してください: 2.5\n"},
        {{L"var a[99999999999999999999]"},
         L"line:1 ERROR 配列長は正の整数定数で指定してください: 99999999999999999999\n"},
        {{L"var a[2][3]"}, L"line:1 ERROR 多次元配列は宣言できません。\n"},
        {{L"var a[3"}, L"line:1 ERROR ] が必要です。\n"},
        {{L"if 1", L"func f()", L"end", L"end"}, L"line:2 ERROR 関数定義の位置が不正です。\n"},
        {{L"func f()", L"func g()", L"end", L"end"}, L"line:2 ERROR 関数定義の位置が不正です。\n"},
        {{L"func main(a)", L"end"}, L"line:2 ERROR main関数では仮引数を指定できません。\n"},
        {{L"if 1", L"x = 1"}, L"line:2 ERROR end が必要です。\n"},
        {{L"func f()", L""}, L"line:2 ERROR end が必要です。\n"},
        {{L"while 1", L"else", L"end"}, L"line:2 ERROR end が else の前に必要です。\n"},
        {{L"if 1", L"else", L"elif 2", L"end"}, L"line:3 ERROR end が elif の前に必要です。\n"},
        {{L"option 1"}, L"line:1 ERROR option指定が不正です。\n"},
        {{L"option \"VAR\""}, L"line:1 ERROR option指定が不正です。\n"},
        {{L"option \"var\" x"}, L"line:1 ERROR 不正な記述です: x\n"},
        {{L"func $f()", L"end"}, L"line:1 ERROR 変数名以外で $ を使うことはできません: $f\n"},
        {{L"func f($a)", L"end"}, L"line:1 ERROR 変数名以外で $ を使うことはできません: $a\n"},
        {{L"func f()", L"end", L"func f()", L"end"}, L"line:3 ERROR 名前が重複しています: f\n"},
        {{L"func f(a, a)", L"end"}, L"line:1 ERROR 名前が重複しています: a\n"},
        {{L"func f", L"end"}, L"line:1 ERROR ( が必要です。\n"},
        {{L"func f(a b)", L"end"}, L"line:1 ERROR ) が b の前に必要です。\n"},
        {{L"func f() x", L"end"}, L"line:1 ERROR 不正な記述です: x\n"},
        {{L"x = \"abc"}, L"line:1 ERROR 文字列リテラルが閉じていない。\n"},
        {{L"x = 1", L"y = 1 ++ 2"}, L"line:2 ERROR 不正なトークンです: ++\n"},
    };
    for (const CompileErrorCase& c : cases) {
        EXPECT_EQ(c.message, CompileError(c.lines)) << testing::PrintToString(c.lines);
    }
}

TEST_F(MacroCompileTest, AFileThatCannotBeOpenedIsReportedOnLineZero)
{
    const std::wstring path = folder.Path(L"missing.mac");
    EXPECT_THROW(macro.comp.Compile(path.c_str()), CMacExcept);
    EXPECT_EQ(L"line:0 ERROR " + path + L"をオープンできません\n", ErrorText());
}

TEST_F(MacroCompileTest, AFailedCompilationLeavesTheFileClosedOnceTheEngineClosesIt)
{
    const std::wstring path = WriteSource({L"x = 1", L"y = @", L"z = 2"});
    EXPECT_THROW(macro.comp.Compile(path.c_str()), CMacExcept);
    EXPECT_EQ(L"line:2 ERROR 不正なトークンです: @\n", ErrorText());
    macro.lex.Close();
    // Mend the file and compile again from its start.
    WriteSource({L"x = 1", L"y = 2"});
    calls.boxes.clear();
    Compile({L"x = 1", L"y = 2"});
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(3u, macro.data.statements.size());
    EXPECT_TRUE(::DeleteFileW(path.c_str()));
}

TEST_F(MacroCompileTest, ACompiledFileClosesItselfAtItsEnd)
{
    const std::wstring path = WriteSource({L"x = 1"});
    macro.comp.Compile(path.c_str());
    EXPECT_TRUE(::DeleteFileW(path.c_str()));
}

TEST_F(MacroCompileTest, ASourceWrittenLikeARecordingCompilesToTheRecordedStatements)
{
    macro.StartRecord();
    macro.rec.recordedTexts[0].Append(L"a\"b");
    macro.rec.recordedTexts[1].Append(L"C:\\dir");
    macro.rec.recordedTexts[2].Append(L"*.txt");
    for (int i = 0; i < 6; ++i) {
        macro.rec.recordedNumbers[i] = i % 2;
    }
    macro.Record(10309, 0, nullptr);
    macro.Record(10002, 0, L"typed");
    macro.rec.recordedNumbers[0] = 12;
    macro.rec.recordedNumbers[1] = 1;
    macro.Record(10311, 0, nullptr);
    macro.Record(10208, L'\t', nullptr);
    macro.Record(10029, 0, nullptr);
    macro.StopRecord();
    const std::vector<Words> recorded = macro.data.statements;

    Compile({L"search_grep", L" \"a\\\"b\"", L" \"C:\\\\dir\"", L" \"*.txt\"", L" 0 1 0 1 0 1", L"write \"typed\"",
             L"goline 12 1", L"tab_ins", L""});
    EXPECT_EQ(recorded, macro.data.statements);
}

TEST_F(MacroCompileTest, EveryRecordedPlainCommandIsTheBuiltInOfItsNameTableEntry)
{
    const uint32_t commands[] = {10003, 10005, 10006, 10007, 10008, 10009, 10010, 10011, 10012, 10013, 10014,
                                 10015, 10016, 10017, 10018, 10019, 10020, 10021, 10022, 10024, 10025, 10026,
                                 10027, 10028, 10030, 10140, 10201, 10202, 10203, 10204, 10205, 10206, 10207,
                                 10208, 10209, 10210, 10211, 10212, 10213, 10215, 10217, 10218, 10219, 10220,
                                 10221, 10222, 10223, 10224, 10225, 10226, 10308, 10312, 10313, 10351};
    macro.StartRecord();
    for (const uint32_t command : commands) {
        macro.Record(command, 0, nullptr);
    }
    ASSERT_EQ(std::size(commands) + 1, macro.data.statements.size());
    for (size_t i = 0; i < std::size(commands); ++i) {
        const uint32_t token = macro.lex.TokenOfCommand(commands[i]);
        EXPECT_NE(0u, token) << commands[i];
        EXPECT_EQ((Words{static_cast<uint16_t>(token), 0}), Statement(i + 1)) << commands[i];
    }
}

}  // namespace
