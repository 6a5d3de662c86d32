#pragma once

#include <cstdint>

#include "core/BasicString.h"

class CMacComp;
class CMacRun;

// The recorder's state: the values a dialog command leaves for the recording, and the typed
// characters that wait to become one writech statement.
class CMacRec {
public:
    // The command id that marks typed characters waiting in pendingChars.
    static constexpr unsigned kTypedCharCommand = 10001;

    static constexpr int kRecordedNumbers = 10;
    static constexpr int kRecordedTexts = 3;

    // Typed characters become a statement of their own once this many are waiting.
    static constexpr size_t kMaxPendingChars = 100;

    // Forgets the last command and the pending characters, as a new recording starts.
    void StartOver();
    // Records one command as the compiled statements of its built-in, into the statement list
    // of comp with its constants in run: a typed character (10001) waits with the others, a
    // text (10002, 10216) or the numbers and texts the caller left go in as arguments. Every
    // command but a waiting character ends with the numbers and texts emptied.
    void Record(CMacComp& comp, CMacRun& run, uint32_t command, wchar_t character, const wchar_t* text);

    int recordedNumbers[kRecordedNumbers] = {};
    BasicString<wchar_t> recordedTexts[kRecordedTexts];
    // kTypedCharCommand while typed characters are pending, otherwise the last recorded
    // command; 0 when nothing was recorded yet.
    unsigned lastCommand = 0;
    BasicString<wchar_t> pendingChars;

    // The writech statement of the waiting characters, which are emptied; the line stays open.
    // Also the last statement of a recording that stops while characters wait.
    void WritePendingChars(CMacComp& comp, CMacRun& run);

private:
    void WriteNumbers(CMacComp& comp, CMacRun& run, int count);
    // The words of the command's statements; the last statement's line stays open.
    void WriteCommand(CMacComp& comp, CMacRun& run, uint32_t command, const wchar_t* text);
};
