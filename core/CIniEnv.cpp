#include "core/CIniEnv.h"

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

#include "core/CEnvSettings.h"
#include "core/CProfileFile.h"
#include "core/ProfileEx.h"

namespace {

constexpr wchar_t kSection[] = L"環境設定";
// Texts are read into a buffer of this size before they are cut to their fields.
constexpr int kReadBuffer = MAX_PATH;

// How a number read from the file is brought into its range.
enum class Range {
    Flag,       // any non-zero value is 1
    Clamp,      // clamped to low..high
    OrDefault,  // outside low..high gives the default
};

struct IntKey {
    const wchar_t* key;
    int CEnvSettings::*field;
    Range range;
    int low;
    int high;
};

const IntKey kSearchOptions[] = {
    {L"単語単位", &CEnvSettings::wholeWord, Range::Flag, 0, 1},
    {L"大文字小文字", &CEnvSettings::matchCase, Range::Flag, 0, 1},
    {L"コード変換", &CEnvSettings::escapeConversion, Range::Flag, 0, 1},
    {L"正規表現", &CEnvSettings::regularExpression, Range::Flag, 0, 1},
    {L"上へ検索", &CEnvSettings::searchUpward, Range::Flag, 0, 1},
    {L"どこを検索", &CEnvSettings::searchScope, Range::OrDefault, 0, 3},
};

const IntKey kGrepOptions[] = {
    {L"Grepエンコード", &CEnvSettings::grepEncoding, Range::Clamp, -1, 6},
    {L"Grep単語単位", &CEnvSettings::grepWholeWord, Range::Flag, 0, 1},
    {L"Grep大文字小文字", &CEnvSettings::grepMatchCase, Range::Flag, 0, 1},
    {L"Grep正規表現", &CEnvSettings::grepRegularExpression, Range::Flag, 0, 1},
    {L"Grepサブフォルダ", &CEnvSettings::grepSubfolders, Range::Flag, 0, 1},
    {L"Grep途中経過", &CEnvSettings::grepProgress, Range::Flag, 0, 1},
};

const IntKey kDateAndUndoValues[] = {
    {L"日時順作成", &CEnvSettings::dateCreated, Range::Flag, 0, 1},
    {L"日時順アクセス", &CEnvSettings::dateAccessed, Range::Flag, 0, 1},
    {L"日時順更新", &CEnvSettings::dateModified, Range::Flag, 0, 1},
    {L"日時順ソート項目", &CEnvSettings::dateSortKey, Range::Clamp, 0, 2},
    {L"日時順昇順", &CEnvSettings::dateAscending, Range::Flag, 0, 1},
    {L"日時順サブフォルダ", &CEnvSettings::dateSubfolders, Range::Flag, 0, 1},
    {L"日時順途中経過", &CEnvSettings::dateProgress, Range::Flag, 0, 1},
    {L"メモリで管理", &CEnvSettings::undoByMemory, Range::Flag, 0, 1},
    {L"行数で管理", &CEnvSettings::undoByLines, Range::Flag, 0, 1},
    {L"メモリ量", &CEnvSettings::undoMemory, Range::Clamp, 300, 1000},
    {L"行数量", &CEnvSettings::undoLines, Range::Clamp, 50, 150},
    {L"振る舞い", &CEnvSettings::behaviour, Range::OrDefault, 0, 2},
};

const IntKey kOtherOptions[] = {
    {L"ＩＭＥをＯＮ", &CEnvSettings::imeOnAtStart, Range::Flag, 0, 1},
    {L"プリンタプロパティを戻す", &CEnvSettings::restorePrinterProperties, Range::Flag, 0, 1},
    {L"印刷書式設定を戻す", &CEnvSettings::restorePrintFormat, Range::Flag, 0, 1},
    {L"バックアップする", &CEnvSettings::backupOn, Range::Flag, 0, 1},
    {L"バックアップ間隔", &CEnvSettings::backupInterval, Range::Clamp, 1, 30},
    {L"共通バックアップ名", &CEnvSettings::commonBackupName, Range::Flag, 0, 1},
    {L"ホイールビュー", &CEnvSettings::wheelViewUnderMouse, Range::Flag, 0, 1},
};

const wchar_t kSearchHistoryKey[] = L"検索履歴：%d";
const wchar_t kReplaceHistoryKey[] = L"置換履歴：%d";
const wchar_t kGrepHistoryKey[] = L"Grep検索履歴：%d";
const wchar_t kGrepFolderKey[] = L"Grepフォルダ履歴：%d";
const wchar_t kDateFolderKey[] = L"日時順フォルダ履歴：%d";
const wchar_t kFileHistoryKey[] = L"ファイル履歴：%d";
const wchar_t kGrepExtensionsKey[] = L"Grep拡張子";
const wchar_t kDateExtensionsKey[] = L"日時順拡張子";
const wchar_t kDialogFilterKey[] = L"ダイアログ拡張子";

// Search texts are stored between two ";" so that leading and trailing blanks survive.
enum class Stored { Plain, BetweenSemicolons };

const CEnvSettings& Defaults()
{
    static const CEnvSettings defaults;
    return defaults;
}

int InRange(const IntKey& key, int value, int defaultValue)
{
    switch (key.range) {
    case Range::Flag:
        return value != 0 ? 1 : 0;
    case Range::Clamp:
        return value < key.low ? key.low : value > key.high ? key.high : value;
    case Range::OrDefault:
        return value < key.low || value > key.high ? defaultValue : value;
    }
    return defaultValue;
}

std::wstring EntryKey(const wchar_t* format, int index)
{
    wchar_t key[64] = {};
    swprintf(key, 64, format, index);
    return key;
}

// Reads every key from the one parse of the file.
class CEnvReader {
public:
    CEnvReader(const CProfileFile& file, CEnvSettings& settings) : file_(file), settings_(settings) {}

