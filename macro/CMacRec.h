#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BasicString.h"

class CMacComp;
class CMacLex;
class CMacRun;
struct CMacData;

// The recorder of the macro engine: turns each editor command given while recording is on into
// code lines in the compiler's format, so that a recording runs without being compiled, and
// writes the macro in memory back as source text. A dialog command's numbers and texts are
// left here by its caller before the command is recorded; typed characters wait to become one
// writech statement.
class CMacRec {
public:
    // The command id that marks typed characters waiting in pendingChars.
    static constexpr unsigned kTypedCharCommand = 10001;

    static constexpr int kRecordedNumbers = 10;
    static constexpr int kRecordedTexts = 3;

    // Typed characters become a statement of their own once this many are waiting.
    static constexpr size_t kMaxPendingChars = 100;

    CMacRec(CMacLex& lex, CMacComp& comp, CMacRun& run, CMacData& data);
    CMacRec(const CMacRec&) = delete;
    CMacRec& operator=(const CMacRec&) = delete;

    // Forgets the last command and the pending characters, as a new recording starts.
    void StartOver();
    // Records one command as the compiled statements of its built-in: a typed character
    // (10001) waits with the others, a text (10002, 10216) or the numbers and texts the caller
    // left go in as arguments. Every command but a waiting character ends with the numbers and
    // texts emptied.
    void Record(uint32_t command, wchar_t character, const wchar_t* text);
    // The writech statement of the waiting characters, which are emptied; the line stays open.
    // Also the last statement of a recording that stops while characters wait.
    void WritePendingChars();
    // Writes statements 1 to the last as source lines of a .mac file (Shift_JIS, CR LF), one
    // line per statement, composed whole and put in the file's place in one step. A file that
    // cannot be made is reported and nothing is raised; code that has no source form
    // (keywords, variables, operators, calls) raises an error. Either way, and when the write
    // fails, the old file stays as it was.
    void Save(const wchar_t* path);

    int recordedNumbers[kRecordedNumbers] = {};
    BasicString<wchar_t> recordedTexts[kRecordedTexts];
    // kTypedCharCommand while typed characters are pending, otherwise the last recorded
    // command; 0 when nothing was recorded yet.
    unsigned lastCommand = 0;
    BasicString<wchar_t> pendingChars;

private:
    void WriteString(const wchar_t* text, size_t length);
    void WriteNumbers(int count);
    // The words of the command's statements; the last statement's line stays open.
    void WriteCommand(uint32_t command, const wchar_t* text);
    // The source text of one statement; raises an error at a code without one.
    std::wstring SourceLine(const std::vector<uint16_t>& words) const;

    CMacLex& lex_;
    CMacComp& comp_;
    CMacRun& run_;
    CMacData& data_;
};
