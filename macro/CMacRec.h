#pragma once

#include "core/BasicString.h"

// The recorder's state: the values a dialog command leaves for the recording, and the typed
// characters that wait to become one writech statement.
class CMacRec {
public:
    // The command id that marks typed characters waiting in pendingChars.
    static constexpr unsigned kTypedCharCommand = 10001;

    static constexpr int kRecordedNumbers = 10;
    static constexpr int kRecordedTexts = 3;

    // Forgets the last command and the pending characters, as a new recording starts.
    void StartOver();

    int recordedNumbers[kRecordedNumbers] = {};
    BasicString<wchar_t> recordedTexts[kRecordedTexts];
    // kTypedCharCommand while typed characters are pending, otherwise the last recorded
    // command; 0 when nothing was recorded yet.
    unsigned lastCommand = 0;
    BasicString<wchar_t> pendingChars;
};
