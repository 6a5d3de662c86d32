#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"
#include "tests/support/FaultVolumes.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

template <int N, int S>
std::vector<std::wstring> Entries(const wchar_t (&entries)[N][S])
{
    std::vector<std::wstring> result;
    for (int i = 0; i < N; ++i) {
        result.emplace_back(entries[i]);
    }
    return result;
}

// The history as expected: the given entries first, then empty ones.
std::vector<std::wstring> Filled(std::vector<std::wstring> used, size_t count)
{
    used.resize(count);
    return used;
}

std::wstring Utf16File(const std::wstring& text)
{
    return L"\xFEFF" + text;
}

void WriteUtf16(const std::wstring& path, const std::wstring& text)
{
    WriteFileBytes(path, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
}

std::wstring ReadUtf16(const std::wstring& path)
{
    const std::string bytes = ReadFileBytes(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::wstring::npos ? text.size() : end + 2;
    }
    return lines;
}

class EnvIniTest : public testing::Test {
protected:
    EnvIniTest() { ini.SetPath(path.c_str()); }

    TempFolder folder;
    std::wstring path = folder.Path(L"環境設定.ini");
    CIniEnv ini;
};

}  // namespace

TEST(EnvSettingsTest, PushPutsTheTextFirstAndDropsItsLaterCopy)
{
    CEnvSettings settings;
    settings.AddSearchHistory(1, L"一");
    settings.AddSearchHistory(1, L"二");
    settings.AddSearchHistory(1, L"三");
    settings.AddSearchHistory(1, L"一");
    EXPECT_EQ(Filled({L"一", L"三", L"二"}, 10), Entries(settings.searchHistory));
}

TEST(EnvSettingsTest, PushIntoAFullHistoryDropsTheOldest)
{
    CEnvSettings settings;
    for (int i = 0; i < 11; ++i) {
        settings.AddReplaceHistory(1, std::to_wstring(i).c_str());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"10", L"9", L"8", L"7", L"6", L"5", L"4", L"3", L"2", L"1"}),
              Entries(settings.replaceHistory));
}

TEST(EnvSettingsTest, SearchHistoriesCompareWithCase)
{
    CEnvSettings settings;
    settings.AddGrepHistory(1, L"abc");
    settings.AddGrepHistory(1, L"ABC");
    EXPECT_EQ(Filled({L"ABC", L"abc"}, 10), Entries(settings.grepSearchHistory));
}

TEST(EnvSettingsTest, WithoutPushOnlyGapsAndRepeatsGo)
{
    CEnvSettings settings;
    wcscpy(settings.grepFolderHistory[1], L"C:\\a");
    wcscpy(settings.grepFolderHistory[3], L"C:\\b");
    wcscpy(settings.grepFolderHistory[5], L"C:\\a");
    settings.AddGrepFolderHistory(0, L"C:\\ignored");
    EXPECT_EQ(Filled({L"C:\\a", L"C:\\b"}, 10), Entries(settings.grepFolderHistory));
}

TEST(EnvSettingsTest, PushedTextsAreCutToTheirField)
{
    CEnvSettings settings;
    const std::wstring longText(300, L'字');
    settings.AddSearchHistory(1, longText.c_str());
    EXPECT_EQ(std::wstring(127, L'字'), settings.searchHistory[0]);
    settings.AddSortDateFolderHistory(1, longText.c_str());
    EXPECT_EQ(std::wstring(259, L'字'), settings.dateFolderHistory[0]);
}

TEST(EnvSettingsTest, PushingAnEntryOfTheHistoryItself)
{
    CEnvSettings settings;
    settings.AddSearchHistory(1, L"a");
    settings.AddSearchHistory(1, L"b");
    settings.AddSearchHistory(1, settings.searchHistory[1]);
    EXPECT_EQ(Filled({L"a", L"b"}, 10), Entries(settings.searchHistory));
}

TEST(EnvSettingsTest, FileHistoryKeepsOnlyTheNewestCaseOfAPath)
{
    CEnvSettings settings;
    settings.AddFileHistory(L"C:\\Docs\\メモ.txt");
    settings.AddFileHistory(L"C:\\other.txt");
    settings.AddFileHistory(L"c:\\docs\\メモ.TXT");
    EXPECT_EQ(Filled({L"c:\\docs\\メモ.TXT", L"C:\\other.txt"}, 20), Entries(settings.fileHistory));
    for (int i = 0; i < 25; ++i) {
        settings.AddFileHistory((L"C:\\f" + std::to_wstring(i)).c_str());
    }
    EXPECT_EQ(L"C:\\f24", std::wstring(settings.fileHistory[0]));
    EXPECT_EQ(L"C:\\f5", std::wstring(settings.fileHistory[19]));
}

