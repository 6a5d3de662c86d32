#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/macro/MacroSourceFixture.h"

namespace {

struct Tok {
    uint32_t code;
    std::wstring text;
    double value = 0;
};

bool operator==(const Tok& a, const Tok& b)
{
    return a.code == b.code && a.text == b.text && a.value == b.value;
}

std::ostream& operator<<(std::ostream& out, const Tok& t)
{
    return out << "{" << t.code << ", " << testing::PrintToString(t.text) << ", " << t.value << "}";
}

class MacroLexTest : public MacroSourceFixture {
protected:
    // The tokens of one source line, up to its end.
    std::vector<Tok> Tokens(const std::wstring& line)
    {
        macro.lex.Open(WriteSource({line}).c_str());
        macro.lex.ReadLine();
        std::vector<Tok> tokens;
        for (int i = 0; i < 100; ++i) {
            const CMacToken token = macro.lex.Next();
            if (token.code == TOK_EOL) {
                break;
            }
            tokens.push_back(Tok{token.code, token.text, token.value});
        }
        macro.lex.Close();
        return tokens;
    }

    // The error box text of lexing every line of a file to its end.
    std::wstring LexError(const std::vector<std::wstring>& lines)
    {
        const std::wstring path = WriteSource(lines);
        EXPECT_THROW(
            {
                macro.lex.Open(path.c_str());
                for (size_t i = 0; i <= lines.size(); ++i) {
                    macro.lex.ReadLine();
                    while (macro.lex.Next().code < TOK_EOF) {
                    }
                }
            },
            CMacExcept);
        macro.lex.Close();
        return ErrorText();
    }
};

struct TokenCase {
    const wchar_t* line;
    std::vector<Tok> tokens;
};

// clang-format off
TEST_F(MacroLexTest, SplitsLinesIntoTokens)
{
    const TokenCase cases[] = {
        {L"x==y", {{254, L"x"}, {164, L"=="}, {254, L"y"}}},
        {L"x=>y", {{254, L"x"}, {61, L"="}, {168, L">"}, {254, L"y"}}},
        {L"a<>b", {{254, L"a"}, {166, L"<"}, {168, L">"}, {254, L"b"}}},
        {L"a<=b>=c!=d&&e||!f", {{254, L"a"}, {167, L"<="}, {254, L"b"}, {169, L">="}, {254, L"c"}, {165, L"!="},
                                {254, L"d"}, {170, L"&&"}, {254, L"e"}, {171, L"||"}, {33, L"!"}, {254, L"f"}}},
        {L"12abc", {{255, L"12", 12}, {254, L"abc"}}},
        {L"3.5", {{256, L"3.5", 3.5}}},
        {L"1.", {{256, L"1.", 1}}},
        {L"007", {{255, L"007", 7}}},
        {L"$a", {{254, L"$a"}}},
        {L"a$b", {{254, L"a"}, {254, L"$b"}}},
        {L"$", {{254, L"$"}}},
        {L"_x9 Left func_x", {{254, L"_x9"}, {254, L"Left"}, {254, L"func_x"}}},
        {L"x // comment \"", {{254, L"x"}}},
        {L"// only a comment", {}},
        {L"", {}},
        {L"   \t  ", {}},
        {L"a\x3000" L"b", {{254, L"a"}, {254, L"b"}}},
        {L"\"a\\\\b\"", {{257, L"a\\b"}}},
        {L"\"q\\\"x\" \"\"", {{257, L"q\"x"}, {257, L""}}},
        {L"\"\\n\"", {{257, L"n"}}},
        {L"\"日本語　テキスト\"", {{257, L"日本語　テキスト"}}},
        {L"for i=1 to 10 step 2", {{155, L"for"}, {254, L"i"}, {61, L"="}, {255, L"1", 1}, {156, L"to"},
                                   {255, L"10", 10}, {157, L"step"}, {255, L"2", 2}}},
        {L"x\\2%3*4/5-6+7", {{254, L"x"}, {92, L"\\"}, {255, L"2", 2}, {37, L"%"}, {255, L"3", 3}, {42, L"*"},
                             {255, L"4", 4}, {47, L"/"}, {255, L"5", 5}, {45, L"-"}, {255, L"6", 6}, {43, L"+"},
                             {255, L"7", 7}}},
        {L"a[1],b?c", {{254, L"a"}, {91, L"["}, {255, L"1", 1}, {93, L"]"}, {44, L","}, {254, L"b"}, {63, L"?"},
                       {254, L"c"}}},
        {L"left(1)", {{179, L"left"}, {40, L"("}, {255, L"1", 1}, {41, L")"}}},
        {L"writech \"x\"", {{173, L"writech"}, {257, L"x"}}},
        {L"mem_save inputbox file_save", {{252, L"mem_save"}, {247, L"inputbox"}, {246, L"file_save"}}},
        {L"func var if elif else while end break return option exit",
         {{150, L"func"}, {151, L"var"}, {152, L"if"}, {153, L"elif"}, {154, L"else"}, {158, L"while"},
          {159, L"end"}, {160, L"break"}, {161, L"return"}, {162, L"option"}, {163, L"exit"}}},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(c.tokens, Tokens(c.line)) << testing::PrintToString(std::wstring(c.line));
    }
    EXPECT_TRUE(calls.boxes.empty());
}
// clang-format on

TEST_F(MacroLexTest, ACommentKeepsReadingAsTheEndOfItsLine)
{
    macro.lex.Open(WriteSource({L"x // y", L"z"}).c_str());
    macro.lex.ReadLine();
    EXPECT_EQ(254u, macro.lex.Next().code);
    EXPECT_EQ(265u, macro.lex.Next().code);
    EXPECT_EQ(265u, macro.lex.Next().code);
    macro.lex.ReadLine();
    EXPECT_EQ(L"z", macro.lex.Next().text);
    macro.lex.ReadLine();
    EXPECT_EQ(264u, macro.lex.Next().code);
    EXPECT_EQ(264u, macro.lex.Next().code);
}

struct ErrorCase {
    const wchar_t* line;
    const wchar_t* message;
};

TEST_F(MacroLexTest, RefusesTextThatIsNoToken)
{
    const ErrorCase cases[] = {
        {L"x ++ 1", L"不正なトークンです: ++"},
        {L"x--", L"不正なトークンです: --"},
        {L"a & b", L"不正なトークンです: &"},
        {L"a | b", L"不正なトークンです: |"},
        {L".5", L"不正なトークンです: ."},
        {L"1.2.3", L"不正なトークンです: ."},
        {L"x;", L"不正なトークンです: ;"},
        {L"x:", L"不正なトークンです: :"},
        {L"@dummy", L"不正なトークンです: @"},
        {L"#", L"不正なトークンです: #"},
        {L"{", L"不正なトークンです: {"},
        {L"}", L"不正なトークンです: }"},
        {L"'a'", L"不正なトークンです: '"},
        {L"変数", L"不正なトークンです: 変"},
        {L"\"abc", L"文字列リテラルが閉じていない。"},
        {L"\"abc\\\"", L"文字列リテラルが閉じていない。"},
        {L"x = \"abc\\", L"文字列リテラルが閉じていない。"},
    };
    for (const ErrorCase& c : cases) {
        calls.boxes.clear();
        EXPECT_EQ(std::wstring(L"line:1 ERROR ") + c.message + L"\n", LexError({c.line}))
            << testing::PrintToString(std::wstring(c.line));
    }
}

TEST_F(MacroLexTest, ALineOf280CharactersIsReadAndOneOf281IsRefused)
{
    const std::wstring longest(280, L'a');
    const std::wstring tooLong = L"\"" + std::wstring(279, L'漢') + L"\"";
    EXPECT_EQ(L"line:2 ERROR プログラムは１行 280 文字以内で記述してください。\n", LexError({longest, tooLong}));
    EXPECT_EQ(2u, macro.data.lineCounter);
}

TEST_F(MacroLexTest, AFileOf2000LinesIsReadAndA2001stLineIsRefused)
{
    std::vector<std::wstring> lines(2000, L"x = 1");
    macro.lex.Open(WriteSource(lines).c_str());
    for (int i = 0; i < 2001; ++i) {
        macro.lex.ReadLine();
    }
    EXPECT_EQ(2000u, macro.data.lineCounter);
    EXPECT_EQ(264u, macro.lex.Next().code);
    macro.lex.Close();

    lines.push_back(L"");
    EXPECT_EQ(L"line:2001 ERROR プログラムが 2000 を超えました。\n", LexError(lines));
}

TEST_F(MacroLexTest, ALastLineWithoutLineFeedIsRead)
{
    const std::wstring path = folder.Path(L"nofeed.mac");
    WriteFileBytes(path, "a\r\nb c");
    macro.lex.Open(path.c_str());
    macro.lex.ReadLine();
    EXPECT_EQ(L"a", macro.lex.Next().text);
    EXPECT_EQ(265u, macro.lex.Next().code);
    macro.lex.ReadLine();
    EXPECT_EQ(L"b", macro.lex.Next().text);
    EXPECT_EQ(L"c", macro.lex.Next().text);
    EXPECT_EQ(265u, macro.lex.Next().code);
    EXPECT_EQ(2u, macro.data.lineCounter);
    macro.lex.ReadLine();
    EXPECT_EQ(264u, macro.lex.Next().code);
    EXPECT_EQ(2u, macro.data.lineCounter);
}

TEST_F(MacroLexTest, AFileThatCannotBeOpenedIsReportedOnLineZero)
{
    const std::wstring path = folder.Path(L"missing.mac");
    macro.data.lineCounter = 7;
    EXPECT_THROW(macro.lex.Open(path.c_str()), CMacExcept);
    EXPECT_EQ(L"line:0 ERROR " + path + L"をオープンできません\n", ErrorText());
    // The failed stream reads as the end of the file, not as a stale line.
    macro.lex.ReadLine();
    EXPECT_EQ(264u, macro.lex.Next().code);
}

TEST_F(MacroLexTest, TheSourceFileIsClosedAtItsEndAndByClose)
{
    const std::wstring path = WriteSource({L"x", L"y"});
    macro.lex.Open(path.c_str());
    macro.lex.ReadLine();
    // An open source file cannot be deleted, which is what the deletions below rely on.
    EXPECT_FALSE(::DeleteFileW(path.c_str()));
    macro.lex.Close();
    EXPECT_TRUE(::DeleteFileW(path.c_str()));

    const std::wstring other = WriteSource({L"x"}, L"other.mac");
    macro.lex.Open(other.c_str());
    macro.lex.ReadLine();
    macro.lex.ReadLine();
    EXPECT_EQ(264u, macro.lex.Next().code);
    EXPECT_TRUE(::DeleteFileW(other.c_str()));
}

TEST_F(MacroLexTest, ExpectTakesTheNextTokenOrNamesWhatIsMissing)
{
    macro.lex.Open(WriteSource({L"( x"}).c_str());
    macro.lex.ReadLine();
    const CMacToken open = macro.lex.Next();
    const CMacToken x = macro.lex.Expect(open, TOK_LPAREN);
    EXPECT_EQ(L"x", x.text);
    const CMacToken end = macro.lex.Next();
    EXPECT_THROW(macro.lex.Expect(end, TOK_RPAREN), CMacExcept);
    EXPECT_EQ(L"line:1 ERROR ) が必要です。\n", ErrorText());
    calls.boxes.clear();
    EXPECT_THROW(macro.lex.Expect(x, TOK_RBRACKET), CMacExcept);
    EXPECT_EQ(L"line:1 ERROR ] が x の前に必要です。\n", ErrorText());
    calls.boxes.clear();
    EXPECT_THROW(macro.lex.Expect(x, TOK_INTEGER), CMacExcept);
    EXPECT_EQ(L"line:1 ERROR x が不正です。\n", ErrorText());
}

TEST(MacroFormatExpectedTest, HasThreeForms)
{
    EXPECT_EQ(L"end が必要です。", FormatExpected(L"", L"end"));
    EXPECT_EQ(L"else が不正です。", FormatExpected(L"else", L""));
    EXPECT_EQ(L"識別子 が 1 の前に必要です。", FormatExpected(L"1", L"識別子"));
}

TEST(MacroNameTableTest, HoldsItsEntriesInTheirFixedOrder)
{
    CMacData data;
    const CMacLex lex(data);
    const CMacKeyword* table = lex.keywords;
    EXPECT_STREQ(L"func", table[0].name);
    EXPECT_EQ(150u, table[0].token);
    EXPECT_STREQ(L"exit", table[13].name);
    EXPECT_EQ(163u, table[13].token);
    EXPECT_STREQ(L"(", table[14].name);
    EXPECT_STREQ(L"\"", table[36].name);
    EXPECT_EQ(34u, table[36].token);
    EXPECT_EQ(172u, table[37].token);
    for (uint32_t i = 0; i < 74; ++i) {
        EXPECT_EQ(173 + i, table[38 + i].token);
        EXPECT_NE(0u, table[38 + i].command);
    }
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(247 + i, table[112 + i].token);
        EXPECT_EQ(0u, table[112 + i].command);
    }
    EXPECT_EQ(253u, table[118].token);
    for (size_t i = 0; i < CMacLex::kKeywordCount; ++i) {
        for (size_t j = i + 1; j < CMacLex::kKeywordCount; ++j) {
            if (table[i].command != 0) {
                EXPECT_NE(table[i].command, table[j].command) << i << " " << j;
            }
        }
    }
}

