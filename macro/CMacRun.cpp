#include "macro/CMacRun.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <sstream>

#include "core/CGlobal.h"
#include "core/CSingleton.h"
#include "core/UpdateFlags.h"
#include "macro/CDlgInputBox.h"
#include "macro/CMacData.h"
#include "macro/CMacDataFile.h"
#include "macro/CMacLex.h"
#include "macro/CMacSymbol.h"
#include "macro/CMacroTarget.h"
#include "macro/MacroSyntax.h"
#include "macro/MacroToken.h"
#include "view/CEditView.h"

namespace {

// A data file whose lines could not be written (a full disk, a file taken meanwhile).
const wchar_t kDataNotWritten[] = L"ファイルに書き込めませんでした。";

// Macro function calls nest on the interpreter's own stack (about 2 KB a call); a call is
// refused while less than this is left, which also covers the deepest expression of a line.
constexpr ULONG_PTR kStackMargin = 256 * 1024;

// Frames above the global variables grow in steps of this many value slots.
constexpr size_t kFrameGrowth = 256;

// The three data files of mem_open_in to mem_save and their modes.
constexpr int32_t kLastHandle = 2;
constexpr int kClosed = 0;
constexpr int kReading = 1;
constexpr int kWriting = 2;
// mem_load takes at most this many characters of a data line.
constexpr size_t kMaxDataLine = 1000;
// The executors read the numbers of a command from a list of this many, as the recorder keeps
// them; the file commands take six.
constexpr size_t kCommandNumbers = 10;
constexpr int kFileNumbers = 6;
// writech and write take at most this many characters of a formatted number.
constexpr size_t kMaxNumberText = 20;

bool IsBlockBoundary(uint32_t code)
{
    return code == TOK_ELIF || code == TOK_ELSE || code == TOK_END;
}

// A number as it is stored: truncated toward zero to 32 bits; a value outside that range (and
// NaN) becomes the most negative integer, as the processor's conversion gives it.
int32_t Truncate(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

bool StackHasRoom()
{
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    ::GetCurrentThreadStackLimits(&low, &high);
    return reinterpret_cast<ULONG_PTR>(&low) > low + kStackMargin;
}

int32_t WrappingAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// A number as a wide output stream writes a double with its default settings.
std::wstring FormatDefault(double value)
{
    std::wostringstream stream;
    stream << value;
    return stream.str();
}

// A number without fraction digits, as writech and write append it.
std::wstring FormatWhole(double value)
{
    wchar_t buffer[400];
    swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%.0lf", value);
    std::wstring text(buffer);
    if (text.size() > kMaxNumberText) {
        text.resize(kMaxNumberText);
    }
    return text;
}

// The decimal integer at the start of a text: leading white space and a sign allowed, 0 when
// there is none; clamped to 32 bits.
int32_t LeadingInteger(const std::wstring& text)
{
    return static_cast<int32_t>(wcstol(text.c_str(), nullptr, 10));
}

bool IsDataNumberChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'-';
}

// A string item of a data file: between double quotes, a backslash before every backslash
// and double quote.
std::wstring QuotedItem(const std::wstring& text)
{
    std::wstring item = L"\"";
    for (const wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            item.push_back(L'\\');
        }
        item.push_back(c);
    }
    item.push_back(L'"');
    return item;
}

}  // namespace

CMacRun::CMacRun(CMacLex& lex, CMacSym& sym, CMacData& data, CModalHost& host)
    : lex_(lex), sym_(sym), data_(data), host_(host)
{
}

// ---------------------------------------------------------------------------------------------
// Constant tables

int32_t CMacRun::AddNumber(double value)
{
    const auto found = std::find(numbers.begin(), numbers.end(), value);
    if (found != numbers.end()) {
        return static_cast<int32_t>(found - numbers.begin());
    }
    numbers.push_back(value);
    return static_cast<int32_t>(numbers.size() - 1);
}

int32_t CMacRun::AddString(const std::wstring& text)
{
    const auto found = std::find(strings.begin(), strings.end(), text);
    if (found != strings.end()) {
        return static_cast<int32_t>(found - strings.begin());
    }
    strings.push_back(text);
    return static_cast<int32_t>(strings.size() - 1);
}

void CMacRun::ClearConstants()
{
    std::vector<double>().swap(numbers);
    std::vector<std::wstring>().swap(strings);
}

// ---------------------------------------------------------------------------------------------
// Messages

void CMacRun::Fail(const CMacMsgPart& a)
{
    data_.RaiseError(a);
}

void CMacRun::Fail(const CMacMsgPart& a, const CMacMsgPart& b)
{
    data_.RaiseError(a, b);
}

void CMacRun::Fail(const CMacMsgPart& a, const CMacMsgPart& b, const CMacMsgPart& c)
{
    data_.RaiseError(a, b, c);
}