TEST(EnvSettingsTest, RemoveFileHistoryComparesExactly)
{
    CEnvSettings settings;
    settings.AddFileHistory(L"C:\\a.txt");
    settings.AddFileHistory(L"C:\\b.txt");
    settings.AddFileHistory(L"C:\\c.txt");
    settings.RemoveFileHistory(L"C:\\B.TXT");
    EXPECT_EQ(Filled({L"C:\\c.txt", L"C:\\b.txt", L"C:\\a.txt"}, 20), Entries(settings.fileHistory));
    settings.RemoveFileHistory(L"C:\\b.txt");
    EXPECT_EQ(Filled({L"C:\\c.txt", L"C:\\a.txt"}, 20), Entries(settings.fileHistory));
}

TEST(EnvSettingsTest, DefaultFilterIsThreePairsEndedByTwoNuls)
{
    CEnvSettings settings;
    const wchar_t* filter = settings.GetFileFilter();
    const wchar_t kPairs[] = L"text(*.txt)\0*.txt\0html(*.html)\0*.html\0All files(*.*)\0*.*\0\0";
    const std::wstring expected(kPairs, std::size(kPairs) - 1);
    EXPECT_EQ(expected, std::wstring(filter, expected.size()));
}

TEST(EnvSettingsTest, FilterOfFullLengthStillEndsWithTwoNuls)
{
    CEnvSettings settings;
    const std::wstring longest(CEnvSettings::kPathText - 1, L'x');
    wcscpy(settings.dialogFilter, longest.c_str());
    const wchar_t* filter = settings.GetFileFilter();
    EXPECT_EQ(L'x', filter[CEnvSettings::kPathText - 3]);
    EXPECT_EQ(L'\0', filter[CEnvSettings::kPathText - 2]);
    EXPECT_EQ(L'\0', filter[CEnvSettings::kPathText - 1]);
}

TEST_F(EnvIniTest, MissingFileGivesDefaults)
{
    CEnvSettings settings;
    settings.wholeWord = 0;
    settings.AddFileHistory(L"C:\\x");
    ini.Read(settings);
    EXPECT_EQ(1, settings.wholeWord);
    EXPECT_EQ(L"", std::wstring(settings.fileHistory[0]));
    EXPECT_EQ(L"*", std::wstring(settings.dateExtensions));
    EXPECT_EQ(-1, settings.grepEncoding);
    EXPECT_EQ(2, settings.dateSortKey);
    EXPECT_EQ(500, settings.undoMemory);
    EXPECT_EQ(100, settings.undoLines);
    EXPECT_EQ(2, settings.backupInterval);
    EXPECT_EQ(std::wstring(CEnvSettings().dialogFilter), settings.dialogFilter);
    EXPECT_FALSE(settings.fileUnreadable);
}