// clang-format off
TEST(MacroNameTableTest, NamesTokensAndMapsCommands)
{
    CMacData data;
    const CMacLex lex(data);
    const struct {
        uint32_t code;
        const wchar_t* name;
    } names[] = {
        {150, L"func"}, {159, L"end"}, {40, L"("}, {92, L"\\"}, {61, L"="}, {166, L"<"}, {168, L">"},
        {171, L"||"}, {34, L"\""}, {172, L"@dummy"}, {173, L"writech"}, {204, L"pagesetup"},
        {218, L"space_to_tab"}, {242, L"view_browser"}, {246, L"file_save"}, {247, L"inputbox"},
        {252, L"mem_save"}, {253, L""}, {254, L""}, {264, L""}, {265, L""}, {266, L""}, {0, L""},
    };
    for (const auto& n : names) {
        EXPECT_EQ(n.name, lex.TokenName(n.code)) << n.code;
    }
    const struct {
        uint32_t command;
        uint32_t token;
    } commands[] = {
        {10001, 173}, {10208, 177}, {10209, 178}, {10030, 203}, {10139, 204}, {10141, 206}, {10201, 207},
        {10210, 214}, {10214, 218}, {10226, 230}, {10303, 231}, {10310, 238}, {10311, 239}, {10351, 242},
        {10405, 243}, {10101, 244}, {10102, 245}, {10108, 246}, {10029, 0}, {10406, 0}, {0, 0},
    };
    for (const auto& c : commands) {
        EXPECT_EQ(c.token, lex.TokenOfCommand(c.command)) << c.command;
        if (c.token != 0) {
            EXPECT_EQ(c.command, lex.CommandOfToken(c.token)) << c.token;
        }
    }
    EXPECT_EQ(0u, lex.CommandOfToken(TOK_INPUTBOX));
    EXPECT_EQ(0u, lex.CommandOfToken(TOK_IF));
    EXPECT_EQ(0u, lex.CommandOfToken(TOK_IDENT));
}
// clang-format on

