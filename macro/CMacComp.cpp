#include "macro/CMacComp.h"

#include "macro/CMacData.h"
#include "macro/CMacLex.h"
#include "macro/CMacRun.h"
#include "macro/CMacSym.h"

namespace {

// Indexes and jump targets are single code words.
constexpr int32_t kMaxIndex = 0xFFFF;
// The longest array a declaration may ask for; a longer one would only exhaust memory.
constexpr double kMaxArrayLength = 1000000;

bool IsOneOf(uint32_t code, std::initializer_list<uint32_t> codes)
{
    for (const uint32_t c : codes) {
        if (code == c) {
            return true;
        }
    }
    return false;
}

bool InRange(uint32_t code, uint32_t first, uint32_t last)
{
    return code >= first && code <= last;
}

// Keywords and built-in names that cannot stand inside a statement.
bool IsMisplacedWord(uint32_t code)
{
    return InRange(code, TOK_FUNC, TOK_ELIF) || code == TOK_FOR || InRange(code, TOK_WHILE, TOK_EXIT) ||
           InRange(code, TOK_WRITECH, TOK_PAGESETUP) || InRange(code, TOK_PRINTER, TOK_DEL_RIGHT) ||
           InRange(code, TOK_STAMP_DATE, TOK_INPUTBOX);
}

// Built-ins whose statement is their code and the rest of their line.
bool IsPlainBuiltIn(uint32_t code)
{
    return code == TOK_EXIT || InRange(code, TOK_WRITECH, TOK_PAGESETUP) || InRange(code, TOK_PRINTER, TOK_DEL_RIGHT) ||
           InRange(code, TOK_STAMP_DATE, TOK_CREATE_TABLE) || code == TOK_SEARCH_RELEASE ||
           InRange(code, TOK_GOLINE, TOK_SIGN) || code == TOK_INPUTBOX;
}

// The number of source lines after a built-in that hold one argument each; 0 for the others.
int ArgumentLineCount(uint32_t code)
{
    if (IsOneOf(code, {TOK_SEARCH_NEXT, TOK_SEARCH_PREV, TOK_FILE_NEW, TOK_FILE_OPEN, TOK_FILE_SAVE})) {
        return 1;
    }
    if (IsOneOf(code, {TOK_REPLACE_NEXT, TOK_REPLACE_PREV, TOK_REPLACE_ALL, TOK_SORT_DATE})) {
        return 2;
    }
    return code == TOK_SEARCH_GREP ? 3 : 0;
}

bool StartsWithDollar(const std::wstring& name)
{
    return !name.empty() && name[0] == L'$';
}

}  // namespace

CMacComp::CMacComp(CMacLex& lex, CMacSym& sym, CMacRun& run, CMacData& data)
    : lex_(lex), sym_(sym), run_(run), data_(data)
{
}

void CMacComp::Reset()
{
    data_.statements.clear();
    data_.globalSymbols.clear();
    data_.localSymbols.clear();
    data_.firstLocal = 0;
    written_ = 0;
}

void CMacComp::Write(uint16_t word)
{
    if (written_ >= kMaxLineWords) {
        written_ = 0;
        RaiseTooLong();
    }
    line_[written_++] = word;
}

void CMacComp::EndLine()
{
    line_[written_++] = 0;
    const size_t words = written_;
    written_ = 0;
    if (words >= kMaxLineWords) {
        RaiseTooLong();
    }
    data_.statements.emplace_back(line_, line_ + words);
}

void CMacComp::RaiseTooLong() const
{
    data_.RaiseError(L"変換後の内部コードが長すぎます。式を短くしてください。");
}

void CMacComp::RaiseBadText() const
{
    data_.RaiseError(L"不正な記述です: " + token_.text);
}

void CMacComp::WriteIndex(int32_t index)
{
    if (index < 0 || index > kMaxIndex) {
        data_.RaiseError(L"定数または名前が多すぎます。");
    }
    Write(static_cast<uint16_t>(index));
}

void CMacComp::Compile(const wchar_t* path)
{
    PrepareCompile();
    Reset();
    DeclareFunctions(path);
    EndLine();
    lex_.Open(path);
    NextLine();
    while (token_.code != TOK_EOF) {
        Statement();
    }
    run_.startStatement = 1;
    if (mainIndex_ != -1) {
        run_.startStatement = static_cast<int32_t>(data_.statements.size());
        Write(TOK_CALL);
        WriteIndex(mainIndex_);
        Write(TOK_LPAREN);
        Write(TOK_RPAREN);
        EndLine();
    }
}

void CMacComp::PrepareCompile()
{
    lex_.InitCharClasses();
    mainIndex_ = -1;
    blockDepth_ = 0;
    loopDepth_ = 0;
    inFunction = false;
    declarationsRequired = false;
    nextLocalSlot = 0;
    written_ = 0;
    token_ = CMacToken();
    data_.currentStatement = -1;
}