    template <size_t N>
    void Ints(const IntKey (&keys)[N])
    {
        for (const IntKey& key : keys) {
            const int defaultValue = Defaults().*(key.field);
            std::wstring_view value;
            const int read = file_.Find(kSection, key.key, value) ? ProfileIntOf(value) : defaultValue;
            settings_.*(key.field) = InRange(key, read, defaultValue);
        }
    }

    void Text(const wchar_t* key, Stored stored, const wchar_t* defaultValue, wchar_t* field, int size)
    {
        // Read through a buffer of kReadBuffer units, as the profile readers return texts.
        wchar_t buffer[kReadBuffer] = {};
        std::wstring_view value;
        if (!file_.Find(kSection, key, value)) {
            value = defaultValue;
        }
        const size_t count = value.size() < kReadBuffer - 1 ? value.size() : kReadBuffer - 1;
        value.copy(buffer, count);
        buffer[count] = L'\0';
        const wchar_t* text = buffer;
        const size_t length = std::wcslen(buffer);
        // The semicolons go before the text is cut, so that a text of full length keeps
        // its last characters.
        if (stored == Stored::BetweenSemicolons && length >= 2) {
            buffer[length - 1] = L'\0';
            ++text;
        }
        std::wcsncpy(field, text, static_cast<size_t>(size - 1));
        field[size - 1] = L'\0';
    }

    template <int N, int S>
    void History(const wchar_t* format, Stored stored, wchar_t (&entries)[N][S])
    {
        for (int i = 0; i < N; ++i) {
            Text(EntryKey(format, i).c_str(), stored, L"", entries[i], S);
        }
    }

private:
    const CProfileFile& file_;
    CEnvSettings& settings_;
};

// Sets every key in memory; the file is written once, afterwards.
class CEnvWriter {
public:
    CEnvWriter(CProfileFile& file, const CEnvSettings& settings) : file_(file), settings_(settings) {}

    template <size_t N>
    void Ints(const IntKey (&keys)[N])
    {
        for (const IntKey& key : keys) {
            wchar_t value[16] = {};
            swprintf(value, 16, L"%d", settings_.*(key.field));
            Put(key.key, value);
        }
    }

    void Text(const wchar_t* key, Stored stored, const wchar_t* text)
    {
        if (stored == Stored::BetweenSemicolons) {
            Put(key, (L";" + std::wstring(text) + L";").c_str());
        } else {
            Put(key, text);
        }
    }

