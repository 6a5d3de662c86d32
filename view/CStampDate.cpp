#include "view/CStampDate.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "core/CSystemCalls.h"

namespace {

constexpr wchar_t kSection[] = L"日付と時刻";
constexpr wchar_t kOrderKey[] = L"日時刻印";
constexpr wchar_t kTimeKey[] = L"時刻";
constexpr wchar_t kDateKey[] = L"日付";
constexpr wchar_t kEraKey[] = L"和暦表示";
constexpr wchar_t kWeekdayKey[] = L"曜日出力";

constexpr size_t kDatePartSize = 22;  // 21 characters and the terminator
constexpr size_t kTimePartSize = 16;

const wchar_t* const kDatePatterns[3] = {L"%04d/%02d/%02d", L"%4d/%2d/%2d", L"%d/%d/%d"};
const wchar_t* const kTimePatterns[3] = {L"%02d:%02d", L"%2d:%2d", L"%d:%d"};
const wchar_t* const kWeekdays[7] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};

// An era of the Japanese calendar: the dates it covers as year × 10000 + month × 100 + day,
// the years to subtract (its first year is written as 1) and a pattern per date style.
struct Era {
    int32_t from;
    int32_t to;
    int32_t yearOffset;
    const wchar_t* patterns[3];
};

constexpr int32_t kOpen = 0x7FFFFFFF;

const Era kEras[] = {
    {20190501, kOpen, 2018, {L"令和%02d年%02d月%02d日", L"令和%2d年%2d月%2d日", L"令和%d年%d月%d日"}},
    {19890108, 20190430, 1988, {L"平成%02d年%02d月%02d日", L"平成%2d年%2d月%2d日", L"平成%d年%d月%d日"}},
    {19261225, 19890107, 1925, {L"昭和%02d年%02d月%02d日", L"昭和%2d年%2d月%2d日", L"昭和%d年%d月%d日"}},
    {19120730, 19261224, 1911, {L"大正%02d年%02d月%02d日", L"大正%2d年%2d月%2d日", L"大正%d年%d月%d日"}},
    {18680125, 19120729, 1867, {L"明治%02d年%02d月%02d日", L"明治%2d年%2d月%2d日", L"明治%d年%d月%d日"}},
    {0, 18680124, 0, {L"西暦%04d年%02d月%02d日", L"西暦%4d年%2d月%2d日", L"西暦%d年%d月%d日"}},
};

int32_t ReadKey(const wchar_t* key, const wchar_t* path)
{
    return static_cast<int32_t>(::GetPrivateProfileIntW(kSection, key, 0, path));
}

void WriteKey(const wchar_t* key, int32_t value, const wchar_t* path)
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"%d", value);
    ::WritePrivateProfileStringW(kSection, key, text, path);
}

int32_t Flag(int32_t value)
{
    return value != 0 ? 1 : 0;
}

// The settings page may hand over any value; a style outside 0 to 2 reads as the nearest.
size_t StyleIndex(int32_t style)
{
    return static_cast<size_t>(std::clamp(style, 0, 2));
}

}  // namespace

CStampDate::CStampDate() : CIni(L"ユーザ設定.ini") {}

CStampDate::~CStampDate() = default;

void CStampDate::Read()
{
    const wchar_t* path = GetPath();
    stampOrder = std::clamp(ReadKey(kOrderKey, path), 0, 3);
    timeStyle = std::clamp(ReadKey(kTimeKey, path), 0, 2);
    dateStyle = std::clamp(ReadKey(kDateKey, path), 0, 2);
    useEra = Flag(ReadKey(kEraKey, path));
    showWeekday = Flag(ReadKey(kWeekdayKey, path));
}

void CStampDate::Write()
{
    const wchar_t* path = GetPath();
    WriteKey(kOrderKey, stampOrder, path);
    WriteKey(kTimeKey, timeStyle, path);
    WriteKey(kDateKey, dateStyle, path);
    WriteKey(kEraKey, useEra, path);
    WriteKey(kWeekdayKey, showWeekday, path);
}

void CStampDate::Format(std::wstring& out) const
{
    SYSTEMTIME now = {};
    CSystemCalls::Get().GetLocalTime(&now);
    Format(now, out);
}

void CStampDate::FormatEraDate(wchar_t (&out)[kEraDateSize]) const
{
    SYSTEMTIME now = {};
    CSystemCalls::Get().GetLocalTime(&now);
    FormatEraDate(now, out);
}

void CStampDate::Format(const SYSTEMTIME& time, std::wstring& out) const
{
    wchar_t date[kDatePartSize] = {};
    if (useEra) {
        wchar_t eraDate[kEraDateSize] = {};
        FormatEraDate(time, eraDate);
        wcsncpy(date, eraDate, kDatePartSize - 1);
    } else {
        swprintf(date, kDatePartSize, kDatePatterns[StyleIndex(dateStyle)], time.wYear, time.wMonth, time.wDay);
    }
    std::wstring datePart = date;
    if (showWeekday) {
        datePart += L"(";
        datePart += kWeekdays[time.wDayOfWeek % 7];
        datePart += L")";
    }
    wchar_t timePart[kTimePartSize] = {};
    swprintf(timePart, kTimePartSize, kTimePatterns[StyleIndex(timeStyle)], time.wHour, time.wMinute);

    switch (stampOrder) {
    case 1:
        out = datePart + L" " + timePart;
        break;
    case 2:
        out = timePart;
        break;
    case 3:
        out = datePart;
        break;
    default:
        out = timePart + std::wstring(L" ") + datePart;
        break;
    }
}

void CStampDate::FormatEraDate(const SYSTEMTIME& time, wchar_t (&out)[kEraDateSize]) const
{
    const int32_t v = time.wYear * 10000 + time.wMonth * 100 + time.wDay;
    const Era* era = &kEras[std::size(kEras) - 1];
    for (const Era& candidate : kEras) {
        if (v >= candidate.from && v <= candidate.to) {
            era = &candidate;
            break;
        }
    }
    swprintf(out, kEraDateSize, era->patterns[StyleIndex(dateStyle)], time.wYear - era->yearOffset, time.wMonth,
             time.wDay);
}