void CMacComp::DeclareFunctions(const wchar_t* path)
{
    lex_.Open(path);
    for (;;) {
        lex_.ReadLine();
        const CMacToken first = lex_.Next();
        if (first.code == TOK_EOF) {
            return;
        }
        if (first.code != TOK_FUNC) {
            continue;
        }
        token_ = lex_.Next();
        TakeIdentifier();
        sym_.Declare(symbol_, SYM_FUNCTION);
    }
}

void CMacComp::NextToken()
{
    token_ = lex_.Next();
}

void CMacComp::NextLine()
{
    lex_.ReadLine();
    token_ = lex_.Next();
}

void CMacComp::Statement()
{
    const uint32_t code = token_.code;
    switch (code) {
    case TOK_FUNC:
        FuncDefinition();
        return;
    case TOK_VAR:
        Var();
        return;
    case TOK_IF:
        IfStatement();
        return;
    case TOK_FOR:
    case TOK_WHILE:
        ++loopDepth_;
        Block();
        EndStatement();
        --loopDepth_;
        return;
    case TOK_END:
        data_.RaiseError(L"不正な end です。");
    case TOK_BREAK:
        if (loopDepth_ < 1) {
            data_.RaiseError(L"不正なbreakです。");
        }
        PlainStatement();
        return;
    case TOK_RETURN:
        if (!inFunction) {
            data_.RaiseError(L"不正なreturnです。");
        }
        PlainStatement();
        return;
    case TOK_OPTION:
        Option();
        return;
    default:
        break;
    }
    if (IsPlainBuiltIn(code)) {
        PlainStatement();
    } else if (const int lines = ArgumentLineCount(code)) {
        BuiltInWithArguments(lines);
    } else {
        EncodeLine();
    }
}

void CMacComp::PlainStatement()
{
    Write(static_cast<uint16_t>(token_.code));
    NextToken();
    EncodeLine();
}

void CMacComp::IfStatement()
{
    Block();
    while (token_.code == TOK_ELIF) {
        Block();
    }
    if (token_.code == TOK_ELSE) {
        Block();
    }
    EndStatement();
}

void CMacComp::Block()
{
    Write(static_cast<uint16_t>(token_.code));
    Write(0);
    const size_t header = data_.lineCounter;
    NextToken();
    EncodeLine();
    ++blockDepth_;
    Body();
    --blockDepth_;
    SetTarget(header);
}

void CMacComp::Body()
{
    while (!IsOneOf(token_.code, {TOK_ELIF, TOK_ELSE, TOK_END, TOK_EOF})) {
        Statement();
    }
}

void CMacComp::SetTarget(size_t header)
{
    // The header's line was ended before its body, so its statement exists.
    data_.statements.at(header).at(1) = static_cast<uint16_t>(data_.lineCounter);
}

void CMacComp::EndStatement()
{
    if (token_.code != TOK_END) {
        data_.RaiseError(FormatExpected(token_.text, L"end"));
    }
    Write(TOK_END);
    NextToken();
    EndOfLine();
}

void CMacComp::EndOfLine()
{
    if (token_.code != TOK_EOL) {
        RaiseBadText();
    }
    EndLine();
    NextLine();
}

void CMacComp::EncodeLine()
{
    while (token_.code != TOK_EOL && token_.code != TOK_EOF) {
        const uint32_t code = token_.code;
        if (code == TOK_IDENT) {
            WriteName();
            continue;
        }
        if (code == TOK_INTEGER || code == TOK_REAL) {
            Write(static_cast<uint16_t>(code));
            WriteIndex(run_.AddNumber(token_.value));
        } else if (code == TOK_STRING) {
            Write(TOK_STRING);
            WriteIndex(run_.AddString(token_.text));
        } else if (IsMisplacedWord(code)) {
            RaiseBadText();
        } else {
            Write(static_cast<uint16_t>(code));
        }
        NextToken();
    }
    EndLine();
    NextLine();
}

void CMacComp::WriteName()
{
    TakeIdentifier();
    const std::wstring& name = symbol_.name;
    const int32_t function = sym_.Find(name, L'F');
    if (function != -1) {
        if (name == L"main") {
            data_.RaiseError(L"main関数の呼出はできません。");
        }
        Write(TOK_CALL);
        WriteIndex(function);
        return;
    }
    int32_t index = sym_.Find(name, L'V');
    if (index == -1) {
        if (declarationsRequired) {
            data_.RaiseError(L"変数宣言が必要です: " + name);
        }
        index = sym_.Declare(symbol_, SYM_VARIABLE);
    }
    Write(sym_.IsLocalName(name) ? TOK_LOCAL : TOK_GLOBAL);
    WriteIndex(index);
}

void CMacComp::BuiltInWithArguments(int lines)
{
    Write(static_cast<uint16_t>(token_.code));
    EndLine();
    NextLine();
    ArgumentLines(lines);
    EncodeLine();
}

