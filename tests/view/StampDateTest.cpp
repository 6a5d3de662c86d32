#include <gtest/gtest.h>

#include <string>

#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CStampDate.h"

namespace {

// The platform calls with a clock that stands still at the time the test sets.
class FixedClock : public RecordingSystemCalls {
public:
    void GetLocalTime(SYSTEMTIME* time) override
    {
        *time = now;
        ++reads;
    }

    void Set(WORD year, WORD month, WORD day, WORD weekday, WORD hour = 9, WORD minute = 5)
    {
        now = {};
        now.wYear = year;
        now.wMonth = month;
        now.wDay = day;
        now.wDayOfWeek = weekday;
        now.wHour = hour;
        now.wMinute = minute;
    }

    SYSTEMTIME now = {};
    int reads = 0;
};

// A stamp record on "ユーザ設定.ini" in a fresh folder.
struct StampFixture {
    StampFixture()
    {
        path = folder.Path(L"ユーザ設定.ini");
        stamp.SetPath(path.c_str());
        clock.Set(2024, 3, 7, 4);  // Thursday 7 March 2024, 9:05
    }

    std::wstring Stamp()
    {
        std::wstring text;
        stamp.Format(text);
        return text;
    }

    void WriteValue(const wchar_t* key, const wchar_t* value)
    {
        ::WritePrivateProfileStringW(L"日付と時刻", key, value, path.c_str());
    }

    std::wstring ReadValue(const wchar_t* key)
    {
        wchar_t text[64] = {};
        ::GetPrivateProfileStringW(L"日付と時刻", key, L"<none>", text, 64, path.c_str());
        return text;
    }