void CMacRun::Fail(const CMacMsgPart& a, const CMacMsgPart& b, const CMacMsgPart& c, const CMacMsgPart& d)
{
    data_.RaiseError(a, b, c, d);
}

std::wstring CMacRun::Text(const CMacRunToken& token) const
{
    return lex_.TokenText(token);
}

std::wstring CMacRun::Name(uint32_t code) const
{
    return lex_.TokenName(code);
}

int32_t& CMacRun::Current()
{
    return data_.currentStatement;
}

// ---------------------------------------------------------------------------------------------
// Run loop and statements

void CMacRun::Execute()
{
    frameBase_ = 0;
    frameTop_ = static_cast<int32_t>(data_.globalNumbers.size());
    GrowValues(data_.globalNumbers.size() + data_.localStackReserve);
    breakFlag_ = false;
    returnFlag_ = false;
    exitFlag_ = false;
    Current() = startStatement;
    lastStatement_ = static_cast<int32_t>(data_.statements.size()) - 1;
    while (Current() <= lastStatement_ && !exitFlag_) {
        Step();
    }
    if (!numberStack_.empty()) {
        Fail(L"stkが残っています", static_cast<int32_t>(numberStack_.size()));
    }
    Current() = -1;
    std::vector<int32_t>().swap(data_.globalNumbers);
    data_.globalStrings.clear();
}

void CMacRun::PollStop()
{
    MSG message;
    if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Only the stop dialog sees messages while a macro runs; every other one is dropped.
        const HWND stopDialog = data_.stopDialog.hDlg;
        if (stopDialog && ::IsDialogMessageW(stopDialog, &message) && data_.stopDialog.stopRequested) {
            throw CMacExit();
        }
    }
    if (data_.stopDialog.stopRequested) {
        throw CMacExit();
    }
}

void CMacRun::Step()
{
    PollStop();
    ResetExpression();
    if (Current() > lastStatement_ || exitFlag_) {
        return;
    }
    reader_.PointAt(Current());
    token_ = reader_.Next();
    switch (token_.code) {
    case TOK_FUNC:
        // A function body runs only when it is called.
        Current() = token_.target + 1;
        return;
    case TOK_VAR:
    case TOK_OPTION:
    case TOK_EOL:
        break;
    case TOK_IF:
        RunIf();
        return;
    case TOK_FOR:
        RunFor();
        return;
    case TOK_WHILE:
        RunWhile();
        return;
    case TOK_BREAK:
        if (RunBreak()) {
            return;
        }
        break;
    case TOK_RETURN:
        if (RunReturn()) {
            return;
        }
        break;
    case TOK_EXIT:
        token_ = reader_.Next();
        exitFlag_ = true;
        return;
    case TOK_GLOBAL:
    case TOK_LOCAL:
        RunAssignment();
        break;
    case TOK_CALL:
        CallFunction(token_.index);
        PopNumber();
        break;
    default:
        if (!IsBuiltInToken(token_.code)) {
            Fail(L"不正な記述です: ", Name(token_.code));
        }
        Command(token_.code);
        break;
    }
    ++Current();
}

void CMacRun::RunBlock()
{
    while (!breakFlag_) {
        if (returnFlag_ || exitFlag_ || Current() > lastStatement_) {
            return;
        }
        if (IsBlockBoundary(reader_.First(Current()).code)) {
            return;
        }
        Step();
    }
}

void CMacRun::RunBody(int32_t first)
{
    Current() = first;
    RunBlock();
}

int32_t CMacRun::BlockEnd(int32_t target)
{
    // The branches chain through their targets to the end; a chain can hold no more links
    // than there are statements.
    for (size_t links = 0; links <= data_.statements.size(); ++links) {
        const CMacRunToken first = reader_.First(target);
        if (first.code != TOK_ELIF && first.code != TOK_ELSE) {
            break;
        }
        target = first.target;
    }
    return target;
}

void CMacRun::RunIf()
{
    const int32_t header = Current();
    int32_t branch = token_.target;
    const int32_t end = BlockEnd(branch);
    if (EvaluateNumber(TOK_IF, 0) != 0) {
        RunBody(header + 1);
        Current() = end + 1;
        return;
    }
    for (;;) {
        Current() = branch;
        reader_.PointAt(branch);
        token_ = reader_.Next();
        if (token_.code == TOK_ELIF) {
            const int32_t next = token_.target;
            ResetExpression();
            token_ = reader_.Next();
            if (EvaluateNumber(0, 0) != 0) {
                RunBody(branch + 1);
                break;
            }
            branch = next;
            continue;
        }
        if (token_.code == TOK_ELSE) {
            RunBody(branch + 1);
        }
        break;
    }
    Current() = end + 1;
}