void CMacComp::ArgumentLines(int lines)
{
    int done = 0;
    while (done < lines) {
        switch (token_.code) {
        case TOK_EOL:
        case TOK_EOF:
            return;
        case TOK_IDENT:
            WriteName();
            if (++done == lines) {
                return;
            }
            continue;
        case TOK_STRING:
        case TOK_INTEGER:
        case TOK_REAL:
            // A number on an argument line stands for the empty text.
            Write(TOK_STRING);
            WriteIndex(run_.AddString(token_.code == TOK_STRING ? token_.text : std::wstring()));
            EndLine();
            NextLine();
            ++done;
            continue;
        default:
            RaiseBadText();
        }
    }
}

void CMacComp::FuncDefinition()
{
    if (blockDepth_ > 0) {
        data_.RaiseError(L"関数定義の位置が不正です。");
    }
    inFunction = true;
    nextLocalSlot = 0;
    data_.firstLocal = static_cast<uint32_t>(data_.localSymbols.size());
    Write(TOK_FUNC);
    Write(0);
    const size_t header = data_.lineCounter;
    NextToken();
    const std::wstring name = token_.text;
    const int32_t function = sym_.Find(name, L'F');
    if (function == -1) {
        // The first pass declared every function, so this is a name it refused.
        data_.RaiseError(L"識別子が必要です: " + name);
    }
    const size_t f = static_cast<size_t>(function);
    data_.globalSymbols[f].type = VAL_NUMBER;
    NextToken();
    token_ = lex_.Expect(token_, TOK_LPAREN);
    Write(TOK_LPAREN);
    if (token_.code != TOK_RPAREN) {
        for (;;) {
            TakeIdentifier();
            const int32_t parameter = sym_.Declare(symbol_, SYM_PARAMETER);
            Write(TOK_LOCAL);
            WriteIndex(parameter);
            ++data_.globalSymbols[f].paramCount;
            if (token_.code != TOK_COMMA) {
                break;
            }
            Write(TOK_COMMA);
            NextToken();
        }
    }
    token_ = lex_.Expect(token_, TOK_RPAREN);
    Write(TOK_RPAREN);
    EndOfLine();
    ++blockDepth_;
    Body();
    --blockDepth_;
    SetTarget(header);
    EndStatement();
    data_.globalSymbols[f].frameSize = nextLocalSlot;
    if (name == L"main") {
        mainIndex_ = function;
        if (data_.globalSymbols[f].paramCount != 0) {
            data_.RaiseError(L"main関数では仮引数を指定できません。");
        }
    }
    inFunction = false;
}

void CMacComp::Var()
{
    Write(TOK_VAR);
    CopySourceText();
    do {
        NextToken();
        CheckVarName();
        TakeIdentifier();
        ArraySuffix();
        sym_.Declare(symbol_, SYM_VARIABLE);
    } while (token_.code == TOK_COMMA);
    EndOfLine();
}

void CMacComp::Option()
{
    Write(TOK_OPTION);
    CopySourceText();
    NextToken();
    if (token_.code != TOK_STRING || token_.text != L"var") {
        data_.RaiseError(L"option指定が不正です。");
    }
    declarationsRequired = true;
    NextToken();
    EndOfLine();
}

void CMacComp::CopySourceText()
{
    for (const wchar_t unit : lex_.RestOfLine()) {
        Write(static_cast<uint16_t>(unit));
    }
    Write(0);
}

void CMacComp::CheckVarName() const
{
    if (token_.code != TOK_IDENT) {
        data_.RaiseError(FormatExpected(token_.text, L"識別子"));
    }
    const std::wstring& name = token_.text;
    if (inFunction && StartsWithDollar(name)) {
        data_.RaiseError(L"関数内のvar宣言では $ 付き名前を指定できません: " + name);
    }
    if (sym_.Find(name, L'F') != -1) {
        data_.RaiseError(L"関数名と重複しています: " + name);
    }
    if (sym_.Find(name, sym_.IsLocalName(name) ? L'L' : L'G') != -1) {
        data_.RaiseError(L"識別子が重複しています: " + name);
    }
}

void CMacComp::TakeIdentifier()
{
    if (token_.code != TOK_IDENT) {
        data_.RaiseError(L"識別子が必要です: " + token_.text);
    }
    symbol_ = CMacSymbol();
    symbol_.name = token_.text;
    NextToken();
}

void CMacComp::ArraySuffix()
{
    symbol_.arrayLength = 0;
    if (token_.code != TOK_LBRACKET) {
        return;
    }
    NextToken();
    if (token_.code != TOK_INTEGER || token_.value > kMaxArrayLength) {
        data_.RaiseError(L"配列長は正の整数定数で指定してください: " + token_.text);
    }
    symbol_.arrayLength = static_cast<uint32_t>(token_.value) + 1;
    NextToken();
    token_ = lex_.Expect(token_, TOK_RBRACKET);
    if (token_.code == TOK_LBRACKET) {
        data_.RaiseError(L"多次元配列は宣言できません。");
    }
}
