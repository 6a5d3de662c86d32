#include "macro/CMacLex.h"

#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <sstream>

#include "macro/CMacData.h"

namespace {

// The name table in its fixed order; a lookup stops at the end marker.
constexpr CMacKeyword kNameTable[] = {
    {L"func", TOK_FUNC, 0},
    {L"var", TOK_VAR, 0},
    {L"if", TOK_IF, 0},
    {L"elif", TOK_ELIF, 0},
    {L"else", TOK_ELSE, 0},
    {L"for", TOK_FOR, 0},
    {L"to", TOK_TO, 0},
    {L"step", TOK_STEP, 0},
    {L"while", TOK_WHILE, 0},
    {L"end", TOK_END, 0},
    {L"break", TOK_BREAK, 0},
    {L"return", TOK_RETURN, 0},
    {L"option", TOK_OPTION, 0},
    {L"exit", TOK_EXIT, 0},
    {L"(", TOK_LPAREN, 0},
    {L")", TOK_RPAREN, 0},
    {L"[", TOK_LBRACKET, 0},
    {L"]", TOK_RBRACKET, 0},
    {L"+", TOK_PLUS, 0},
    {L"-", TOK_MINUS, 0},
    {L"*", TOK_MUL, 0},
    {L"/", TOK_DIV, 0},
    {L"==", TOK_EQ, 0},
    {L"!=", TOK_NE, 0},
    {L"<", TOK_LT, 0},
    {L"<=", TOK_LE, 0},
    {L">", TOK_GT, 0},
    {L">=", TOK_GE, 0},
    {L"&&", TOK_AND, 0},
    {L"||", TOK_OR, 0},
    {L"!", TOK_NOT, 0},
    {L"%", TOK_MOD, 0},
    {L"?", TOK_QUESTION, 0},
    {L"=", TOK_ASSIGN, 0},
    {L"\\", TOK_IDIV, 0},
    {L",", TOK_COMMA, 0},
    {L"\"", TOK_QUOTE, 0},
    {L"@dummy", TOK_DUMMY, 0},
    {L"writech", TOK_WRITECH, 10001},
    {L"write", TOK_WRITE, 10002},
    {L"newline", TOK_NEWLINE, 10003},
    {L"tab", TOK_TAB, 10004},
    {L"tab_ins", TOK_TAB_INS, 10208},
    {L"tab_del", TOK_TAB_DEL, 10209},
    {L"left", TOK_LEFT, 10005},
    {L"right", TOK_RIGHT, 10006},
    {L"up", TOK_UP, 10007},
    {L"down", TOK_DOWN, 10008},
    {L"home", TOK_HOME, 10009},
    {L"endkey", TOK_ENDKEY, 10010},
    {L"pageup", TOK_PAGEUP, 10011},
    {L"pagedown", TOK_PAGEDOWN, 10012},
    {L"sel_left", TOK_SEL_LEFT, 10013},
    {L"sel_right", TOK_SEL_RIGHT, 10014},
    {L"sel_up", TOK_SEL_UP, 10015},
    {L"sel_down", TOK_SEL_DOWN, 10016},
    {L"sel_home", TOK_SEL_HOME, 10017},
    {L"sel_endkey", TOK_SEL_ENDKEY, 10018},
    {L"sel_pageup", TOK_SEL_PAGEUP, 10019},
    {L"sel_pagedown", TOK_SEL_PAGEDOWN, 10020},
    {L"sel_box", TOK_SEL_BOX, 10021},
    {L"sel_all", TOK_SEL_ALL, 10022},
    {L"sel_specify", TOK_SEL_SPECIFY, 10023},
    {L"sel_word", TOK_SEL_WORD, 10024},
    {L"sel_release", TOK_SEL_RELEASE, 10025},
    {L"scroll_up", TOK_SCROLL_UP, 10026},
    {L"scroll_down", TOK_SCROLL_DOWN, 10027},
    {L"insert", TOK_INSERT, 10028},
    {L"readonly_mode", TOK_READONLY_MODE, 10030},
    {L"pagesetup", TOK_PAGESETUP, 10139},
    {L"preview", TOK_PREVIEW, 10140},
    {L"printer", TOK_PRINTER, 10141},
    {L"delete", TOK_DELETE, 10201},
    {L"back", TOK_BACK, 10202},
    {L"undo", TOK_UNDO, 10203},
    {L"redo", TOK_REDO, 10204},
    {L"cut", TOK_CUT, 10205},
    {L"copy", TOK_COPY, 10206},
    {L"paste", TOK_PASTE, 10207},
    {L"del_left_ret", TOK_DEL_LEFT_RET, 10210},
    {L"del_right_ret", TOK_DEL_RIGHT_RET, 10211},
    {L"del_left", TOK_DEL_LEFT, 10212},
    {L"del_right", TOK_DEL_RIGHT, 10213},
    {L"space_to_tab", TOK_SPACE_TO_TAB, 10214},
    {L"stamp_date", TOK_STAMP_DATE, 10215},
    {L"stamp", TOK_STAMP, 10216},
    {L"hira_to_kata", TOK_HIRA_TO_KATA, 10217},
    {L"kata_to_hira", TOK_KATA_TO_HIRA, 10218},
    {L"alpha_full", TOK_ALPHA_FULL, 10219},
    {L"alpha_half", TOK_ALPHA_HALF, 10220},
    {L"lower", TOK_LOWER, 10221},
    {L"upper", TOK_UPPER, 10222},
    {L"kata_to_full", TOK_KATA_TO_FULL, 10223},
    {L"kata_to_half", TOK_KATA_TO_HALF, 10224},
    {L"to_kansuuji", TOK_TO_KANSUUJI, 10225},
    {L"create_table", TOK_CREATE_TABLE, 10226},
    {L"search_next", TOK_SEARCH_NEXT, 10303},
    {L"search_prev", TOK_SEARCH_PREV, 10304},
    {L"replace_next", TOK_REPLACE_NEXT, 10305},
    {L"replace_prev", TOK_REPLACE_PREV, 10306},
    {L"replace_all", TOK_REPLACE_ALL, 10307},
    {L"search_release", TOK_SEARCH_RELEASE, 10308},
    {L"search_grep", TOK_SEARCH_GREP, 10309},
    {L"sort_date", TOK_SORT_DATE, 10310},
    {L"goline", TOK_GOLINE, 10311},
    {L"tagjump", TOK_TAGJUMP, 10312},
    {L"search_close", TOK_SEARCH_CLOSE, 10313},
    {L"view_browser", TOK_VIEW_BROWSER, 10351},
    {L"sign", TOK_SIGN, 10405},
    {L"file_new", TOK_FILE_NEW, 10101},
    {L"file_open", TOK_FILE_OPEN, 10102},
    {L"file_save", TOK_FILE_SAVE, 10108},
    {L"inputbox", TOK_INPUTBOX, 0},
    {L"mem_open_in", TOK_MEM_OPEN_IN, 0},
    {L"mem_open_out", TOK_MEM_OPEN_OUT, 0},
    {L"mem_close", TOK_MEM_CLOSE, 0},
    {L"mem_load", TOK_MEM_LOAD, 0},
    {L"mem_save", TOK_MEM_SAVE, 0},
    {L"@dummy", TOK_TABLE_END, 0},
};
static_assert(sizeof(kNameTable) / sizeof(kNameTable[0]) == CMacLex::kKeywordCount);

// The pairs of characters that form one token; each stands between blanks so that a lookup
// of blank, first, second, blank matches a whole pair only.
constexpr wchar_t kPairs[] = L" ++ -- <= >= == != && || ";

bool IsSpace(wchar_t c)
{
    // The ideographic space is tested by name so that it never depends on the run-time's tables.
    return std::iswspace(c) || c == L'\x3000';
}

}  // namespace

