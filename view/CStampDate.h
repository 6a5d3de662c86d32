#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/CIni.h"

// The date stamp's settings in section "日付と時刻" of "ユーザ設定.ini" (Windows profile
// format), and the stamp text they make of the local time: date, time or both in either
// order, the padding of the numbers, the Japanese era and the weekday. The user settings page
// edits the same record.
class CStampDate : public CIni {
public:
    // Room for an era date with its weekday and terminator.
    static constexpr size_t kEraDateSize = 22;

    CStampDate();  // "ユーザ設定.ini" in the program folder
    ~CStampDate() override;

    // Reads the five keys, clamping each into its range.
    void Read() override;
    // Writes the five values as decimal texts; the profile functions make a missing file.
    void Write() override;

    // The stamp for the local time now.
    void Format(std::wstring& out) const;
    // The era date for the local time now.
    void FormatEraDate(wchar_t (&out)[kEraDateSize]) const;
    // The same for a given local time, which the stamp reads once for its date and time.
    void Format(const SYSTEMTIME& time, std::wstring& out) const;
    void FormatEraDate(const SYSTEMTIME& time, wchar_t (&out)[kEraDateSize]) const;

    int32_t stampOrder = 0;   // 0 time and date, 1 date and time, 2 time only, 3 date only
    int32_t dateStyle = 0;    // 0 zero-padded, 1 blank-padded, 2 not padded
    int32_t timeStyle = 0;    // the same for hour and minute
    int32_t useEra = 0;       // 1: the date in the Japanese era
    int32_t showWeekday = 0;  // 1: the weekday in brackets behind the date
};
