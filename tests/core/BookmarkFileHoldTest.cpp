#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CIniBook.h"
#include "tests/support/EncodedText.h"
#include "tests/support/TempFolder.h"

// How the bookmark file is held for the page: read whole in the format or through the
// detection of another encoding, or not at all; and whether what it holds fits the table.
namespace {

const wchar_t kTree[] =
    L"[ファイルパス]\r\n絶対パス>C:\\work\\\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n1>資料\r\n"
    L"[ファイルＩＤ]\r\n0>C:\\work\\a.txt\r\n[リンクテキスト]\r\n1>0,\r\n[リンクフィルタ]\r\n0>1,\r\n";

struct HoldCase {
    const char* name;
    std::string bytes;
    CIniBook::HoldResult result;
};

class BookmarkFileHoldTest : public testing::TestWithParam<HoldCase> {};

TEST_P(BookmarkFileHoldTest, TellsHowTheFileWasHeld)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"ブックマーク.ini");
    WriteFileBytes(path, GetParam().bytes);
    CIniBook file;
    file.SetPath(path.c_str());
    const CIniBook::HoldResult result = file.HoldWhole();
    EXPECT_EQ(GetParam().result, result);
    EXPECT_EQ(result != CIniBook::HoldResult::Unreadable, file.Held());
    if (result != CIniBook::HoldResult::Unreadable && !GetParam().bytes.empty()) {
        EXPECT_EQ(L"C:\\work\\", file.ReadBasePath());
        ASSERT_EQ(2u, file.ReadFilterEntries().size());
        EXPECT_EQ(L"資料", file.ReadFilterEntries()[1].value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BookmarkFileHoldTest,
    testing::Values(
        HoldCase{"TheFormat", ProfileBytes(kTree), CIniBook::HoldResult::Read},
        HoldCase{"AnEmptyFile", "", CIniBook::HoldResult::Read},
        HoldCase{"ShiftJis", Encoded(932, kTree), CIniBook::HoldResult::Converted},
        HoldCase{"Utf8", Encoded(CP_UTF8, kTree), CIniBook::HoldResult::Converted},
        HoldCase{"Utf8WithItsMark", "\xEF\xBB\xBF" + Encoded(CP_UTF8, kTree), CIniBook::HoldResult::Converted},
        HoldCase{"TheFormatWithAnOddByte", ProfileBytes(kTree) + "x", CIniBook::HoldResult::Unreadable},
        HoldCase{"ShiftJisWithALoneLeadByte", Encoded(932, kTree) + "\x81", CIniBook::HoldResult::Unreadable},
        HoldCase{"ATextBeforeTheFirstSection", Encoded(932, std::wstring(L"メモ\r\n") + kTree),
                 CIniBook::HoldResult::Unreadable},
        HoldCase{"ASectionOfAnotherName", Encoded(932, std::wstring(kTree) + L"[その他]\r\n1>x\r\n"),
                 CIniBook::HoldResult::Unreadable},
        HoldCase{"AKeyThatIsNoId", Encoded(932, std::wstring(kTree) + L"[フィルタＩＤ]\r\nx>y\r\n"),
                 CIniBook::HoldResult::Unreadable}),
    [](const testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST(BookmarkFileHold, AMissingFileIsHeldEmptyAndAFolderIsNotHeld)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"ブックマーク.ini");
    CIniBook file;
    file.SetPath(path.c_str());
    EXPECT_EQ(CIniBook::HoldResult::Read, file.HoldWhole());
    EXPECT_TRUE(file.ReadFilterEntries().empty());
    ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
    CIniBook folderFile;
    folderFile.SetPath(path.c_str());
    EXPECT_EQ(CIniBook::HoldResult::Unreadable, folderFile.HoldWhole());
    EXPECT_FALSE(folderFile.Held());
    ::RemoveDirectoryW(path.c_str());
}

struct FitCase {
    const char* name;
    int filters;  // ids 0 (the root, when firstId is 0) upwards
    int firstId;
    int files;
    size_t listUnits;  // units of the list of filter 0 in "リンクテキスト"
    bool fits;
};

class BookmarkFileFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(BookmarkFileFitTest, CountsTheRecordsTheTableWouldHold)
{
    const FitCase& c = GetParam();
    std::wstring text = L"[フィルタＩＤ]\r\n";
    for (int id = c.firstId; id < c.firstId + c.filters; ++id) {
        text += std::to_wstring(id) + L">f\r\n";
    }
    text += L"[ファイルＩＤ]\r\n";
    for (int id = 0; id < c.files; ++id) {
        text += std::to_wstring(id) + L">C:\\a.txt\r\n";
    }
    std::wstring list;
    while (list.size() < c.listUnits) {
        list += L"0,";
    }
    list.resize(c.listUnits);
    text += L"[リンクテキスト]\r\n0>" + list + L"\r\n";
    TempFolder folder;
    const std::wstring path = folder.Path(L"ブックマーク.ini");
    WriteFileBytes(path, ProfileBytes(text));
    CIniBook file;
    file.SetPath(path.c_str());
    ASSERT_EQ(CIniBook::HoldResult::Read, file.HoldWhole());
    EXPECT_EQ(c.fits, file.FitsTable(500));
}

INSTANTIATE_TEST_SUITE_P(Files, BookmarkFileFitTest,
                         testing::Values(FitCase{"AFullTable", 300, 0, 200, 10, true},
                                         FitCase{"OneRecordMore", 300, 0, 201, 10, false},
                                         FitCase{"AFullTableWithoutItsRoot", 300, 1, 200, 10, false},
                                         FitCase{"OneRecordLessWithoutItsRoot", 300, 1, 199, 10, true},
                                         FitCase{"AListAsLongAsItsBuffer", 1, 0, 1, 5500, true},
                                         FitCase{"AListLongerThanItsBuffer", 1, 0, 1, 5501, false}),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* name;
    size_t basePath;    // units of the base path
    size_t filterName;  // units of the name of filter 1
    size_t filePath;    // units of the path of file 0
    bool fits;
};

class BookmarkFileValueTest : public testing::TestWithParam<ValueCase> {};

// A value is read into a record of 260 units, its ending NUL included: a longer one would be cut.
TEST_P(BookmarkFileValueTest, TellsWhetherEveryNameAndPathFitsARecord)
{
    const ValueCase& c = GetParam();
    const std::wstring text = L"[ファイルパス]\r\n絶対パス>C:\\" + std::wstring(c.basePath - 3, L'基') +
                              L"\r\n[フィルタＩＤ]\r\n0>ブックマーク\r\n1>" + std::wstring(c.filterName, L'資') +
                              L"\r\n[ファイルＩＤ]\r\n0>C:\\" + std::wstring(c.filePath - 9, L'長') +
                              L"\\a.txt\r\n[リンクテキスト]\r\n1>0,\r\n[リンクフィルタ]\r\n0>1,\r\n";
    TempFolder folder;
    const std::wstring path = folder.Path(L"ブックマーク.ini");
    WriteFileBytes(path, ProfileBytes(text));
    CIniBook file;
    file.SetPath(path.c_str());
    ASSERT_EQ(CIniBook::HoldResult::Read, file.HoldWhole());
    ASSERT_EQ(c.filePath, file.ReadFileEntries().at(0).value.size());
    EXPECT_EQ(c.fits, file.ValuesFit(260));
}

INSTANTIATE_TEST_SUITE_P(Files, BookmarkFileValueTest,
                         testing::Values(ValueCase{"AllAsLongAsARecordHolds", 259, 259, 259, true},
                                         ValueCase{"ABasePathLongerThanARecordHolds", 260, 10, 10, false},
                                         ValueCase{"AFilterNameLongerThanARecordHolds", 10, 260, 10, false},
                                         ValueCase{"AFilePathLongerThanARecordHolds", 10, 10, 300, false}),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

}  // namespace
