#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/CEnvSettings.h"
#include "search/CSortDate.h"

// The file list by date without a report tab: the request, the order of the records and the
// lines of the report, with file times given by the test and a fixed time zone.
namespace {

// A time zone nine hours east of UTC, whatever zone the machine is in.
class TokyoSortDate : public CSortDate {
public:
    TokyoSortDate() : CSortDate(nullptr) {}

protected:
    void ToLocalTime(const FILETIME& time, SYSTEMTIME& local) const override
    {
        ULARGE_INTEGER value = {};
        value.LowPart = time.dwLowDateTime;
        value.HighPart = time.dwHighDateTime;
        value.QuadPart += 9ULL * 3600 * 10'000'000;
        const FILETIME shifted = {value.LowPart, value.HighPart};
        ::FileTimeToSystemTime(&shifted, &local);
    }
};

FILETIME Utc(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    FILETIME file = {};
    ::SystemTimeToFileTime(&time, &file);
    return file;
}

FileDateRecord Record(const wchar_t* path, FILETIME created, FILETIME accessed, FILETIME written)
{
    return FileDateRecord{path, created, accessed, written};
}

struct LineCase {
    const char* name;
    uint32_t created;
    uint32_t accessed;
    uint32_t written;
    const wchar_t* folder;
    std::vector<std::wstring> header;
    std::wstring line;
};

class SortDateLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SortDateLineTest, WritesTheChosenTimesInLocalTimeAndTheRelativePath)
{
    const LineCase& c = GetParam();
    TokyoSortDate lister;
    lister.folder = c.folder;
    lister.outCreated = c.created;
    lister.outAccessed = c.accessed;
    lister.outWritten = c.written;
    lister.records.push_back(Record(L"C:\\data\\sub\\a.txt", Utc(2020, 1, 2, 3, 4, 5), Utc(2021, 11, 30, 15, 59, 9),
                                    Utc(2023, 12, 31, 15, 0, 0)));
    EXPECT_EQ(c.header, lister.HeaderLines());
    EXPECT_EQ(c.line, lister.ReportLine(0));
}

