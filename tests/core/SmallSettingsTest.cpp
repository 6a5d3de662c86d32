#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CAccelTable.h"
#include "core/CIniAccel.h"
#include "core/CIniBook.h"
#include "core/CIniExt.h"
#include "core/CIniPrn.h"
#include "core/CIniSign.h"
#include "core/CPrnSettings.h"
#include "core/CSignTable.h"
#include "core/ProfileEx.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

class ProfileFile {
public:
    explicit ProfileFile(const wchar_t* name) : path_(folder_.Path(name)) {}

    const wchar_t* Path() const { return path_.c_str(); }
    void Store(const wchar_t* section, const wchar_t* key, const wchar_t* value) const
    {
        ASSERT_TRUE(::WritePrivateProfileStringW(section, key, value, Path()));
    }
    std::wstring Stored(const wchar_t* section, const wchar_t* key) const
    {
        wchar_t value[4000] = {};
        ::GetPrivateProfileStringW(section, key, L"<absent>", value, 4000, Path());
        return value;
    }

private:
    TempFolder folder_;
    std::wstring path_;
};

std::wstring Numbered(const wchar_t* prefix, int index)
{
    return prefix + std::to_wstring(index);
}

}  // namespace

// ---- Key bindings ----

class AccelTest : public testing::Test {
protected:
    AccelTest() { ini_.SetPath(file_.Path()); }
    void StoreEntry(int i, int command, int key, int flags)
    {
        file_.Store(L"アクセラレータ", Numbered(L"Cmd：", i).c_str(), std::to_wstring(command).c_str());
        file_.Store(L"アクセラレータ", Numbered(L"Key：", i).c_str(), std::to_wstring(key).c_str());
        file_.Store(L"アクセラレータ", Numbered(L"Virt：", i).c_str(), std::to_wstring(flags).c_str());
    }

    ProfileFile file_{L"書式設定.ini"};
    CIniAccel ini_;
};

TEST_F(AccelTest, ReadingStopsAtTheFirstCommandZero)
{
    for (int i = 0; i < 8; ++i) {
        StoreEntry(i, i == 5 ? 0 : 10000 + i, 65 + i, FVIRTKEY | FCONTROL);
    }
    CAccelTable table;
    table.Add(1, 2, 3);
    ini_.Read(table);
    ASSERT_EQ(5, table.count);
    EXPECT_EQ(10004, table.entries[4].cmd);
    EXPECT_EQ(69, table.entries[4].key);
    EXPECT_EQ(FVIRTKEY | FCONTROL, table.entries[4].fVirt);
    EXPECT_EQ(0, table.entries[5].cmd);
}

TEST_F(AccelTest, MissingSectionGivesAnEmptyTable)
{
    CAccelTable table;
    table.Add(1, 2, 3);
    ini_.Read(table);
    EXPECT_EQ(0, table.count);
    EXPECT_EQ(0, table.entries[0].cmd);
}

TEST_F(AccelTest, WriteEndsWithOneZeroEntryAndReadsBack)
{
    CAccelTable table;
    table.Add(10107, 'S', FVIRTKEY | FCONTROL);
    table.Add(10204, 'Z', FVIRTKEY | FCONTROL | FSHIFT);
    ini_.Write(table);
    EXPECT_EQ(L"10107", file_.Stored(L"アクセラレータ", L"Cmd：0"));
    EXPECT_EQ(L"83", file_.Stored(L"アクセラレータ", L"Key：0"));
    EXPECT_EQ(L"13", file_.Stored(L"アクセラレータ", L"Virt：1"));
    EXPECT_EQ(L"0", file_.Stored(L"アクセラレータ", L"Cmd：2"));
    EXPECT_EQ(L"0", file_.Stored(L"アクセラレータ", L"Virt：2"));
    EXPECT_EQ(L"<absent>", file_.Stored(L"アクセラレータ", L"Cmd：3"));
    CAccelTable read;
    ini_.Read(read);
    ASSERT_EQ(2, read.count);
    EXPECT_EQ(10204, read.entries[1].cmd);
    EXPECT_EQ('Z', read.entries[1].key);
}