void CMacRun::RunFor()
{
    const int32_t header = Current();
    const int32_t end = token_.target;
    token_ = reader_.Next();
    const CMacRunToken variable = token_;
    const int32_t slot = VarSlot(variable);
    const double start = EvaluateNumber(TOK_ASSIGN, 0);
    if (Symbol(variable).type == VAL_NONE) {
        SetType(variable, VAL_NUMBER);
    }
    NumberAt(slot) = Truncate(start);
    const double limit = EvaluateNumber(TOK_TO, 0);
    const double increment = token_.code == TOK_STEP ? EvaluateNumber(TOK_STEP, 0) : 1;
    for (;;) {
        const double value = NumberAt(slot);
        if (increment >= 0 ? value > limit : value < limit) {
            break;
        }
        RunBody(header + 1);
        if (breakFlag_ || returnFlag_ || exitFlag_) {
            breakFlag_ = false;
            break;
        }
        NumberAt(slot) = WrappingAdd(NumberAt(slot), Truncate(increment));
        Current() = header;
        // An empty body runs no statement, so the loop itself gives the stop button its chance.
        PollStop();
    }
    Current() = end + 1;
}

void CMacRun::RunWhile()
{
    const int32_t header = Current();
    const int32_t end = token_.target;
    double condition = EvaluateNumber(TOK_WHILE, 0);
    while (condition != 0) {
        RunBody(header + 1);
        if (breakFlag_ || returnFlag_ || exitFlag_) {
            breakFlag_ = false;
            break;
        }
        Current() = header;
        PollStop();
        ResetExpression();
        reader_.PointAt(header);
        token_ = reader_.Next();
        condition = EvaluateNumber(TOK_WHILE, 0);
    }
    Current() = end + 1;
}

bool CMacRun::RunBreak()
{
    token_ = reader_.Next();
    if (token_.code == TOK_EOL || EvaluateNumber(TOK_QUESTION, 0) != 0) {
        breakFlag_ = true;
    }
    return breakFlag_;
}

bool CMacRun::RunReturn()
{
    double value = functionResult_;
    token_ = reader_.Next();
    if (token_.code != TOK_QUESTION && token_.code != TOK_EOL) {
        value = EvaluateNumber(0, 0);
    }
    if (token_.code == TOK_EOL || EvaluateNumber(TOK_QUESTION, 0) != 0) {
        returnFlag_ = true;
        functionResult_ = Truncate(value);
    }
    return returnFlag_;
}