TEST(MacroNameTableTest, ShowsRunTimeTokensForMessages)
{
    CMacData data;
    data.globalSymbols.resize(2);
    data.globalSymbols[1].name = L"$g";
    data.localSymbols.resize(1);
    data.localSymbols[0].name = L"loc";
    const CMacLex lex(data);
    auto text = [&lex](uint32_t code, const wchar_t* str, double value, int32_t index) {
        CMacRunToken token;
        token.code = code;
        token.text = str;
        token.value = value;
        token.index = index;
        return lex.TokenText(token);
    };
    EXPECT_EQ(L"3.5", text(TOK_REAL, L"", 3.5, -1));
    EXPECT_EQ(L"12", text(TOK_INTEGER, L"", 12, -1));
    EXPECT_EQ(L"1e+06", text(TOK_INTEGER, L"", 1000000, -1));
    EXPECT_EQ(L"0.333333", text(TOK_REAL, L"", 1.0 / 3, -1));
    EXPECT_EQ(L"\"ab\"", text(TOK_STRING, L"ab", 0, -1));
    EXPECT_EQ(L"$g", text(TOK_GLOBAL, L"", 0, 1));
    EXPECT_EQ(L"$g", text(TOK_CALL, L"", 0, 1));
    EXPECT_EQ(L"loc", text(TOK_LOCAL, L"", 0, 0));
    EXPECT_EQ(L"", text(TOK_LOCAL, L"", 0, 5));
    EXPECT_EQ(L"", text(TOK_EOL, L"", 0, -1));
    EXPECT_EQ(L",", text(TOK_COMMA, L"", 0, -1));
    EXPECT_EQ(L"goline", text(TOK_GOLINE, L"", 0, -1));
    EXPECT_EQ(L"", text(TOK_IDENT, L"", 0, -1));
}