CMacLex::CMacLex(CMacData& data) : data_(data)
{
    InitKeywords();
    InitCharClasses();
}

void CMacLex::InitKeywords()
{
    for (size_t i = 0; i < kKeywordCount; ++i) {
        keywords[i] = kNameTable[i];
    }
}

void CMacLex::InitCharClasses()
{
    for (uint32_t& cls : classes_) {
        cls = TOK_OTHER;
    }
    for (wchar_t c = L'0'; c <= L'9'; ++c) {
        classes_[c] = TOK_CLASS_DIGIT;
    }
    for (wchar_t c = L'A'; c <= L'Z'; ++c) {
        classes_[c] = TOK_CLASS_LETTER;
        classes_[c - L'A' + L'a'] = TOK_CLASS_LETTER;
    }
    classes_[L'_'] = TOK_CLASS_LETTER;
    classes_[L'$'] = TOK_CLASS_DOLLAR;
    for (wchar_t c : L"\"()[]+-*/!%?=\\,") {
        if (c != L'\0') {
            classes_[c] = c;
        }
    }
    classes_[L'<'] = TOK_LT;
    classes_[L'>'] = TOK_GT;
}

uint32_t CMacLex::ClassOf(wchar_t c) const
{
    return c < 256 ? classes_[c] : static_cast<uint32_t>(TOK_OTHER);
}