void CMacRun::RunAssignment()
{
    const CMacRunToken target = token_;
    const int32_t slot = VarSlot(target);
    TypeAssignment(target);
    switch (Symbol(target).type) {
    case VAL_NUMBER: {
        const int32_t value = Truncate(EvaluateNumber(TOK_ASSIGN, 0));
        NumberAt(slot) = value;
        break;
    }
    case VAL_STRING: {
        Expect(TOK_ASSIGN);
        EvaluateExpression();
        PopNumber();
        std::wstring text = PopString();
        StringAt(slot) = std::move(text);
        break;
    }
    default: {
        const int32_t value = Truncate(EvaluateNumber(TOK_ASSIGN, 0));
        SetType(target, VAL_NUMBER);
        NumberAt(slot) = value;
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Expressions

void CMacRun::Expect(uint32_t code)
{
    if (token_.code == code) {
        token_ = reader_.Next();
        return;
    }
    if (code == TOK_EOL) {
        Fail(L"不正な記述です: " + Text(token_));
    }
    Fail(FormatExpected(token_.code == TOK_EOL ? std::wstring() : Text(token_), Name(code)));
}

void CMacRun::ExpectEndOfLine()
{
    if (token_.code != TOK_EOL) {
        Fail(L"不正な記述です: " + Text(token_));
    }
}

void CMacRun::Evaluate(uint32_t first, uint32_t last)
{
    if (first != 0) {
        Expect(first);
    }
    Expression(kLoosestLevel);
    if (last != 0) {
        Expect(last);
    }
}

double CMacRun::EvaluateNumber(uint32_t first, uint32_t last)
{
    Evaluate(first, last);
    return PopNumber();
}

void CMacRun::EvaluateExpression()
{
    Expression(kLoosestLevel);
}

void CMacRun::Expression(int level)
{
    if (level >= kPrimaryLevel) {
        Primary();
        return;
    }
    Expression(level + 1);
    while (OperatorLevel(token_.code) == level) {
        const uint32_t op = token_.code;
        token_ = reader_.Next();
        Expression(level + 1);
        ApplyOperator(op);
    }
}

void CMacRun::ApplyOperator(uint32_t op)
{
    if (exprType_ == VAL_STRING) {
        StringOp(op);
    } else {
        NumericOp(op);
    }
}

void CMacRun::Primary()
{
    const uint32_t code = token_.code;
    switch (code) {
    case TOK_NOT:
    case TOK_PLUS:
    case TOK_MINUS: {
        token_ = reader_.Next();
        Primary();
        const double value = PopNumber();
        PushNumber(code == TOK_MINUS ? -value : code == TOK_NOT ? (value == 0 ? 1 : 0) : value);
        return;
    }
    case TOK_LPAREN:
        Evaluate(TOK_LPAREN, TOK_RPAREN);
        return;
    case TOK_INTEGER:
    case TOK_REAL:
        TypeCheck(VAL_NUMBER);
        PushNumber(token_.value);
        token_ = reader_.Next();
        return;
    case TOK_STRING:
        TypeCheck(VAL_STRING);
        PushString(token_.text);
        token_ = reader_.Next();
        PushNumber(1);
        return;
    case TOK_GLOBAL:
    case TOK_LOCAL:
        PrimaryVariable();
        return;
    case TOK_CALL:
        CallFunction(token_.index);
        return;
    default:
        return;
    }
}

void CMacRun::PrimaryVariable()
{
    const CMacRunToken variable = token_;
    CheckInitialized(variable);
    if (Symbol(variable).type == VAL_NUMBER) {
        TypeCheck(VAL_NUMBER);
        const int32_t slot = VarSlot(variable);
        PushNumber(NumberAt(slot));
    } else {
        TypeCheck(VAL_STRING);
        const int32_t slot = VarSlot(variable);
        PushString(StringAt(slot));
        PushNumber(1);
    }
}

void CMacRun::NumericOp(uint32_t op)
{
    const double right = PopNumber();
    const double left = PopNumber();
    if (op == TOK_MOD || op == TOK_DIV || op == TOK_IDIV) {
        if (right == 0 || (op != TOK_DIV && Truncate(right) == 0)) {
            Fail(L"ゼロ除算です。");
        }
    }
    // The integer operators work in 64 bits, where the quotient of the most negative integer
    // by -1 still fits.
    const int64_t whole = Truncate(left);
    const int64_t divisor = Truncate(right);
    switch (op) {
    case TOK_PLUS:
        PushNumber(left + right);
        return;
    case TOK_MINUS:
        PushNumber(left - right);
        return;
    case TOK_MUL:
        PushNumber(left * right);
        return;
    case TOK_DIV:
        PushNumber(left / right);
        return;
    case TOK_MOD:
        PushNumber(static_cast<double>(whole % divisor));
        return;
    case TOK_IDIV:
        PushNumber(static_cast<double>(whole / divisor));
        return;
    default:
        break;
    }
    bool holds = false;
    switch (op) {
    case TOK_EQ:
        holds = left == right;
        break;
    case TOK_NE:
        holds = left != right;
        break;
    case TOK_LT:
        holds = left < right;
        break;
    case TOK_LE:
        holds = left <= right;
        break;
    case TOK_GT:
        holds = left > right;
        break;
    case TOK_GE:
        holds = left >= right;
        break;
    case TOK_AND:
        holds = left != 0 && right != 0;
        break;
    case TOK_OR:
        holds = left != 0 || right != 0;
        break;
    default:
        break;
    }
    PushNumber(holds ? 1 : 0);
    // A truth value joins operands of either type.
    ResetExpression();
}

void CMacRun::StringOp(uint32_t op)
{
    if (op != TOK_PLUS && op != TOK_EQ && op != TOK_NE) {
        Fail(L"文字列に対する不正な演算です");
    }
    PopNumber();
    PopNumber();
    const std::wstring right = PopString();
    const std::wstring left = PopString();
    if (op == TOK_PLUS) {
        PushString(left + right);
        PushNumber(0);
        return;
    }
    const bool equal = left == right;
    PushNumber((op == TOK_EQ) == equal ? 1 : 0);
    ResetExpression();
}

void CMacRun::TypeCheck(uint8_t type)
{
    if (exprType_ == VAL_NONE) {
        exprType_ = type;
    } else if (exprType_ != type) {
        Fail(L"違う型が演算されました");
    }
}

void CMacRun::ResetExpression()
{
    stringStack_.clear();
    exprType_ = VAL_NONE;
}

double CMacRun::PopNumber()
{
    if (numberStack_.empty()) {
        Fail(L"stack underflow");
    }
    const double value = numberStack_.back();
    numberStack_.pop_back();
    return value;
}

std::wstring CMacRun::PopString()
{
    if (stringStack_.empty()) {
        Fail(L"string stack underflow");
    }
    std::wstring text = std::move(stringStack_.back());
    stringStack_.pop_back();
    return text;
}

// ---------------------------------------------------------------------------------------------
// Variables

CMacSymbol& CMacRun::Symbol(const CMacRunToken& token)
{
    if (token.code == TOK_GLOBAL) {
        return data_.globalSymbols.at(static_cast<size_t>(token.index));
    }
    if (token.code == TOK_LOCAL) {
        return data_.localSymbols.at(static_cast<size_t>(token.index));
    }
    Fail(L"変数名が必要です: ", Text(token));
}

int32_t CMacRun::VarBase(const CMacRunToken& token)
{
    const CMacSymbol& symbol = Symbol(token);
    const int32_t slot = static_cast<int32_t>(symbol.slot);
    return token.code == TOK_LOCAL ? slot + frameBase_ : slot;
}

int32_t CMacRun::VarSlot(const CMacRunToken& token)
{
    const int32_t base = VarBase(token);
    const uint32_t length = Symbol(token).arrayLength;
    token_ = reader_.Next();
    if (length == 0) {
        return base;
    }
    const double subscript = EvaluateSubscript();
    const int32_t index = Truncate(subscript);
    if (index != subscript) {
        Fail(L"添え字は端数のない数値で指定してください。");
    }
    if (index < 0 || static_cast<uint32_t>(index) >= length) {
        Fail(index, L"は添え字範囲外です（添え字範囲:0-", static_cast<int32_t>(length - 1), L"）");
    }
    return base + index;
}

double CMacRun::EvaluateSubscript()
{
    // A subscript is a number of its own: the element it selects may hold strings.
    const uint8_t outerType = exprType_;
    std::vector<std::wstring> outerStrings;
    outerStrings.swap(stringStack_);
    exprType_ = VAL_NONE;
    const double subscript = EvaluateNumber(TOK_LBRACKET, TOK_RBRACKET);
    exprType_ = outerType;
    stringStack_.swap(outerStrings);
    return subscript;
}

void CMacRun::CheckInitialized(const CMacRunToken& token)
{
    if (Symbol(token).type == VAL_NONE) {
        Fail(L"初期化されていない変数が使用されました: ", Text(token));
    }
}

void CMacRun::SetType(const CMacRunToken& token, uint8_t type)
{
    CMacSymbol& symbol = Symbol(token);
    if (symbol.type != VAL_NONE) {
        return;
    }
    symbol.type = type;
    if (symbol.arrayLength != 0) {
        const int32_t base = VarBase(token);
        for (uint32_t i = 0; i < symbol.arrayLength; ++i) {
            NumberAt(base + static_cast<int32_t>(i)) = 0;
        }
    }
}

void CMacRun::TypeAssignment(const CMacRunToken& target)
{
    const CMacCodeReader::Place place = reader_.Where();
    const CMacRunToken current = token_;
    Expect(TOK_ASSIGN);
    for (CMacRunToken item = token_; item.code != TOK_EOL; item = reader_.Next()) {
        if (item.code == TOK_LBRACKET) {
            // Subscripts are numbers of their own and do not type the target.
            for (int depth = 1; depth > 0 && item.code != TOK_EOL;) {
                item = reader_.Next();
                depth += item.code == TOK_LBRACKET ? 1 : item.code == TOK_RBRACKET ? -1 : 0;
            }
            if (item.code == TOK_EOL) {
                break;
            }
            continue;
        }
        TypeOfRightSide(target, item);
    }
    reader_.GoTo(place);
    token_ = current;
}

void CMacRun::TypeOfRightSide(const CMacRunToken& target, const CMacRunToken& item)
{
    CMacSymbol& symbol = Symbol(target);
    uint8_t itemType = VAL_NONE;
    switch (item.code) {
    case TOK_NOT:
    case TOK_MINUS:
        if (symbol.type == VAL_STRING) {
            Fail(L"不正なオペランドが使用されました: ", Text(item));
        }
        itemType = VAL_NUMBER;
        break;
    case TOK_INTEGER:
    case TOK_REAL:
    case TOK_CALL:
        itemType = VAL_NUMBER;
        break;
    case TOK_STRING:
        itemType = VAL_STRING;
        break;
    case TOK_GLOBAL:
    case TOK_LOCAL:
        CheckInitialized(item);
        symbol.type = Symbol(item).type;
        return;
    default:
        return;
    }
    if (symbol.type == VAL_NONE) {
        SetType(target, itemType);
    } else if (symbol.type != itemType) {
        Fail(Text(item), L" が型の違う変数 ", Text(target), L" に代入されようとしています");
    }
}

int32_t& CMacRun::NumberAt(int32_t slot)
{
    GrowValues(static_cast<size_t>(slot) + 1);
    return data_.globalNumbers[static_cast<size_t>(slot)];
}

std::wstring& CMacRun::StringAt(int32_t slot)
{
    GrowValues(static_cast<size_t>(slot) + 1);
    return data_.globalStrings[static_cast<size_t>(slot)];
}

void CMacRun::GrowValues(size_t slots)
{
    if (data_.globalNumbers.size() < slots) {
        data_.globalNumbers.resize(slots, 0);
    }
    if (data_.globalStrings.size() < slots) {
        data_.globalStrings.resize(slots);
    }
}

// ---------------------------------------------------------------------------------------------
// Function calls

void CMacRun::CallFunction(int32_t function)
{
    token_ = reader_.Next();
    token_ = reader_.Next();
    const int count = WalkCallArguments(reader_, token_, [this] { EvaluateExpression(); });
    token_ = reader_.Next();
    // The first argument ends on top, where the first parameter takes it.
    std::vector<int32_t> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Truncate(PopNumber()));
    }
    for (const int32_t argument : arguments) {
        PushNumber(argument);
    }
    EnterFunction(function);
}

void CMacRun::EnterFunction(int32_t function)
{
    const CMacSymbol& symbol = data_.globalSymbols.at(static_cast<size_t>(function));
    if (!StackHasRoom()) {
        Fail(L"関数の呼出が深すぎます。");
    }
    const CMacRunToken token = token_;
    const int32_t frameBase = frameBase_;
    const int32_t frameTop = frameTop_;
    const CMacCodeReader::Place place = reader_.Where();
    const int32_t statement = Current();
    // The caller's expression goes on after the call with its own type and strings.
    const uint8_t exprType = exprType_;
    std::vector<std::wstring> strings;
    strings.swap(stringStack_);

    Current() = static_cast<int32_t>(symbol.slot);
    frameBase_ = frameTop_;
    frameTop_ = frameBase_ + static_cast<int32_t>(symbol.frameSize);
    if (static_cast<size_t>(frameTop_) >= data_.globalNumbers.size()) {
        GrowValues((static_cast<size_t>(frameTop_) / kFrameGrowth + 1) * kFrameGrowth);
    }
    functionResult_ = 1;
    reader_.PointAt(Current());
    token_ = reader_.Next();
    token_ = reader_.Next();
    token_ = reader_.Next();
    BindParameters();
    token_ = reader_.Next();
    ++Current();
    RunBlock();
    returnFlag_ = false;
    PushNumber(functionResult_);

    Current() = statement;
    token_ = token;
    frameBase_ = frameBase;
    reader_.GoTo(place);
    frameTop_ = frameTop;
    exprType_ = exprType;
    stringStack_.swap(strings);
}

void CMacRun::BindParameters()
{
    while (token_.code == TOK_LOCAL) {
        const CMacRunToken parameter = token_;
        SetType(parameter, VAL_NUMBER);
        const int32_t value = Truncate(PopNumber());
        const int32_t slot = VarSlot(parameter);
        NumberAt(slot) = value;
        if (token_.code == TOK_COMMA) {
            token_ = reader_.Next();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Built-in commands

void CMacRun::Command(uint32_t code)
{
    const BuiltInArgs args = ArgsOf(code);
    switch (code) {
    case TOK_WRITECH:
        WriteChars(TextList());
        return;
    case TOK_WRITE: {
        const std::wstring text = TextList();
        RunEdit(10002, 0, reinterpret_cast<intptr_t>(text.c_str()));
        return;
    }
    case TOK_TAB:
        RunEdit(10004, L'\t', 0);
        return;
    case TOK_STAMP:
        Stamp();
        return;
    case TOK_SIGN: {
        token_ = reader_.Next();
        const std::vector<int32_t> numbers = ReadNumbers(1);
        if (numbers.size() == 1) {
            RunEdit(10405, 0, numbers[0]);
        }
        return;
    }
    case TOK_FILE_NEW:
    case TOK_FILE_OPEN:
    case TOK_FILE_SAVE:
        RunFile(lex_.CommandOfToken(code));
        return;
    case TOK_INPUTBOX:
        InputBox();
        return;
    case TOK_MEM_OPEN_IN:
    case TOK_MEM_OPEN_OUT:
        OpenDataFile(code == TOK_MEM_OPEN_OUT);
        return;
    case TOK_MEM_CLOSE:
        CloseDataFile();
        return;
    case TOK_MEM_LOAD:
        LoadData();
        return;
    case TOK_MEM_SAVE:
        SaveData();
        return;
    default:
        break;
    }
    if (args.shape == ArgShape::Numbers || args.shape == ArgShape::Lines || code == TOK_PRINTER) {
        RunDialog(lex_.CommandOfToken(code), args.lines, args.numbers);
        return;
    }
    RunEdit(lex_.CommandOfToken(code), 0, 0);
}

void CMacRun::RunEdit(uint32_t command, uintptr_t wParam, intptr_t lParam)
{
    CMacroTarget* edit = data_.targetEditWnd;
    CEditView* pane = edit ? edit->ActivePane() : nullptr;
    if (!pane) {
        return;
    }
    UpdateFlags flags = pane->ExecEditCommand(command, wParam, lParam, 0);
    edit->Update(flags);
    // The pane shows the result while the macro goes on.
    ::SendMessageW(pane->hWnd, WM_PAINT, 0, 0);
}

void CMacRun::RunDialog(uint32_t command, int lines, int count)
{
    std::vector<std::wstring> texts;
    if (lines > 0) {
        ReadStringArgs(texts, lines);
    } else {
        token_ = reader_.Next();
    }
    std::vector<int32_t> numbers = ReadNumbers(count);
    CMacroTarget* edit = data_.targetEditWnd;
    CEditView* pane = edit ? edit->ActivePane() : nullptr;
    // An exit inside a number's expression leaves the list short: the command is skipped.
    if (!pane || numbers.size() < static_cast<size_t>(count)) {
        return;
    }
    numbers.resize(kCommandNumbers, 0);
    texts.resize(3);
    const wchar_t* pointers[3] = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str()};
    UpdateFlags flags = pane->ExecDialogCommandFromMacro(command, pointers, numbers.data());
    edit->Update(flags);
}

void CMacRun::RunFile(uint32_t command)
{
    std::vector<std::wstring> texts;
    ReadStringArgs(texts, 1);
    std::vector<int32_t> numbers = ReadNumbers(kFileNumbers);
    CMacroTarget* edit = data_.targetEditWnd;
    CEditView* pane = edit ? edit->ActivePane() : nullptr;
    if (!pane || numbers.size() < static_cast<size_t>(kFileNumbers)) {
        return;
    }
    numbers.resize(kCommandNumbers, 0);
    UpdateFlags flags = pane->ExecFileCommandFromMacro(command, texts[0].c_str(), numbers.data());
    edit->Update(flags);
}

std::vector<int32_t> CMacRun::ReadNumbers(int count)
{
    std::vector<int32_t> numbers;
    for (int i = 0; i < count; ++i) {
        const double value = EvaluateNumber(0, 0);
        if (!exitFlag_) {
            numbers.push_back(Truncate(value));
        }
    }
    return numbers;
}

void CMacRun::ReadStringArgs(std::vector<std::wstring>& list, int count)
{
    for (int i = 0; i < count; ++i) {
        reader_.PointAt(++Current());
        token_ = reader_.Next();
        EvaluateNumber(0, 0);
        list.push_back(PopString());
    }
    ResetExpression();
    reader_.PointAt(++Current());
    token_ = reader_.Next();
}

std::wstring CMacRun::TextList()
{
    std::wstring text;
    do {
        ResetExpression();
        token_ = reader_.Next();
        if (token_.code == TOK_STRING) {
            text += token_.text;
            token_ = reader_.Next();
        } else if (IsVariableToken(token_.code) && Symbol(token_).type != VAL_NUMBER) {
            EvaluateNumber(0, 0);
            text += PopString();
        } else {
            const double value = EvaluateNumber(0, 0);
            if (!exitFlag_) {
                text += FormatWhole(value);
            }
        }
    } while (token_.code == TOK_COMMA);
    return text;
}

void CMacRun::WriteChars(const std::wstring& text)
{
    for (const wchar_t unit : text) {
        RunEdit(10001, unit, 0);
    }
}

void CMacRun::Stamp()
{
    token_ = reader_.Next();
    const std::wstring text = token_.code == TOK_STRING ? token_.text : L"";
    RunEdit(10216, 0, reinterpret_cast<intptr_t>(text.c_str()));
}

void CMacRun::InputBox()
{
    token_ = reader_.Next();
    const uint8_t type = wcscmp(token_.text, L"I") == 0 ? VAL_NUMBER : VAL_STRING;
    token_ = reader_.Next();
    const CMacRunToken variable = token_;
    const int32_t slot = VarSlot(variable);
    const uint8_t had = Symbol(variable).type;
    if (had == VAL_NONE) {
        SetType(variable, type);
    } else if (had != type) {
        Fail(L"型が違います: ", Text(variable));
    }
    CDlgInputBox box;
    box.prompt = token_.text;
    CMacroTarget* edit = data_.targetEditWnd;
    const INT_PTR answered = box.Ask(edit ? edit->HostWindow() : nullptr, host_);
    if (edit) {
        edit->UpdateBits(UPD_FOCUS, 0);
    }
    const std::wstring answer = answered == 1 ? box.result : L"0";
    if (type == VAL_NUMBER) {
        NumberAt(slot) = LeadingInteger(answer);
    } else {
        StringAt(slot) = answer;
    }
}

void CMacRun::CheckFileHandle(int32_t handle, bool mustBeClosed, int wantedMode)
{
    if (handle < 0 || handle > kLastHandle) {
        Fail(L"ファイルハンドルは 0～", kLastHandle, L" の値を指定してください。");
    }
    if (mustBeClosed && data_.dataFiles[handle].IsOpen()) {
        Fail(L"ファイル ", handle, L" は既に開かれています。");
    }
    const int mode = data_.dataFileModes[handle];
    if (wantedMode == kClosed || mode == kClosed || mode == wantedMode) {
        return;
    }
    if (mode == kReading) {
        Fail(L"読み込み用ファイルです。\n書き込みできません。");
    }
    Fail(L"書き込み用ファイルです。\n読み込みできません。");
}

int32_t CMacRun::ReadHandle()
{
    token_ = reader_.Next();
    return Truncate(EvaluateNumber(0, 0));
}

void CMacRun::OpenDataFile(bool forWriting)
{
    const int32_t handle = ReadHandle();
    CheckFileHandle(handle, true, kClosed);
    Expect(TOK_LPAREN);
    ResetExpression();
    EvaluateNumber(0, 0);
    const std::wstring name = PopString();
    CMacDataFile& file = data_.dataFiles[handle];
    const bool opened = forWriting ? file.OpenForWriting(name) : file.OpenForReading(name);
    data_.dataFileModes[handle] = forWriting ? kWriting : kReading;
    Expect(TOK_RPAREN);
    if (!opened) {
        Fail(L"ファイルが開けませんでした。");
    }
}

void CMacRun::CloseDataFile()
{
    const int32_t handle = ReadHandle();
    CheckFileHandle(handle, false, kClosed);
    const bool written = data_.dataFiles[handle].Close();
    data_.dataFileModes[handle] = kClosed;
    if (!written) {
        Fail(kDataNotWritten);
    }
}

bool CMacRun::CloseDataFiles()
{
    // Files read go first: a file read and written by the same play is then free to be
    // replaced.
    bool written = true;
    for (const int mode : {kReading, kWriting, kClosed}) {
        for (int handle = 0; handle <= kLastHandle; ++handle) {
            if (data_.dataFileModes[handle] == mode) {
                written = data_.dataFiles[handle].Close() && written;
                data_.dataFileModes[handle] = kClosed;
            }
        }
    }
    return written;
}

void CMacRun::LoadData()
{
    const int32_t handle = ReadHandle();
    CheckFileHandle(handle, false, kReading);
    std::wstring line = data_.dataFiles[handle].ReadLine();
    if (line.size() > kMaxDataLine) {
        CSingleton<CGlobal>::GetInstance().MessageBoxFormat(nullptr, MB_OK, L"マクロ警告",
                                                            L"１行のデータサイズは %d 文字までです。",
                                                            static_cast<int>(kMaxDataLine));
        line.resize(kMaxDataLine);
    }
    size_t cursor = 0;
    do {
        ResetExpression();
        token_ = reader_.Next();
        const CMacRunToken variable = token_;
        if (Symbol(variable).type == VAL_NONE) {
            const size_t first = line.find_first_of(L"\"0123456789-", cursor);
            if (first == std::wstring::npos) {
                // Nothing left to give the variable a type: the list ends here.
                break;
            }
            SetType(variable, line[first] == L'"' ? VAL_STRING : VAL_NUMBER);
        }
        LoadVariable(variable, line, cursor);
    } while (token_.code == TOK_COMMA);
    token_ = reader_.Next();
}

void CMacRun::LoadVariable(const CMacRunToken& variable, const std::wstring& line, size_t& cursor)
{
    if (Symbol(variable).type == VAL_NUMBER) {
        while (cursor < line.size() && !IsDataNumberChar(line[cursor])) {
            ++cursor;
        }
        std::wstring digits;
        while (cursor < line.size() && IsDataNumberChar(line[cursor])) {
            digits.push_back(line[cursor++]);
        }
        const int32_t slot = VarSlot(variable);
        NumberAt(slot) = LeadingInteger(digits);
        return;
    }
    cursor = line.find(L'"', cursor);
    if (cursor == std::wstring::npos) {
        Fail(L"データの文字列リテラルが閉じていない。");
    }
    std::wstring text;
    for (++cursor;; ++cursor) {
        if (cursor < line.size() && line[cursor] == L'\\') {
            ++cursor;
        } else if (cursor < line.size() && line[cursor] == L'"') {
            break;
        }
        if (cursor >= line.size()) {
            Fail(L"データの文字列リテラルが閉じていない。");
        }
        text.push_back(line[cursor]);
    }
    ++cursor;
    const int32_t slot = VarSlot(variable);
    StringAt(slot) = std::move(text);
}

void CMacRun::SaveData()
{
    const int32_t handle = ReadHandle();
    CheckFileHandle(handle, false, kWriting);
    CMacDataFile& file = data_.dataFiles[handle];
    do {
        // Each item is an expression of its own, of either type.
        ResetExpression();
        token_ = reader_.Next();
        SaveItem(file);
        file.Write(L" ");
    } while (token_.code == TOK_COMMA);
    // A line that did not reach the disk ends the play; the file keeps its old content.
    if (!file.Write(L"\n")) {
        file.Abandon();
        data_.dataFileModes[handle] = kClosed;
        Fail(kDataNotWritten);
    }
    file.Flush();
    token_ = reader_.Next();
}

void CMacRun::SaveItem(CMacDataFile& file)
{
    if (token_.code == TOK_STRING) {
        file.Write(QuotedItem(token_.text));
        token_ = reader_.Next();
        return;
    }
    if (IsVariableToken(token_.code)) {
        CheckInitialized(token_);
        if (Symbol(token_).type == VAL_STRING) {
            EvaluateNumber(0, 0);
            file.Write(QuotedItem(PopString()));
            return;
        }
    }
    const double value = EvaluateNumber(0, 0);
    if (!exitFlag_) {
        file.Write(FormatDefault(value));
    }
}