TEST(MacroErrorTest, ShowsTheLineAndEveryPartUpToTheAbsentOne)
{
    RecordingSystemCalls calls;
    CMacData data;
    data.lineCounter = 12;
    EXPECT_THROW(data.RaiseError(L"プログラムは１行 ", 280, L" 文字以内で記述してください。"), CMacExcept);
    data.currentStatement = 4;
    EXPECT_THROW(data.RaiseError(L"a", CMacMsgPart(), L"never shown"), CMacExcept);
    data.currentStatement = -1;
    CMacMsgPart empty;
    empty.kind = '-';
    EXPECT_THROW(data.RaiseError(-5, empty, L"x", 7), CMacExcept);
    ASSERT_EQ(3u, calls.boxes.size());
    EXPECT_EQ(L"line:12 ERROR プログラムは１行 280 文字以内で記述してください。\n", calls.boxes[0].text);
    EXPECT_EQ(L"line:4 ERROR a\n", calls.boxes[1].text);
    EXPECT_EQ(L"line:12 ERROR -5x7\n", calls.boxes[2].text);
    for (const RecordedBox& box : calls.boxes) {
        EXPECT_EQ(L"マクロエラー", box.caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), box.type);
    }
}

TEST(MacroErrorTest, CutsALongMessageAtTheBoxBuffer)
{
    RecordingSystemCalls calls;
    CMacData data;
    EXPECT_THROW(data.RaiseError(std::wstring(2000, L'x')), CMacExcept);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(1023u, calls.boxes[0].text.size());
}

}  // namespace