    TempFolder folder;
    std::wstring path;
    FixedClock clock;
    CStampDate stamp;
};

TEST(StampDateTest, TheRecordLivesBesideTheProgram)
{
    CStampDate stamp;
    const std::wstring path = stamp.GetPath();
    EXPECT_EQ(L"\\ユーザ設定.ini", path.substr(path.size() - 10));
}

TEST(StampDateTest, DefaultsGiveTimeBlankDateAndAreWrittenBack)
{
    StampFixture fixture;
    fixture.stamp.Read();
    EXPECT_EQ(L"09:05 2024/03/07", fixture.Stamp());
    fixture.stamp.Write();
    for (const wchar_t* key : {L"日時刻印", L"時刻", L"日付", L"和暦表示", L"曜日出力"}) {
        EXPECT_EQ(L"0", fixture.ReadValue(key)) << key;
    }
}

struct StampCase {
    int32_t order;
    int32_t dateStyle;
    int32_t timeStyle;
    int32_t era;
    int32_t weekday;
    const wchar_t* stamp;
};

TEST(StampDateTest, EachSettingShapesTheStamp)
{
    const StampCase cases[] = {
        {0, 0, 0, 0, 0, L"09:05 2024/03/07"},
        {1, 2, 1, 0, 0, L"2024/3/7  9: 5"},
        {1, 1, 2, 0, 0, L"2024/ 3/ 7 9:5"},
        {2, 0, 0, 0, 1, L"09:05"},
        {3, 0, 0, 0, 0, L"2024/03/07"},
        {3, 0, 0, 0, 1, L"2024/03/07(木)"},
        {0, 0, 0, 1, 0, L"09:05 令和06年03月07日"},
        {1, 1, 0, 1, 1, L"令和 6年 3月 7日(木) 09:05"},
        {3, 2, 0, 1, 0, L"令和6年3月7日"},
    };
    StampFixture fixture;
    for (const StampCase& c : cases) {
        fixture.stamp.stampOrder = c.order;
        fixture.stamp.dateStyle = c.dateStyle;
        fixture.stamp.timeStyle = c.timeStyle;
        fixture.stamp.useEra = c.era;
        fixture.stamp.showWeekday = c.weekday;
        EXPECT_EQ(c.stamp, fixture.Stamp());
    }
}

TEST(StampDateTest, TheStampReadsTheClockOnce)
{
    StampFixture fixture;
    fixture.stamp.useEra = 1;
    fixture.Stamp();
    EXPECT_EQ(1, fixture.clock.reads);
}

struct EraCase {
    WORD year;
    WORD month;
    WORD day;
    const wchar_t* padded;
    const wchar_t* plain;
};

TEST(StampDateTest, EraBoundaries)
{
    const EraCase cases[] = {
        {2019, 5, 1, L"令和01年05月01日", L"令和1年5月1日"},
        {2019, 4, 30, L"平成31年04月30日", L"平成31年4月30日"},
        {1989, 1, 8, L"平成01年01月08日", L"平成1年1月8日"},
        {1989, 1, 7, L"昭和64年01月07日", L"昭和64年1月7日"},
        {1926, 12, 25, L"昭和01年12月25日", L"昭和1年12月25日"},
        {1926, 12, 24, L"大正15年12月24日", L"大正15年12月24日"},
        {1912, 7, 30, L"大正01年07月30日", L"大正1年7月30日"},
        {1912, 7, 29, L"明治45年07月29日", L"明治45年7月29日"},
        {1868, 1, 25, L"明治01年01月25日", L"明治1年1月25日"},
        {1868, 1, 24, L"西暦1868年01月24日", L"西暦1868年1月24日"},
        {1601, 1, 1, L"西暦1601年01月01日", L"西暦1601年1月1日"},
        {9999, 12, 31, L"令和7981年12月31日", L"令和7981年12月31日"},
    };
    StampFixture fixture;
    for (const EraCase& c : cases) {
        fixture.clock.Set(c.year, c.month, c.day, 0);
        wchar_t text[CStampDate::kEraDateSize] = {};
        fixture.stamp.dateStyle = 0;
        fixture.stamp.FormatEraDate(text);
        EXPECT_STREQ(c.padded, text) << c.year << "-" << c.month << "-" << c.day;
        fixture.stamp.dateStyle = 2;
        fixture.stamp.FormatEraDate(text);
        EXPECT_STREQ(c.plain, text) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(StampDateTest, TheWeekdayFollowsTheDateAlsoInTheEra)
{
    const wchar_t* const names[7] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
    StampFixture fixture;
    fixture.stamp.stampOrder = 3;
    fixture.stamp.showWeekday = 1;
    for (WORD day = 0; day < 7; ++day) {
        fixture.clock.Set(2024, 3, static_cast<WORD>(10 + day), day);  // 10 March 2024 was a Sunday
        fixture.stamp.useEra = 0;
        EXPECT_EQ(L"2024/03/" + std::to_wstring(10 + day) + L"(" + names[day] + L")", fixture.Stamp());
        fixture.stamp.useEra = 1;
        EXPECT_EQ(L"令和06年03月" + std::to_wstring(10 + day) + L"日(" + names[day] + L")", fixture.Stamp());
    }
}

TEST(StampDateTest, ValuesAreClampedWhenReadAndWrittenBackClamped)
{
    StampFixture fixture;
    fixture.WriteValue(L"日時刻印", L"7");
    fixture.WriteValue(L"日付", L"-1");
    fixture.WriteValue(L"時刻", L"5");
    fixture.WriteValue(L"和暦表示", L"9");
    fixture.WriteValue(L"曜日出力", L"-3");
    fixture.stamp.Read();
    EXPECT_EQ(3, fixture.stamp.stampOrder);
    EXPECT_EQ(0, fixture.stamp.dateStyle);
    EXPECT_EQ(2, fixture.stamp.timeStyle);
    EXPECT_EQ(1, fixture.stamp.useEra);
    EXPECT_EQ(1, fixture.stamp.showWeekday);
    fixture.stamp.Write();
    EXPECT_EQ(L"3", fixture.ReadValue(L"日時刻印"));
    EXPECT_EQ(L"0", fixture.ReadValue(L"日付"));
    EXPECT_EQ(L"2", fixture.ReadValue(L"時刻"));
    EXPECT_EQ(L"1", fixture.ReadValue(L"和暦表示"));
    EXPECT_EQ(L"1", fixture.ReadValue(L"曜日出力"));

    fixture.WriteValue(L"日時刻印", L"-5");
    fixture.WriteValue(L"時刻", L"-1");
    fixture.WriteValue(L"日付", L"3");
    fixture.WriteValue(L"和暦表示", L"0");
    fixture.stamp.Read();
    EXPECT_EQ(0, fixture.stamp.stampOrder);
    EXPECT_EQ(0, fixture.stamp.timeStyle);
    EXPECT_EQ(2, fixture.stamp.dateStyle);
    EXPECT_EQ(0, fixture.stamp.useEra);
}

TEST(StampDateTest, TheRealClockGivesAPlausibleTime)
{
    SYSTEMTIME now = {};
    CSystemCalls::Get().GetLocalTime(&now);
    EXPECT_GE(now.wYear, 2020);
    EXPECT_GE(now.wMonth, 1);
    EXPECT_LE(now.wMonth, 12);
    EXPECT_LE(now.wDayOfWeek, 6);
}

}  // namespace