TEST_F(AccelTest, FullTableWritesNoTerminatingEntry)
{
    RecordingSystemCalls calls;
    CAccelTable table;
    for (int i = 0; i < CAccelTable::kMaxEntries; ++i) {
        ASSERT_EQ(i, table.Add(static_cast<WORD>(10000 + i), static_cast<WORD>(i), FVIRTKEY));
    }
    EXPECT_EQ(-1, table.Add(1, 1, FVIRTKEY));
    EXPECT_EQ(CAccelTable::kMaxEntries, table.count);
    ini_.Write(table);
    EXPECT_EQ(L"10299", file_.Stored(L"アクセラレータ", L"Cmd：299"));
    EXPECT_EQ(L"<absent>", file_.Stored(L"アクセラレータ", L"Cmd：300"));
    CAccelTable read;
    ini_.Read(read);
    EXPECT_EQ(CAccelTable::kMaxEntries, read.count);
    // The 300th binding is taken after telling that it is the last one, on each fill.
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"情報：これ以上、アクセラレータキーを追加出来ません", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

// ---- Bookmark lists ----

class BookTest : public testing::Test {
protected:
    BookTest() { ini_.SetPath(file_.Path()); }
    void Store(const wchar_t* section, const wchar_t* key, const std::wstring& value)
    {
        ASSERT_EQ(1, WriteProfileStringEx(section, key, value.c_str(), file_.Path()));
    }
    std::wstring Stored(const wchar_t* section, const wchar_t* key)
    {
        std::wstring value;
        return ReadProfileValue(section, key, value, file_.Path()) == ProfileLookup::Found ? value : L"<absent>";
    }
    std::vector<int> LinkFilter(int id)
    {
        std::vector<int> ids(CIniBook::kMaxIds);
        ids.resize(static_cast<size_t>(ini_.ReadLinkFilter(id, ids.data())));
        return ids;
    }

    ProfileFile file_{L"ブックマーク.ini"};
    CIniBook ini_;
};

TEST_F(BookTest, FileAndFilterIdsAreTheKeys)
{
    Store(L"ファイルＩＤ", L"12", L"a.txt");
    Store(L"ファイルＩＤ", L"7", L"b.txt");
    Store(L"フィルタＩＤ", L"3", L"*.cpp");
    std::vector<int> ids(CIniBook::kMaxIds);
    ASSERT_EQ(2, ini_.ReadFileIds(ids.data()));
    EXPECT_EQ(12, ids[0]);
    EXPECT_EQ(7, ids[1]);
    ASSERT_EQ(1, ini_.ReadFilterIds(ids.data()));
    EXPECT_EQ(3, ids[0]);
}

TEST_F(BookTest, LinkListReadsItsIds)
{
    Store(L"リンクフィルタ", L"1", L"3,7,9,");
    EXPECT_EQ((std::vector<int>{3, 7, 9}), LinkFilter(1));
    EXPECT_TRUE(LinkFilter(2).empty());
}

TEST_F(BookTest, LinkListStopsAtAnEmptyElement)
{
    Store(L"リンクテキスト", L"1", L"3,,9,");
    std::vector<int> ids(CIniBook::kMaxIds);
    ASSERT_EQ(1, ini_.ReadLinkText(1, ids.data()));
    EXPECT_EQ(3, ids[0]);
}

TEST_F(BookTest, LongElementCountsItsFirstTenUnits)
{
    Store(L"リンクフィルタ", L"1", L"123456789012,5,");
    EXPECT_EQ((std::vector<int>{1234567890, 5}), LinkFilter(1));
}

TEST_F(BookTest, RemovingAnIdKeepsTheOthersWithTheirCommas)
{
    Store(L"リンクフィルタ", L"1", L"3,7,9,");
    EXPECT_EQ(1, ini_.RemoveLinkFilter(1, 7));
    EXPECT_EQ(L"3,9,", Stored(L"リンクフィルタ", L"1"));
    EXPECT_EQ(1, ini_.RemoveLinkFilter(1, 9));
    EXPECT_EQ(L"3,", Stored(L"リンクフィルタ", L"1"));
}

TEST_F(BookTest, RemovingAnAbsentIdWritesTheListUnchanged)
{
    Store(L"リンクフィルタ", L"1", L"3,7,9,");
    EXPECT_EQ(1, ini_.RemoveLinkFilter(1, 8));
    EXPECT_EQ(L"3,7,9,", Stored(L"リンクフィルタ", L"1"));
    // "7" is an element, not a piece of "77".
    Store(L"リンクフィルタ", L"2", L"77,7,");
    EXPECT_EQ(1, ini_.RemoveLinkFilter(2, 7));
    EXPECT_EQ(L"77,", Stored(L"リンクフィルタ", L"2"));
}

TEST_F(BookTest, AddingAppendsTheIdAndAComma)
{
    EXPECT_EQ(1, ini_.AddLinkText(4, 15));
    EXPECT_EQ(1, ini_.AddLinkText(4, 16));
    EXPECT_EQ(L"15,16,", Stored(L"リンクテキスト", L"4"));
    EXPECT_EQ(1, ini_.AddLinkFilter(4, 2));
    EXPECT_EQ(L"2,", Stored(L"リンクフィルタ", L"4"));
}

TEST_F(BookTest, AddThatWouldNotFitLeavesTheListUntouched)
{
    // 458 ids of twelve units fill 5496 of the 5500 units a list may hold.
    std::wstring list;
    for (int i = 0; i < 458; ++i) {
        list += std::to_wstring(-1000000000 - i) + L",";
    }
    Store(L"リンクテキスト", L"1", list);
    EXPECT_EQ(0, ini_.AddLinkText(1, -1000000000));
    EXPECT_EQ(list, Stored(L"リンクテキスト", L"1"));
    EXPECT_EQ(1, ini_.AddLinkText(1, -5));  // exactly 5499 units
    std::vector<int> ids(CIniBook::kMaxIds);
    ASSERT_EQ(459, ini_.ReadLinkText(1, ids.data()));
    EXPECT_EQ(-100000045, ids[457]);  // an element counts with its first ten units
    EXPECT_EQ(-5, ids[458]);
}

TEST_F(BookTest, AddBeyondFiveHundredIdsIsRefused)
{
    std::wstring list;
    for (int i = 0; i < CIniBook::kMaxIds; ++i) {
        list += L"1,";
    }
    Store(L"リンクフィルタ", L"1", list);
    EXPECT_EQ(0, ini_.AddLinkFilter(1, 2));
    EXPECT_EQ(list, Stored(L"リンクフィルタ", L"1"));
}

TEST_F(BookTest, FileHeldByAnotherProcessIsNotChanged)
{
    Store(L"リンクフィルタ", L"1", L"3,");
    const std::string before = ReadFileBytes(file_.Path());
    HANDLE held = ::CreateFileW(file_.Path(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(0, ini_.AddLinkFilter(1, 4));
    EXPECT_EQ(0, ini_.RemoveLinkFilter(1, 3));
    ::CloseHandle(held);
    EXPECT_EQ(before, ReadFileBytes(file_.Path()));
}

// A held bookmark file: read once, changed in memory, written in one replacement.
TEST_F(BookTest, AHeldCopyGivesTheBytesOfTheSameWritesOnTheFile)
{
    Store(L"リンクフィルタ", L"0", L"1,2,1,");
    Store(L"フィルタＩＤ", L"0", L"ブックマーク");
    // The same changes, once key by key on a second file, once on a held copy of the first.
    TempFolder other;
    const std::wstring direct = other.Path(L"ブックマーク.ini");
    WriteFileBytes(direct, ReadFileBytes(file_.Path()));
    CIniBook onFile;
    onFile.SetPath(direct.c_str());
    auto change = [](CIniBook& book) {
        book.RemoveLinkFilter(0, 1);
        book.AddLinkText(1, 7);
        book.WriteBasePath(L"C:\\work\\");
        book.WriteFilePath(7, L"C:\\work\\a.txt");
        book.WriteFilterName(1, L"資料");
    };
    change(onFile);

    ASSERT_EQ(CIniBook::HoldResult::Read, ini_.HoldWhole());
    const std::string before = ReadFileBytes(file_.Path());
    change(ini_);
    // Nothing reaches the file before the commit; the held copy answers the reads.
    EXPECT_EQ(before, ReadFileBytes(file_.Path()));
    EXPECT_EQ((std::vector<int>{2, 1}), LinkFilter(0));
    EXPECT_EQ(L"C:\\work\\", ini_.ReadBasePath());
    ASSERT_EQ(1, ini_.Commit());
    EXPECT_EQ(ReadFileBytes(direct), ReadFileBytes(file_.Path()));
}

TEST_F(BookTest, IdEntriesComeInFileOrderWithTheirValues)
{
    Store(L"ファイルＩＤ", L"3", L"C:\\b.txt");
    Store(L"ファイルＩＤ", L"1", L"C:\\a>b.txt");
    ASSERT_EQ(CIniBook::HoldResult::Read, ini_.HoldWhole());
    const std::vector<CIniBook::IdEntry> entries = ini_.ReadFileEntries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(3, entries[0].id);
    EXPECT_EQ(L"C:\\b.txt", entries[0].value);
    EXPECT_EQ(1, entries[1].id);
    EXPECT_EQ(L"C:\\a>b.txt", entries[1].value);
    EXPECT_TRUE(ini_.ReadFilterEntries().empty());
}

TEST_F(BookTest, AnEmptyHeldCopyReplacesTheWholeFileInOneWrite)
{
    Store(L"フィルタＩＤ", L"5", L"old");
    ini_.HoldEmpty();
    for (int id = 0; id < CIniBook::kMaxIds; ++id) {
        ASSERT_EQ(1, ini_.WriteFilePath(id, (L"C:\\f" + std::to_wstring(id) + L".txt").c_str()));
    }
    ASSERT_EQ(1, ini_.Commit());
    EXPECT_EQ(L"<absent>", Stored(L"フィルタＩＤ", L"5"));
    EXPECT_EQ(L"C:\\f499.txt", Stored(L"ファイルＩＤ", L"499"));
    const std::string bytes = ReadFileBytes(file_.Path());
    EXPECT_EQ(std::string("\xFF\xFE[\0", 4), bytes.substr(0, 4));
}

TEST_F(BookTest, AFailedCommitLeavesTheFileAsItWas)
{
    RecordingSystemCalls calls;
    Store(L"フィルタＩＤ", L"0", L"ブックマーク");
    const std::string before = ReadFileBytes(file_.Path());
    ASSERT_EQ(CIniBook::HoldResult::Read, ini_.HoldWhole());
    ini_.WriteFilterName(1, L"new");
    ASSERT_TRUE(::SetFileAttributesW(file_.Path(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(0, ini_.Commit());
    ::SetFileAttributesW(file_.Path(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(before, ReadFileBytes(file_.Path()));
    EXPECT_EQ(1u, calls.boxes.size());
}

// ---- Print settings ----

class PrnTest : public testing::Test {
protected:
    PrnTest() { ini_.SetPath(file_.Path()); }
    ProfileFile file_{L"印刷設定.ini"};
    CIniPrn ini_;
};

TEST_F(PrnTest, MissingFileGivesTheDefaults)
{
    CPrnSettings settings;
    settings.marginLeft = 1;
    settings.headerOn = 0;
    ini_.Read(settings);
    EXPECT_EQ(2500, settings.marginLeft);
    EXPECT_EQ(2500, settings.marginBottom);
    EXPECT_EQ(0, settings.lineNumbers);
    EXPECT_EQ(1, settings.headerOn);
    EXPECT_EQ(std::wstring(L"%f          Page：%p / %P"), settings.header);
}

struct PrnCase {
    const char* name;
    const wchar_t* key;
    const wchar_t* stored;
    int (*field)(const CPrnSettings&);
    int expected;
};

class PrnKeyTest : public PrnTest, public testing::WithParamInterface<PrnCase> {};

TEST_P(PrnKeyTest, StoredValueReadsAs)
{
    file_.Store(L"印刷設定", GetParam().key, GetParam().stored);
    CPrnSettings settings;
    ini_.Read(settings);
    EXPECT_EQ(GetParam().expected, GetParam().field(settings));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PrnKeyTest,
    testing::Values(
        PrnCase{"LeftNegative", L"印刷余白左", L"-10", [](const CPrnSettings& s) { return s.marginLeft; }, 0},
        PrnCase{"TopHigh", L"印刷余白上", L"6000", [](const CPrnSettings& s) { return s.marginTop; }, 5000},
        PrnCase{"RightKept", L"印刷余白右", L"1200", [](const CPrnSettings& s) { return s.marginRight; }, 1200},
        PrnCase{"BottomKept", L"印刷余白下", L"0", [](const CPrnSettings& s) { return s.marginBottom; }, 0},
        PrnCase{"LineNumbersThree", L"行番号印刷", L"3", [](const CPrnSettings& s) { return s.lineNumbers; }, 0},
        PrnCase{"LineNumbersNegative", L"行番号印刷", L"-1", [](const CPrnSettings& s) { return s.lineNumbers; }, 0},
        PrnCase{"LineNumbersTwo", L"行番号印刷", L"2", [](const CPrnSettings& s) { return s.lineNumbers; }, 2},
        PrnCase{"HeaderOnAnyNonZero", L"ヘッダ印刷する", L"5", [](const CPrnSettings& s) { return s.headerOn; }, 1},
        PrnCase{"HeaderOff", L"ヘッダ印刷する", L"0", [](const CPrnSettings& s) { return s.headerOn; }, 0}),
    [](const testing::TestParamInfo<PrnCase>& info) { return info.param.name; });

TEST_F(PrnTest, HeaderIsCutToItsField)
{
    const std::wstring header(400, L'頁');
    file_.Store(L"印刷設定", L"ヘッダ", header.c_str());
    CPrnSettings settings;
    ini_.Read(settings);
    EXPECT_EQ(header.substr(0, 259), settings.header);
}

TEST_F(PrnTest, WriteClampsTheRecordAndWritesOnlyTheMargins)
{
    CPrnSettings settings;
    settings.marginLeft = -5;
    settings.marginTop = 7000;
    settings.marginRight = 1000;
    settings.lineNumbers = 2;
    ini_.Write(settings);
    EXPECT_EQ(0, settings.marginLeft);
    EXPECT_EQ(5000, settings.marginTop);
    EXPECT_EQ(L"0", file_.Stored(L"印刷設定", L"印刷余白左"));
    EXPECT_EQ(L"5000", file_.Stored(L"印刷設定", L"印刷余白上"));
    EXPECT_EQ(L"1000", file_.Stored(L"印刷設定", L"印刷余白右"));
    EXPECT_EQ(L"2500", file_.Stored(L"印刷設定", L"印刷余白下"));
    EXPECT_EQ(L"<absent>", file_.Stored(L"印刷設定", L"行番号印刷"));
    EXPECT_EQ(L"<absent>", file_.Stored(L"印刷設定", L"ヘッダ"));
}

// ---- Signatures ----

TEST(SignTest, EntriesAreRead)
{
    ProfileFile file(L"署名.ini");
    const std::wstring longTitle(100, L'題');
    const std::wstring content(3500, L'文');
    file.Store(L"署名", L"タイトル：0", L"挨拶");
    file.Store(L"署名", L"ファンクション：0", L"F1");
    file.Store(L"署名", L"内容：0", L"こんにちは");
    file.Store(L"署名", L"タイトル：99", longTitle.c_str());
    file.Store(L"署名", L"内容：50", content.c_str());
    CIniSign ini;
    ini.SetPath(file.Path());
    auto table = std::make_unique<CSignTable>();
    ini.Read(*table);
    EXPECT_EQ(std::wstring(L"挨拶"), table->titles[0]);
    EXPECT_EQ(std::wstring(L"F1"), table->functions[0]);
    EXPECT_TRUE(table->contents[0] == L"こんにちは");
    EXPECT_EQ(longTitle.substr(0, 79), table->titles[99]);
    EXPECT_EQ(3000u, table->contents[50].Length());
    EXPECT_TRUE(table->contents[1].IsEmpty());
    EXPECT_EQ(std::wstring(), table->titles[1]);
}

// ---- Per-extension format files ----

TEST(ExtTest, ExtensionIsLookedUpInLowerCase)
{
    ProfileFile file(L"拡張子別設定.ini");
    file.Store(L"拡張子", L"txt", L".\\format\\テキスト.ini");
    CIniExt ini;
    ini.SetPath(file.Path());
    EXPECT_TRUE(ini.GetFormatPath(L"TXT") == L".\\format\\テキスト.ini");
    EXPECT_TRUE(ini.GetFormatPath(L"Txt") == L".\\format\\テキスト.ini");
    EXPECT_TRUE(ini.GetFormatPath(L"cpp").IsEmpty());
    EXPECT_TRUE(ini.GetFormatPath(L"").IsEmpty());
}