TEST_F(EnvIniTest, WritesEveryKeyInItsOrder)
{
    CEnvSettings settings;
    settings.AddSearchHistory(1, L" 検索 ");
    settings.AddFileHistory(L"C:\\文書\\a.txt");
    settings.grepEncoding = 5;
    ASSERT_TRUE(ini.Write(settings));

    const std::wstring text = ReadUtf16(path);
    ASSERT_EQ(L'\xFEFF', text[0]);
    const std::vector<std::wstring> lines = Lines(text.substr(1));
    std::vector<std::wstring> expected = {L"[環境設定]"};
    for (int i = 0; i < 10; ++i) {
        expected.push_back(L"検索履歴：" + std::to_wstring(i) + (i == 0 ? L">; 検索 ;" : L">;;"));
        expected.push_back(L"置換履歴：" + std::to_wstring(i) + L">;;");
    }
    for (const wchar_t* line :
         {L"単語単位>1", L"大文字小文字>1", L"コード変換>1", L"正規表現>0", L"上へ検索>0", L"どこを検索>0"}) {
        expected.push_back(line);
    }
    for (int i = 0; i < 10; ++i) {
        expected.push_back(L"Grep検索履歴：" + std::to_wstring(i) + L">;;");
    }
    for (int i = 0; i < 10; ++i) {
        expected.push_back(L"Grepフォルダ履歴：" + std::to_wstring(i) + L">");
    }
    for (const wchar_t* line : {L"Grep拡張子>", L"Grepエンコード>5", L"Grep単語単位>1", L"Grep大文字小文字>1",
                                L"Grep正規表現>0", L"Grepサブフォルダ>0", L"Grep途中経過>0"}) {
        expected.push_back(line);
    }
    for (int i = 0; i < 10; ++i) {
        expected.push_back(L"日時順フォルダ履歴：" + std::to_wstring(i) + L">");
    }
    for (const wchar_t* line : {L"日時順拡張子>*", L"日時順作成>1", L"日時順アクセス>1", L"日時順更新>1",
                                L"日時順ソート項目>2", L"日時順昇順>1", L"日時順サブフォルダ>1", L"日時順途中経過>1",
                                L"メモリで管理>1", L"行数で管理>1", L"メモリ量>500", L"行数量>100", L"振る舞い>1"}) {
        expected.push_back(line);
    }
    for (int i = 0; i < 20; ++i) {
        expected.push_back(L"ファイル履歴：" + std::to_wstring(i) + (i == 0 ? L">C:\\文書\\a.txt" : L">"));
    }
    for (const wchar_t* line :
         {L"ＩＭＥをＯＮ>0", L"プリンタプロパティを戻す>1", L"印刷書式設定を戻す>1", L"バックアップする>1",
          L"バックアップ間隔>2", L"共通バックアップ名>0", L"ホイールビュー>1",
          L"ダイアログ拡張子>text(*.txt)\\0*.txt\\0html(*.html)\\0*.html\\0All "
          L"files(*.*)\\0*.*\\0\\0"}) {
        expected.push_back(line);
    }
    EXPECT_EQ(105u, expected.size());
    EXPECT_EQ(expected, lines);
}

TEST_F(EnvIniTest, WriteAndReadGiveTheSameRecord)
{
    CEnvSettings written;
    for (int i = 0; i < 12; ++i) {
        const std::wstring n = std::to_wstring(i);
        written.AddSearchHistory(1, (L" 検索" + n).c_str());
        written.AddReplaceHistory(1, (L"置換" + n + L" ").c_str());
        written.AddGrepHistory(1, (L"grep>" + n).c_str());
        written.AddGrepFolderHistory(1, (L"C:\\grep\\" + n).c_str());
        written.AddSortDateFolderHistory(1, (L"D:\\日時\\" + n).c_str());
    }
    for (int i = 0; i < 22; ++i) {
        written.AddFileHistory((L"C:\\ファイル" + std::to_wstring(i) + L".txt").c_str());
    }
    wcscpy(written.grepExtensions, L"*.cpp;*.h");
    wcscpy(written.dateExtensions, L"*.txt");
    wcscpy(written.dialogFilter, L"C++(*.cpp)\\0*.cpp\\0\\0");
    int next = 0;
    for (int* field : {&written.wholeWord,          &written.matchCase,
                       &written.escapeConversion,   &written.regularExpression,
                       &written.searchUpward,       &written.grepWholeWord,
                       &written.grepMatchCase,      &written.grepRegularExpression,
                       &written.grepSubfolders,     &written.grepProgress,
                       &written.dateCreated,        &written.dateAccessed,
                       &written.dateModified,       &written.dateAscending,
                       &written.dateSubfolders,     &written.dateProgress,
                       &written.undoByMemory,       &written.undoByLines,
                       &written.imeOnAtStart,       &written.restorePrinterProperties,
                       &written.restorePrintFormat, &written.backupOn,
                       &written.commonBackupName,   &written.wheelViewUnderMouse}) {
        *field = next++ % 2;
    }
    written.searchScope = 3;
    written.grepEncoding = 6;
    written.dateSortKey = 0;
    written.undoMemory = 777;
    written.undoLines = 66;
    written.behaviour = 2;
    written.backupInterval = 30;
    ASSERT_TRUE(ini.Write(written));

    CEnvSettings read;
    ini.Read(read);
    EXPECT_EQ(Entries(written.searchHistory), Entries(read.searchHistory));
    EXPECT_EQ(Entries(written.replaceHistory), Entries(read.replaceHistory));
    EXPECT_EQ(Entries(written.grepSearchHistory), Entries(read.grepSearchHistory));
    EXPECT_EQ(Entries(written.grepFolderHistory), Entries(read.grepFolderHistory));
    EXPECT_EQ(Entries(written.dateFolderHistory), Entries(read.dateFolderHistory));
    EXPECT_EQ(Entries(written.fileHistory), Entries(read.fileHistory));
    EXPECT_STREQ(written.grepExtensions, read.grepExtensions);
    EXPECT_STREQ(written.dateExtensions, read.dateExtensions);
    EXPECT_STREQ(written.dialogFilter, read.dialogFilter);
    // Every number of the record, in the order of its fields.
    const auto numbers = [](const CEnvSettings& s) {
        return std::vector<int>{s.wholeWord,          s.matchCase,
                                s.escapeConversion,   s.regularExpression,
                                s.searchUpward,       s.searchScope,
                                s.grepEncoding,       s.grepWholeWord,
                                s.grepMatchCase,      s.grepRegularExpression,
                                s.grepSubfolders,     s.grepProgress,
                                s.dateCreated,        s.dateAccessed,
                                s.dateModified,       s.dateSortKey,
                                s.dateAscending,      s.dateSubfolders,
                                s.dateProgress,       s.undoByMemory,
                                s.undoByLines,        s.undoMemory,
                                s.undoLines,          s.behaviour,
                                s.imeOnAtStart,       s.restorePrinterProperties,
                                s.restorePrintFormat, s.backupOn,
                                s.backupInterval,     s.commonBackupName,
                                s.wheelViewUnderMouse};
    };
    EXPECT_EQ(numbers(written), numbers(read));
}

