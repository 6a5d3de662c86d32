#include "macro/CMacRec.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "core/CAtomicFile.h"
#include "core/CSystemCalls.h"
#include "macro/CMacComp.h"
#include "macro/CMacData.h"
#include "macro/CMacLex.h"
#include "macro/CMacRun.h"
#include "macro/CMacroTarget.h"
#include "macro/MacroToken.h"

namespace {

// Source files are text in the Japanese code page.
constexpr UINT kSourceCodePage = 932;

// The commands recorded as the built-in of their name-table entry, without arguments.
bool IsPlainCommand(uint32_t command)
{
    const auto in = [command](uint32_t first, uint32_t last) { return command >= first && command <= last; };
    return command == 10003 || in(10005, 10022) || in(10024, 10028) || command == 10030 || command == 10140 ||
           in(10201, 10213) || command == 10215 || in(10217, 10226) || command == 10308 || command == 10312 ||
           command == 10313 || command == 10351;
}

// The commands recorded with numbers only: {command id, built-in, count of numbers 0 to n-1}.
struct NumbersBuiltIn {
    uint32_t command;
    uint16_t token;
    int numbers;
};
constexpr NumbersBuiltIn kNumbersBuiltIns[] = {
    {10023, TOK_SEL_SPECIFY, 3}, {10139, TOK_PAGESETUP, 4},    {10141, TOK_PRINTER, 0},
    {10311, TOK_GOLINE, 2},      {10214, TOK_SPACE_TO_TAB, 1}, {10405, TOK_SIGN, 1},
};

// The search and replace commands, grep and the date list: their built-in on a statement of
// its own, then one statement per text 0 to texts-1 and one for numbers 0 to numbers-1.
struct SearchBuiltIn {
    uint32_t command;
    uint16_t token;
    int texts;
    int numbers;
};
constexpr SearchBuiltIn kSearchBuiltIns[] = {
    {10303, TOK_SEARCH_NEXT, 1, 6},  {10304, TOK_SEARCH_PREV, 1, 6}, {10305, TOK_REPLACE_NEXT, 2, 6},
    {10306, TOK_REPLACE_PREV, 2, 6}, {10307, TOK_REPLACE_ALL, 2, 6}, {10309, TOK_SEARCH_GREP, 3, 6},
    {10310, TOK_SORT_DATE, 2, 7},
};

// A number as a wide stream writes a double by default: six significant digits.
std::wstring NumberText(double value)
{
    std::wostringstream text;
    text << value;
    return text.str();
}

// A string constant between double quotes, with a backslash before every double quote and
// backslash, as the lexer reads it back.
std::wstring QuotedText(const std::wstring& text)
{
    std::wstring quoted = L"\"";
    for (const wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            quoted += L'\\';
        }
        quoted += c;
    }
    quoted += L'"';
    return quoted;
}

// Writes one source line in the Japanese code page, ended by CR LF as every line feed inside
// it (a text of several lines); false when writing failed.
bool AppendSourceLine(std::string& bytes, const std::wstring& text)
{
    std::wstring line;
    for (const wchar_t c : text) {
        if (c == L'\n') {
            line += L'\r';
        }
        line += c;
    }
    if (!line.empty()) {
        const int length = static_cast<int>(line.size());
        const int size = ::WideCharToMultiByte(kSourceCodePage, 0, line.data(), length, nullptr, 0, nullptr, nullptr);
        if (size <= 0) {
            return false;
        }
        const size_t start = bytes.size();
        bytes.resize(start + static_cast<size_t>(size));
        ::WideCharToMultiByte(kSourceCodePage, 0, line.data(), length, bytes.data() + start, size, nullptr, nullptr);
    }
    bytes += "\r\n";
    return true;
}

}  // namespace

CMacRec::CMacRec(CMacLex& lex, CMacComp& comp, CMacRun& run, CMacData& data)
    : lex_(lex), comp_(comp), run_(run), data_(data)
{
}

void CMacRec::StartOver()
{
    lastCommand = 0;
    pendingChars.Resize(0);
}

void CMacRec::Record(uint32_t command, wchar_t character, const wchar_t* text)
{
    if (command == kTypedCharCommand) {
        const wchar_t unit[2] = {character, L'\0'};
        pendingChars.Append(unit);
        lastCommand = kTypedCharCommand;
        if (pendingChars.Length() < kMaxPendingChars) {
            return;
        }
        WritePendingChars();
    } else {
        if (lastCommand == kTypedCharCommand) {
            WritePendingChars();
            comp_.EndLine();
        }
        lastCommand = command;
        WriteCommand(command, text ? text : L"");
    }
    comp_.EndLine();
    for (int& number : recordedNumbers) {
        number = 0;
    }
    for (BasicString<wchar_t>& recorded : recordedTexts) {
        recorded.Resize(0);
    }
}

