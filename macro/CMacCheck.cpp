#include "macro/CMacCheck.h"

#include <cwchar>

#include "macro/CMacData.h"
#include "macro/CMacLex.h"
#include "macro/CMacRun.h"
#include "macro/CMacSymbol.h"
#include "macro/MacroSyntax.h"
#include "macro/MacroToken.h"

CMacCheck::CMacCheck(CMacLex& lex, CMacData& data, const CMacRun& run)
    : lex_(lex), data_(data), reader_(data, run.numbers, run.strings)
{
}

void CMacCheck::Run()
{
    for (Current() = 1; static_cast<size_t>(Current()) < data_.statements.size(); ++Current()) {
        reader_.PointAt(Current());
        token_ = reader_.Next();
        Statement();
    }
}

void CMacCheck::Statement()
{
    const uint32_t code = token_.code;
    switch (code) {
    case TOK_FUNC:
    case TOK_VAR:
    case TOK_OPTION:
    case TOK_EOL:
        return;
    case TOK_IF:
    case TOK_ELIF:
    case TOK_WHILE:
        token_ = reader_.Next();
        Evaluate(0, TOK_EOL);
        return;
    case TOK_ELSE:
    case TOK_END:
    case TOK_EXIT:
        token_ = reader_.Next();
        ExpectEndOfLine();
        return;
    case TOK_FOR:
        token_ = reader_.Next();
        Variable(token_);
        Evaluate(TOK_ASSIGN, 0);
        Evaluate(TOK_TO, 0);
        if (token_.code == TOK_STEP) {
            Evaluate(TOK_STEP, 0);
        }
        ExpectEndOfLine();
        return;
    case TOK_BREAK:
        token_ = reader_.Next();
        if (token_.code == TOK_QUESTION) {
            Evaluate(TOK_QUESTION, 0);
        }
        ExpectEndOfLine();
        return;
    case TOK_RETURN:
        Return();
        return;
    case TOK_GLOBAL:
    case TOK_LOCAL:
        Variable(token_);
        Evaluate(TOK_ASSIGN, TOK_EOL);
        return;
    case TOK_CALL:
        Call(token_.index);
        ExpectEndOfLine();
        return;
    default:
        if (IsBuiltInToken(code)) {
            Command(code);
            return;
        }
        data_.RaiseError(L"不正な記述です: ", Name(code));
    }
}

void CMacCheck::Return()
{
    token_ = reader_.Next();
    if (token_.code == TOK_QUESTION) {
        Evaluate(TOK_QUESTION, 0);
    } else if (token_.code != TOK_EOL) {
        Evaluate(0, 0);
        if (token_.code == TOK_QUESTION) {
            Evaluate(TOK_QUESTION, 0);
        }
    }
    ExpectEndOfLine();
}

void CMacCheck::Call(int32_t function)
{
    token_ = reader_.Next();
    Expect(TOK_LPAREN);
    const int count = WalkCallArguments(reader_, token_, [this] { Evaluate(0, 0); });
    Expect(TOK_RPAREN);
    const CMacSymbol& symbol = data_.globalSymbols.at(static_cast<size_t>(function));
    if (count != symbol.paramCount) {
        data_.RaiseError(symbol.name, L" 関数の引数個数が誤っています。");
    }
}

void CMacCheck::Command(uint32_t code)
{
    token_ = reader_.Next();
    const BuiltInArgs args = ArgsOf(code);
    switch (args.shape) {
    case ArgShape::None:
        break;
    case ArgShape::Numbers:
        Expressions(args.numbers);
        break;
    case ArgShape::Lines:
        ArgumentLines(args.lines);
        Expressions(args.numbers);
        break;
    case ArgShape::TextList:
        ItemList();
        break;
    case ArgShape::Stamp:
        if (token_.code == TOK_STRING) {
            token_ = reader_.Next();
        }
        break;
    case ArgShape::InputBox:
        InputBox();
        break;
    case ArgShape::OpenFile:
        OpenDataFile();
        break;
    case ArgShape::LoadList:
        LoadList();
        break;
    case ArgShape::SaveList:
        SaveList();
        break;
    }
    ExpectEndOfLine();
}

void CMacCheck::Expressions(int count)
{
    for (int i = 0; i < count; ++i) {
        Evaluate(0, 0);
    }
}

void CMacCheck::ArgumentLines(int lines)
{
    for (int i = 0; i < lines; ++i) {
        reader_.PointAt(++Current());
        token_ = reader_.Next();
        Evaluate(0, 0);
    }
    reader_.PointAt(++Current());
    token_ = reader_.Next();
}

void CMacCheck::ItemList()
{
    for (;;) {
        if (token_.code == TOK_STRING) {
            token_ = reader_.Next();
        } else {
            Evaluate(0, 0);
        }
        if (token_.code != TOK_COMMA) {
            return;
        }
        token_ = reader_.Next();
    }
}