TEST_F(EnvIniTest, ValuesAreBroughtIntoTheirRanges)
{
    WriteUtf16(path, Utf16File(L"[環境設定]\r\n"
                               L"Grepエンコード>9\r\n"
                               L"バックアップ間隔>0\r\n"
                               L"どこを検索>7\r\n"
                               L"振る舞い>5\r\n"
                               L"単語単位>3\r\n"
                               L"メモリ量>5000\r\n"
                               L"行数量>-4\r\n"
                               L"日時順ソート項目>-1\r\n"
                               L"検索履歴：0>;text;\r\n"
                               L"検索履歴：1>ab\r\n"
                               L"検索履歴：2>a\r\n"
                               L"置換履歴：0>;;\r\n"));
    CEnvSettings settings;
    ini.Read(settings);
    EXPECT_EQ(6, settings.grepEncoding);
    EXPECT_EQ(1, settings.backupInterval);
    EXPECT_EQ(0, settings.searchScope);
    EXPECT_EQ(1, settings.behaviour);
    EXPECT_EQ(1, settings.wholeWord);
    EXPECT_EQ(1000, settings.undoMemory);
    EXPECT_EQ(50, settings.undoLines);
    EXPECT_EQ(0, settings.dateSortKey);
    EXPECT_EQ(L"text", std::wstring(settings.searchHistory[0]));
    EXPECT_EQ(L"", std::wstring(settings.searchHistory[1]));
    EXPECT_EQ(L"a", std::wstring(settings.searchHistory[2]));
    EXPECT_EQ(L"", std::wstring(settings.replaceHistory[0]));

    WriteUtf16(path, Utf16File(L"[環境設定]\r\nGrepエンコード>-8\r\n"));
    ini.Read(settings);
    EXPECT_EQ(-1, settings.grepEncoding);
}

TEST_F(EnvIniTest, HistoryTextOfFullLengthKeepsItsEnd)
{
    CEnvSettings written;
    const std::wstring longest = std::wstring(126, L'a') + L"z";
    written.AddSearchHistory(1, longest.c_str());
    ASSERT_TRUE(ini.Write(written));
    CEnvSettings read;
    ini.Read(read);
    EXPECT_EQ(longest, read.searchHistory[0]);
}