void CMacLex::Open(const wchar_t* path)
{
    Close();
    data_.lineCounter = 0;
    source_.open(path, std::ios::in | std::ios::binary);
    if (!source_.is_open()) {
        source_.clear();
        data_.RaiseError(std::wstring(path), L"をオープンできません");
    }
}

void CMacLex::Close()
{
    source_.clear();
    if (source_.is_open()) {
        source_.close();
    }
    source_.clear();
    endOfFile_ = false;
    line_.clear();
    cursor_ = 0;
}

void CMacLex::ReadLine()
{
    if (endOfFile_) {
        return;
    }
    std::string bytes;
    if (!source_.is_open() || !std::getline(source_, bytes)) {
        Close();
        endOfFile_ = true;
        return;
    }
    // The file is read as bytes, so the CR of a CR LF line end is dropped here as a text-mode
    // read would drop it.
    if (!bytes.empty() && bytes.back() == '\r' && !source_.eof()) {
        bytes.pop_back();
    }
    line_.clear();
    cursor_ = 0;
    if (!bytes.empty()) {
        const int size = static_cast<int>(bytes.size());
        const int units = ::MultiByteToWideChar(932, 0, bytes.data(), size, nullptr, 0);
        line_.resize(static_cast<size_t>(units));
        if (units > 0) {
            ::MultiByteToWideChar(932, 0, bytes.data(), size, line_.data(), units);
        }
    }
    ++data_.lineCounter;
    if (line_.size() > kMaxLineChars) {
        data_.RaiseError(L"プログラムは１行 ", static_cast<int32_t>(kMaxLineChars), L" 文字以内で記述してください。");
    }
    if (data_.lineCounter > kMaxLines) {
        data_.RaiseError(L"プログラムが ", static_cast<int32_t>(kMaxLines), L" を超えました。");
    }
}

CMacToken CMacLex::Next()
{
    if (endOfFile_) {
        return CMacToken{TOK_EOF, L"", 0};
    }
    while (cursor_ < line_.size() && IsSpace(line_[cursor_])) {
        ++cursor_;
    }
    if (cursor_ >= line_.size()) {
        return CMacToken{TOK_EOL, L"", 0};
    }
    switch (ClassOf(line_[cursor_])) {
    case TOK_QUOTE:
        return ReadString();
    case TOK_CLASS_LETTER:
    case TOK_CLASS_DOLLAR:
        return ReadWord();
    case TOK_CLASS_DIGIT:
        return ReadNumber();
    default:
        return ReadOperator();
    }
}

CMacToken CMacLex::ReadString()
{
    std::wstring text;
    ++cursor_;
    for (;;) {
        if (cursor_ >= line_.size()) {
            data_.RaiseError(L"文字列リテラルが閉じていない。");
        }
        wchar_t c = line_[cursor_++];
        if (c == L'"') {
            return CMacToken{TOK_STRING, text, 0};
        }
        if (c == L'\\') {
            if (cursor_ >= line_.size()) {
                data_.RaiseError(L"文字列リテラルが閉じていない。");
            }
            c = line_[cursor_++];
        }
        text += c;
    }
}

CMacToken CMacLex::ReadWord()
{
    const size_t start = cursor_++;
    while (cursor_ < line_.size()) {
        const uint32_t cls = ClassOf(line_[cursor_]);
        if (cls != TOK_CLASS_LETTER && cls != TOK_CLASS_DIGIT) {
            break;
        }
        ++cursor_;
    }
    const std::wstring text = line_.substr(start, cursor_ - start);
    if (const CMacKeyword* keyword = FindName(text)) {
        return CMacToken{keyword->token, text, 0};
    }
    return CMacToken{TOK_IDENT, text, 0};
}

