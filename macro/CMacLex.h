#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "macro/CMacRunToken.h"
#include "macro/CMacToken.h"
#include "macro/MacroToken.h"

struct CMacData;

// One entry of the macro language's name table.
struct CMacKeyword {
    const wchar_t* name;
    // A MacroToken code.
    uint32_t token;
    // The editor command a built-in runs; 0 for keywords, operators and engine built-ins.
    uint32_t command;
};

// The lexer of the macro engine: reads a macro source file ("*.mac", Shift_JIS, CR LF) one
// line at a time and splits the current line into tokens. It owns the name table of every
// keyword, operator and built-in, which also serves the recorder and the executor.
class CMacLex {
public:
    static constexpr size_t kKeywordCount = 119;
    // The longest source line in characters, and the most lines a file may have.
    static constexpr size_t kMaxLineChars = 280;
    static constexpr unsigned kMaxLines = 2000;

    explicit CMacLex(CMacData& data);
    CMacLex(const CMacLex&) = delete;
    CMacLex& operator=(const CMacLex&) = delete;

    // Fills the name table in its fixed order.
    void InitKeywords();
    // Fills the character-class table of codes 0 to 255.
    void InitCharClasses();

    // Opens a source file from its start (closing one still open); raises an error when it
    // cannot be opened.
    void Open(const wchar_t* path);
    // Closes the source file, if one is open, and forgets the end of the file.
    void Close();
    // Reads the next line and points the cursor at its start; does nothing once the end of the
    // file was met. Raises an error for a line longer than 280 characters or a 2001st line.
    void ReadLine();
    // The next token of the current line: 265 at its end (and after a "//" comment), 264 once
    // the end of the file was met.
    CMacToken Next();
    // The token after current when current has the expected code; otherwise raises an error
    // that names the expected token.
    CMacToken Expect(const CMacToken& current, uint32_t expected);
    // The characters of the current line from the cursor to its end.
    std::wstring RestOfLine() const;

    // The name of the first table entry with the code; empty when there is none.
    std::wstring TokenName(uint32_t code) const;
    // A run-time token as the check pass and the interpreter show it in messages.
    std::wstring TokenText(const CMacRunToken& token) const;
    // The built-in that runs an editor command, 0 when none does.
    uint32_t TokenOfCommand(uint32_t command) const;
    // The editor command a built-in runs, 0 for every other code.
    uint32_t CommandOfToken(uint32_t token) const;

    CMacKeyword keywords[kKeywordCount] = {};

private:
    uint32_t ClassOf(wchar_t c) const;
    const CMacKeyword* FindName(const std::wstring& text) const;
    CMacToken ReadString();
    CMacToken ReadWord();
    CMacToken ReadNumber();
    CMacToken ReadOperator();

    CMacData& data_;
    uint32_t classes_[256] = {};
    bool endOfFile_ = false;
    std::wstring line_;
    size_t cursor_ = 0;
    std::ifstream source_;
};

// The message for a token found where another one is required: the expected name followed
// by " が必要です。" when nothing was found, the found text followed by " が不正です。" when
// the expected token has no name, otherwise the expected name, " が ", the found text and
// " の前に必要です。".
std::wstring FormatExpected(const std::wstring& found, const std::wstring& expected);