void CMacRec::WritePendingChars()
{
    comp_.Write(TOK_WRITECH);
    WriteString(pendingChars.c_str(), pendingChars.Length());
    pendingChars.Resize(0);
}

void CMacRec::WriteString(const wchar_t* text, size_t length)
{
    comp_.Write(TOK_STRING);
    comp_.Write(static_cast<uint16_t>(run_.AddString(std::wstring(text, length))));
}

void CMacRec::WriteNumbers(int count)
{
    for (int i = 0; i < count; ++i) {
        comp_.Write(TOK_INTEGER);
        comp_.Write(static_cast<uint16_t>(run_.AddNumber(recordedNumbers[i])));
    }
}

void CMacRec::WriteCommand(uint32_t command, const wchar_t* text)
{
    if (IsPlainCommand(command)) {
        comp_.Write(static_cast<uint16_t>(lex_.TokenOfCommand(command)));
        return;
    }
    for (const NumbersBuiltIn& builtIn : kNumbersBuiltIns) {
        if (builtIn.command == command) {
            comp_.Write(builtIn.token);
            WriteNumbers(builtIn.numbers);
            return;
        }
    }
    for (const SearchBuiltIn& search : kSearchBuiltIns) {
        if (search.command != command) {
            continue;
        }
        // The built-in, each text and the numbers are statements of their own, as the
        // compiler makes them of a built-in with argument lines.
        comp_.Write(search.token);
        for (int i = 0; i < search.texts; ++i) {
            comp_.EndLine();
            WriteString(recordedTexts[i].c_str(), recordedTexts[i].Length());
        }
        comp_.EndLine();
        WriteNumbers(search.numbers);
        return;
    }
    switch (command) {
    case 10002:
        comp_.Write(TOK_WRITE);
        WriteString(text, wcslen(text));
        break;
    case 10216:
        comp_.Write(TOK_STAMP);
        WriteString(text, wcslen(text));
        break;
    case 10004:
        comp_.Write(TOK_TAB);
        break;
    default:
        // A command without a built-in leaves an empty statement.
        break;
    }
}

std::wstring CMacRec::SourceLine(const std::vector<uint16_t>& words) const
{
    std::wstring line;
    for (size_t i = 0; i < words.size() && words[i] != 0; ++i) {
        const uint16_t code = words[i];
        const bool hasOperand = i + 1 < words.size();
        if (code >= TOK_WRITECH && code <= TOK_LAST_BUILTIN) {
            line += lex_.TokenName(code);
        } else if (code == TOK_STRING && hasOperand && words[i + 1] < run_.strings.size()) {
            line += L' ';
            line += QuotedText(run_.strings[words[++i]]);
        } else if ((code == TOK_INTEGER || code == TOK_REAL) && hasOperand && words[i + 1] < run_.numbers.size()) {
            line += L' ';
            line += NumberText(run_.numbers[words[++i]]);
        } else {
            data_.RaiseError(L"ＰＧエラー：記述していない識別子です: ", lex_.TokenName(code));
        }
    }
    return line;
}

void CMacRec::Save(const wchar_t* path)
{
    // The source is composed whole and replaces the file in one step: a save that fails, or
    // meets code without a source form, leaves the old file as it was.
    CAtomicFile file;
    const HWND owner = data_.targetEditWnd ? data_.targetEditWnd->HostWindow() : nullptr;
    if (file.Begin(path) != ERROR_SUCCESS) {
        CSystemCalls::Get().MessageBoxW(owner, L"ファイルを開けません", L"マクロエラー", MB_OK);
        return;
    }
    // An error names the statement that has no source form; outside a run there is none.
    struct StatementMark {
        int& current;
        ~StatementMark() { current = -1; }
    } mark{data_.currentStatement};
    const std::vector<std::vector<uint16_t>>& statements = data_.statements;
    std::string bytes;
    for (size_t statement = 1; statement < statements.size(); ++statement) {
        data_.currentStatement = static_cast<int>(statement);
        if (!AppendSourceLine(bytes, SourceLine(statements[statement]))) {
            CSystemCalls::Get().MessageBoxW(owner, L"ファイルに書き込めません", L"マクロエラー", MB_OK);
            return;
        }
    }
    if (file.Write(bytes.data(), bytes.size()) != ERROR_SUCCESS || file.Commit() != ERROR_SUCCESS) {
        CSystemCalls::Get().MessageBoxW(owner, L"ファイルに書き込めません", L"マクロエラー", MB_OK);
    }
}