CMacToken CMacLex::ReadNumber()
{
    const size_t start = cursor_;
    auto skipDigits = [this] {
        while (cursor_ < line_.size() && ClassOf(line_[cursor_]) == TOK_CLASS_DIGIT) {
            ++cursor_;
        }
    };
    skipDigits();
    uint32_t code = TOK_INTEGER;
    if (cursor_ < line_.size() && line_[cursor_] == L'.') {
        ++cursor_;
        skipDigits();
        code = TOK_REAL;
    }
    const std::wstring text = line_.substr(start, cursor_ - start);
    return CMacToken{code, text, std::wcstod(text.c_str(), nullptr)};
}

CMacToken CMacLex::ReadOperator()
{
    const wchar_t first = line_[cursor_];
    if (first == L'/' && cursor_ + 1 < line_.size() && line_[cursor_ + 1] == L'/') {
        // A comment: the cursor stays, so the rest of the line keeps reading as its end.
        return CMacToken{TOK_EOL, L"", 0};
    }
    size_t length = 1;
    if (cursor_ + 1 < line_.size()) {
        const wchar_t pair[] = {L' ', first, line_[cursor_ + 1], L' ', L'\0'};
        if (std::wcsstr(kPairs, pair)) {
            length = 2;
        }
    }
    const std::wstring text = line_.substr(cursor_, length);
    cursor_ += length;
    if (const CMacKeyword* keyword = FindName(text)) {
        return CMacToken{keyword->token, text, 0};
    }
    data_.RaiseError(L"不正なトークンです: " + text);
}

const CMacKeyword* CMacLex::FindName(const std::wstring& text) const
{
    for (const CMacKeyword& keyword : keywords) {
        if (keyword.token == TOK_TABLE_END) {
            break;
        }
        if (text == keyword.name) {
            return &keyword;
        }
    }
    return nullptr;
}

CMacToken CMacLex::Expect(const CMacToken& current, uint32_t expected)
{
    if (current.code != expected) {
        data_.RaiseError(FormatExpected(current.text, TokenName(expected)));
    }
    return Next();
}

std::wstring CMacLex::RestOfLine() const
{
    return cursor_ < line_.size() ? line_.substr(cursor_) : std::wstring();
}

std::wstring CMacLex::TokenName(uint32_t code) const
{
    for (const CMacKeyword& keyword : keywords) {
        if (keyword.token == TOK_TABLE_END) {
            break;
        }
        if (keyword.token == code) {
            return keyword.name;
        }
    }
    return std::wstring();
}

std::wstring CMacLex::TokenText(const CMacRunToken& token) const
{
    switch (token.code) {
    case TOK_INTEGER:
    case TOK_REAL: {
        std::wostringstream stream;
        stream << token.value;
        return stream.str();
    }
    case TOK_STRING:
        return L"\"" + std::wstring(token.text ? token.text : L"") + L"\"";
    case TOK_GLOBAL:
    case TOK_CALL:
        if (token.index >= 0 && static_cast<size_t>(token.index) < data_.globalSymbols.size()) {
            return data_.globalSymbols[static_cast<size_t>(token.index)].name;
        }
        return std::wstring();
    case TOK_LOCAL:
        if (token.index >= 0 && static_cast<size_t>(token.index) < data_.localSymbols.size()) {
            return data_.localSymbols[static_cast<size_t>(token.index)].name;
        }
        return std::wstring();
    case TOK_EOL:
        return std::wstring();
    default:
        return TokenName(token.code);
    }
}

uint32_t CMacLex::TokenOfCommand(uint32_t command) const
{
    if (command == 0) {
        return 0;
    }
    for (const CMacKeyword& keyword : keywords) {
        if (keyword.token == TOK_TABLE_END) {
            break;
        }
        if (keyword.command == command) {
            return keyword.token;
        }
    }
    return 0;
}

uint32_t CMacLex::CommandOfToken(uint32_t token) const
{
    for (const CMacKeyword& keyword : keywords) {
        if (keyword.token == TOK_TABLE_END) {
            break;
        }
        if (keyword.token == token) {
            return keyword.command;
        }
    }
    return 0;
}

std::wstring FormatExpected(const std::wstring& found, const std::wstring& expected)
{
    if (found.empty()) {
        return expected + L" が必要です。";
    }
    if (expected.empty()) {
        return found + L" が不正です。";
    }
    return expected + L" が " + found + L" の前に必要です。";
}