const LineCase kLineCases[] = {
    {"AllThree",
     1,
     1,
     1,
     L"C:\\data\\",
     {L"指定フォルダ：C:\\data\\", L"━━━━━━━━━━┓ ━━━━━━━━━━┓ ━━━━━━━━━━┓ ",
      L"作成                ┃ アクセス            ┃ 更新                ┃"},
     L"2020/ 1/ 2 12:04:05 ┃ 2021/12/ 1 00:59:09 ┃ 2024/ 1/ 1 00:00:00 ┃ <sub\\a.txt>"},
    {"CreatedOnly",
     1,
     0,
     0,
     L"C:\\data\\",
     {L"指定フォルダ：C:\\data\\", L"━━━━━━━━━━┓ ", L"作成                ┃ "},
     L"2020/ 1/ 2 12:04:05 ┃ <sub\\a.txt>"},
    {"AccessedAndWritten",
     0,
     1,
     1,
     L"C:\\data\\",
     {L"指定フォルダ：C:\\data\\", L"━━━━━━━━━━┓ ━━━━━━━━━━┓ ", L"アクセス            ┃ 更新                ┃"},
     L"2021/12/ 1 00:59:09 ┃ 2024/ 1/ 1 00:00:00 ┃ <sub\\a.txt>"},
    {"NoTime", 0, 0, 0, L"C:\\data\\", {L"指定フォルダ：C:\\data\\", L"", L""}, L"<sub\\a.txt>"},
    {"FolderWithoutSeparator",
     0,
     0,
     1,
     L"C:\\data",
     {L"指定フォルダ：C:\\data", L"━━━━━━━━━━┓ ", L"更新                ┃"},
     L"2024/ 1/ 1 00:00:00 ┃ <sub\\a.txt>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SortDateLineTest, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Each title and each date takes 20 columns of the grid before its bar (full-width
// characters count 2, a blank follows each bar), so the bars of the header stand above the
// bars of the lines.
TEST(SortDateLineTest, EveryTitleAndDateIsTwentyColumnsWide)
{
    const auto columns = [](const std::wstring& text) {
        int count = 0;
        for (wchar_t unit : text) {
            count += unit < 0x100 ? 1 : 2;
        }
        return count;
    };
    TokyoSortDate lister;
    lister.folder = L"C:\\";
    lister.outCreated = lister.outAccessed = lister.outWritten = 1;
    lister.records.push_back(
        Record(L"C:\\a", Utc(2020, 1, 2, 3, 4, 5), Utc(2020, 1, 2, 3, 4, 5), Utc(2020, 1, 2, 3, 4, 5)));
    const std::wstring line = lister.ReportLine(0);
    for (const std::wstring& text : {lister.HeaderLines()[1], lister.HeaderLines()[2], line}) {
        std::vector<int> bars;
        int column = 0;
        for (wchar_t unit : text) {
            if (unit == L'┓' || unit == L'┃') {
                bars.push_back(column);
            }
            column += columns(std::wstring(1, unit));
        }
        EXPECT_EQ((std::vector<int>{20, 43, 66}), bars) << testing::PrintToString(text);
    }
}

struct OrderCase {
    const char* name;
    int32_t key;
    uint32_t ascending;
    std::vector<std::wstring> order;
};

class SortDateOrderTest : public testing::TestWithParam<OrderCase> {};

// a is the oldest by creation, b by access, c by write; each is newest in one other time.
TEST_P(SortDateOrderTest, SortsByTheKeyInTheDirection)
{
    TokyoSortDate lister;
    lister.sortKey = GetParam().key;
    lister.ascending = GetParam().ascending;
    lister.records = {
        Record(L"a", Utc(2001, 1, 1, 0, 0, 0), Utc(2002, 1, 1, 0, 0, 0), Utc(2005, 1, 1, 0, 0, 0)),
        Record(L"b", Utc(2003, 1, 1, 0, 0, 0), Utc(2001, 1, 1, 0, 0, 0), Utc(2004, 1, 1, 0, 0, 0)),
        Record(L"c", Utc(2005, 1, 1, 0, 0, 0), Utc(2004, 1, 1, 0, 0, 0), Utc(2001, 1, 1, 0, 0, 0)),
    };
    lister.Sort();
    std::vector<std::wstring> order;
    for (const FileDateRecord& record : lister.records) {
        order.push_back(record.path);
    }
    EXPECT_EQ(GetParam().order, order);
}

const OrderCase kOrderCases[] = {
    {"CreatedAscending", 0, 1, {L"a", L"b", L"c"}},          {"CreatedDescending", 0, 0, {L"c", L"b", L"a"}},
    {"AccessedAscending", 1, 1, {L"b", L"a", L"c"}},         {"AccessedDescending", 1, 0, {L"c", L"a", L"b"}},
    {"WrittenAscending", 2, 1, {L"c", L"b", L"a"}},          {"WrittenDescending", 2, 0, {L"a", L"b", L"c"}},
    {"AnotherKeyKeepsTheListing", 5, 1, {L"a", L"b", L"c"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SortDateOrderTest, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(SortDateComparatorTest, EqualTimesGoFirstNeitherWay)
{
    const FileDateRecord a = Record(L"a", Utc(2001, 1, 1, 0, 0, 0), Utc(2001, 1, 1, 0, 0, 0), Utc(2001, 1, 1, 0, 0, 0));
    const FileDateRecord b = a;
    for (auto* order : {&CSortDate::LessCreated, &CSortDate::GreaterCreated, &CSortDate::LessAccessed,
                        &CSortDate::GreaterAccessed, &CSortDate::LessWritten, &CSortDate::GreaterWritten}) {
        EXPECT_FALSE(order(a, b));
    }
}

TEST(SortDateConfigureTest, TakesTheRequestOfTheSettings)
{
    CEnvSettings env;
    wcscpy(env.dateFolderHistory[0], L"D:\\日時");
    wcscpy(env.dateExtensions, L"txt ; *.c");
    env.dateCreated = 0;
    env.dateAccessed = 5;
    env.dateModified = 1;
    env.dateSortKey = 1;
    env.dateAscending = 0;
    env.dateSubfolders = 1;
    env.dateProgress = 0;
    TokyoSortDate lister;
    lister.Configure(env);
    EXPECT_EQ(L"D:\\日時", lister.folder);
    EXPECT_EQ((std::vector<std::wstring>{L"txt", L"*", L"c"}), lister.patterns);
    EXPECT_EQ(1u, lister.allFiles);
    EXPECT_EQ(0u, lister.outCreated);
    EXPECT_EQ(1u, lister.outAccessed);
    EXPECT_EQ(1u, lister.outWritten);
    EXPECT_EQ(1, lister.sortKey);
    EXPECT_EQ(0u, lister.ascending);
    EXPECT_EQ(1u, lister.subfolders);
    EXPECT_EQ(0u, lister.showProgress);
}

}  // namespace