TEST_F(EnvIniTest, UnreadableFileGivesDefaultsAndIsNotOverwritten)
{
    CEnvSettings original;
    original.AddFileHistory(L"C:\\大事な.txt");
    original.backupInterval = 17;
    ASSERT_TRUE(ini.Write(original));
    const std::string before = ReadFileBytes(path);

    CEnvSettings settings;
    {
        HANDLE lock = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, lock);
        ini.Read(settings);
        ::CloseHandle(lock);
    }
    EXPECT_TRUE(settings.fileUnreadable);
    EXPECT_EQ(L"", std::wstring(settings.fileHistory[0]));
    EXPECT_EQ(2, settings.backupInterval);

    // At exit the defaults must not replace what the user had.
    settings.AddFileHistory(L"C:\\new.txt");
    EXPECT_FALSE(ini.Write(settings));
    EXPECT_EQ(before, ReadFileBytes(path));

    // Once the file could be read again, the record is written as usual.
    ini.Read(settings);
    EXPECT_FALSE(settings.fileUnreadable);
    EXPECT_EQ(17, settings.backupInterval);
    settings.backupInterval = 9;
    EXPECT_TRUE(ini.Write(settings));
    CEnvSettings again;
    ini.Read(again);
    EXPECT_EQ(9, again.backupInterval);
    EXPECT_EQ(L"C:\\大事な.txt", std::wstring(again.fileHistory[0]));
}

TEST_F(EnvIniTest, AWriteThatFailsShowsOneBoxAndLeavesTheFileAsItWas)
{
    CEnvSettings settings;
    settings.AddFileHistory(L"C:\\大事な.txt");
    ASSERT_TRUE(ini.Write(settings));
    const std::string before = ReadFileBytes(path);
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        RecordingSystemCalls calls;
        settings.AddFileHistory(L"C:\\new.txt");
        EXPECT_FALSE(ini.Write(settings));
        ASSERT_EQ(1u, calls.boxes.size()) << "one box for the whole record, not one per key";
        EXPECT_EQ(L"エラー：編集中.ini オープンに失敗しました", calls.boxes[0].text);
        EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    }
    EXPECT_EQ(before, ReadFileBytes(path));
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(EnvIniFaultTest, AWriteToAFullVolumeShowsOneBoxAndLeavesTheFileWhole)
{
    const std::wstring volume = SmallVolumeFolder();
    if (volume.empty()) {
        GTEST_SKIP() << "no small volume: tools/test could not mount one here";
    }
    const std::wstring path = volume + L"環境設定.ini";
    CIniEnv ini;
    ini.SetPath(path.c_str());
    CEnvSettings settings;
    ASSERT_TRUE(ini.Write(settings));
    const std::string before = ReadFileBytes(path);
    {
        VolumeFiller filler(volume);
        ASSERT_TRUE(filler.Full());
        RecordingSystemCalls calls;
        for (int i = 0; i < CEnvSettings::kFileHistoryCount; ++i) {
            settings.AddFileHistory((L"C:\\folder\\file" + std::to_wstring(i) + L".txt").c_str());
        }
        EXPECT_FALSE(ini.Write(settings));
        ASSERT_EQ(1u, calls.boxes.size());
        EXPECT_EQ(L"エラー：編集中.ini オープンに失敗しました", calls.boxes[0].text);
        EXPECT_EQ(before, ReadFileBytes(path));
    }
    ::DeleteFileW(path.c_str());
}

TEST_F(EnvIniTest, AWriteKeepsTheOtherLinesAndReplacesEachKeyInItsPlace)
{
    WriteUtf16(path, Utf16File(L"前の行\r\n[他]\r\nkey>value\r\n[環境設定]\r\n  バックアップ間隔>5\r\n自作>そのまま\r\n"
                               L"\r\n[後]\r\nx>y\r\n"));
    CEnvSettings settings;
    ini.Read(settings);
    EXPECT_EQ(5, settings.backupInterval);
    settings.backupInterval = 7;
    ASSERT_TRUE(ini.Write(settings));
    const std::vector<std::wstring> lines = Lines(ReadUtf16(path));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(L"\xFEFF前の行", lines[0]);
    EXPECT_EQ(L"[他]", lines[1]);
    EXPECT_EQ(L"key>value", lines[2]);
    EXPECT_EQ(L"[環境設定]", lines[3]);
    EXPECT_EQ(L"バックアップ間隔>7", lines[4]) << "replaced in its place, without its indent";
    EXPECT_EQ(L"自作>そのまま", lines[5]);
    // The keys that were missing follow at the end of the section, before the next one.
    EXPECT_EQ(L"[後]", lines[lines.size() - 2]);
    EXPECT_EQ(L"x>y", lines.back());
    for (const std::wstring& line : lines) {
        EXPECT_FALSE(line.empty()) << "no empty line is written";
    }
    CEnvSettings again;
    ini.Read(again);
    EXPECT_EQ(7, again.backupInterval);
}