void CMacCheck::InputBox()
{
    if (token_.code != TOK_STRING) {
        data_.RaiseError(L"文字列が必要です: ", Text(token_));
    }
    if (wcscmp(token_.text, L"I") != 0 && wcscmp(token_.text, L"S") != 0) {
        data_.RaiseError(L"inputboxは型に I か S を使用してください: ", Text(token_));
    }
    token_ = reader_.Next();
    if (!IsVariableToken(token_.code)) {
        data_.RaiseError(L"変数が必要です: ", Text(token_));
    }
    token_ = reader_.Next();
    if (token_.code != TOK_STRING) {
        data_.RaiseError(L"文字列が必要です: ", Text(token_));
    }
    token_ = reader_.Next();
}

void CMacCheck::OpenDataFile()
{
    Evaluate(0, 0);
    Expect(TOK_LPAREN);
    Evaluate(0, 0);
    Expect(TOK_RPAREN);
}

void CMacCheck::LoadList()
{
    Evaluate(0, 0);
    do {
        token_ = reader_.Next();
        if (!IsVariableToken(token_.code)) {
            data_.RaiseError(L"変数が必要です: ", Text(token_));
        }
        token_ = reader_.Next();
    } while (token_.code == TOK_COMMA);
    Expect(TOK_RPAREN);
}

void CMacCheck::SaveList()
{
    Evaluate(0, 0);
    do {
        token_ = reader_.Next();
        if (token_.code == TOK_STRING) {
            token_ = reader_.Next();
        } else {
            Evaluate(0, 0);
        }
    } while (token_.code == TOK_COMMA);
    Expect(TOK_RPAREN);
}

// ---------------------------------------------------------------------------------------------
// Expressions

void CMacCheck::Expect(uint32_t code)
{
    if (token_.code == code) {
        token_ = reader_.Next();
        return;
    }
    if (code == TOK_EOL) {
        data_.RaiseError(L"不正な記述です: " + Text(token_));
    }
    data_.RaiseError(FormatExpected(token_.code == TOK_EOL ? std::wstring() : Text(token_), Name(code)));
}

void CMacCheck::ExpectEndOfLine()
{
    if (token_.code != TOK_EOL) {
        data_.RaiseError(L"不正な記述です: " + Text(token_));
    }
}

void CMacCheck::Evaluate(uint32_t first, uint32_t last)
{
    if (first != 0) {
        Expect(first);
    }
    Expression(kLoosestLevel);
    if (last != 0) {
        Expect(last);
    }
}

void CMacCheck::Expression(int level)
{
    if (level >= kPrimaryLevel) {
        Primary();
        return;
    }
    Expression(level + 1);
    while (OperatorLevel(token_.code) == level) {
        token_ = reader_.Next();
        Expression(level + 1);
    }
}

void CMacCheck::Primary()
{
    switch (token_.code) {
    case TOK_NOT:
    case TOK_PLUS:
    case TOK_MINUS:
        token_ = reader_.Next();
        Primary();
        return;
    case TOK_LPAREN:
        Evaluate(TOK_LPAREN, TOK_RPAREN);
        return;
    case TOK_INTEGER:
    case TOK_REAL:
    case TOK_STRING:
        token_ = reader_.Next();
        return;
    case TOK_GLOBAL:
    case TOK_LOCAL:
        Variable(token_);
        return;
    case TOK_CALL:
        Call(token_.index);
        return;
    case TOK_EOL:
        data_.RaiseError(L"式が不正です。");
    default:
        data_.RaiseError(L"式誤り:", Text(token_));
    }
}

void CMacCheck::Variable(CMacRunToken token)
{
    const uint32_t length = Symbol(token).arrayLength;
    token_ = reader_.Next();
    if (length != 0) {
        // The subscript's value is the run's to judge; here only its syntax counts.
        Evaluate(TOK_LBRACKET, TOK_RBRACKET);
    }
}

const CMacSymbol& CMacCheck::Symbol(const CMacRunToken& token) const
{
    if (token.code == TOK_GLOBAL) {
        return data_.globalSymbols.at(static_cast<size_t>(token.index));
    }
    if (token.code == TOK_LOCAL) {
        return data_.localSymbols.at(static_cast<size_t>(token.index));
    }
    data_.RaiseError(L"変数名が必要です: ", Text(token));
}

std::wstring CMacCheck::Text(const CMacRunToken& token) const
{
    return lex_.TokenText(token);
}

std::wstring CMacCheck::Name(uint32_t code) const
{
    return lex_.TokenName(code);
}

int32_t& CMacCheck::Current()
{
    return data_.currentStatement;
}