    template <int N, int S>
    void Entry(const wchar_t* format, Stored stored, const wchar_t (&entries)[N][S], int index)
    {
        Text(EntryKey(format, index).c_str(), stored, entries[index]);
    }

    template <int N, int S>
    void History(const wchar_t* format, Stored stored, const wchar_t (&entries)[N][S])
    {
        for (int i = 0; i < N; ++i) {
            Entry(format, stored, entries, i);
        }
    }

    bool AllSet() const { return allSet_; }

private:
    void Put(const wchar_t* key, const wchar_t* value) { allSet_ = file_.Set(kSection, key, value) && allSet_; }

    CProfileFile& file_;
    const CEnvSettings& settings_;
    bool allSet_ = true;
};

}  // namespace

CIniEnv::CIniEnv() : CIni(L"環境設定.ini") {}

void CIniEnv::Read(CEnvSettings& settings)
{
    CProfileFile file;
    if (file.Load(GetPath()) != CProfileFile::LoadResult::Read) {
        settings = CEnvSettings();
        settings.fileUnreadable = true;
        return;
    }
    settings.fileUnreadable = false;

    const CEnvSettings& defaults = Defaults();
    CEnvReader reader(file, settings);
    reader.History(kSearchHistoryKey, Stored::BetweenSemicolons, settings.searchHistory);
    reader.History(kReplaceHistoryKey, Stored::BetweenSemicolons, settings.replaceHistory);
    reader.Ints(kSearchOptions);
    reader.History(kGrepHistoryKey, Stored::BetweenSemicolons, settings.grepSearchHistory);
    reader.History(kGrepFolderKey, Stored::Plain, settings.grepFolderHistory);
    reader.Text(kGrepExtensionsKey, Stored::Plain, defaults.grepExtensions, settings.grepExtensions,
                CEnvSettings::kPathText);
    reader.Ints(kGrepOptions);
    reader.History(kDateFolderKey, Stored::Plain, settings.dateFolderHistory);
    reader.Text(kDateExtensionsKey, Stored::Plain, defaults.dateExtensions, settings.dateExtensions,
                CEnvSettings::kPathText);
    reader.Ints(kDateAndUndoValues);
    reader.History(kFileHistoryKey, Stored::Plain, settings.fileHistory);
    reader.Ints(kOtherOptions);
    reader.Text(kDialogFilterKey, Stored::Plain, defaults.dialogFilter, settings.dialogFilter, CEnvSettings::kPathText);
}

bool CIniEnv::Write(const CEnvSettings& settings)
{
    if (settings.fileUnreadable) {
        return false;
    }
    // The other lines of the file are kept: it is read first, and not written when it cannot
    // be read.
    CProfileFile file;
    if (file.Load(GetPath()) != CProfileFile::LoadResult::Read) {
        return false;
    }
    CEnvWriter writer(file, settings);
    for (int i = 0; i < CEnvSettings::kHistoryCount; ++i) {
        writer.Entry(kSearchHistoryKey, Stored::BetweenSemicolons, settings.searchHistory, i);
        writer.Entry(kReplaceHistoryKey, Stored::BetweenSemicolons, settings.replaceHistory, i);
    }
    writer.Ints(kSearchOptions);
    writer.History(kGrepHistoryKey, Stored::BetweenSemicolons, settings.grepSearchHistory);
    writer.History(kGrepFolderKey, Stored::Plain, settings.grepFolderHistory);
    writer.Text(kGrepExtensionsKey, Stored::Plain, settings.grepExtensions);
    writer.Ints(kGrepOptions);
    writer.History(kDateFolderKey, Stored::Plain, settings.dateFolderHistory);
    writer.Text(kDateExtensionsKey, Stored::Plain, settings.dateExtensions);
    writer.Ints(kDateAndUndoValues);
    writer.History(kFileHistoryKey, Stored::Plain, settings.fileHistory);
    writer.Ints(kOtherOptions);
    writer.Text(kDialogFilterKey, Stored::Plain, settings.dialogFilter);
    // One replacement for the whole record, and at most one box when it fails.
    return file.Write(GetPath()) && writer.AllSet();
}
