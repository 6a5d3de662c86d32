#pragma once

#include <windows.h>

// Where a search request looks (the search dialog's scope).
enum SearchScope : int {
    kScopeCurrentText = 0,
    kScopeFrameTabs = 1,  // the other tabs of the frame
    kScopeAllTexts = 2,   // every open text
    kScopeBookmarkedFiles = 3,
};

// The environment settings of "環境設定.ini", section "環境設定": one record in the
// application object. The search dialog, grep, the date list, the file commands and macro
// playback share its request fields. Each history holds its used entries first, newest first
// and without repeats, then the empty ones. A fresh record holds what a missing file gives.
class CEnvSettings {
public:
    static constexpr int kHistoryCount = 10;
    static constexpr int kFileHistoryCount = 20;
    static constexpr int kShortText = 128;
    static constexpr int kPathText = MAX_PATH;

    // Push text (when push is non-zero) as the first entry of a ten-entry history; then,
    // either way, close the gaps and drop the repeats (exact comparison), keeping the first.
    void AddSearchHistory(int push, const wchar_t* text);
    void AddReplaceHistory(int push, const wchar_t* text);
    void AddGrepHistory(int push, const wchar_t* text);
    void AddGrepFolderHistory(int push, const wchar_t* path);
    void AddSortDateFolderHistory(int push, const wchar_t* path);

    // Puts path first in the file history; the same path in other letter case is listed
    // once, in the place of its newest use. A path too long for an entry is not listed.
    void AddFileHistory(const wchar_t* path);
    // Removes the first entry equal to path (exact comparison) and closes the gap.
    void RemoveFileHistory(const wchar_t* path);

    // The dialog filter with each backslash-"0" turned into NUL, always ended by two NULs,
    // in a buffer of the record that the next call overwrites.
    const wchar_t* GetFileFilter();

    wchar_t searchHistory[kHistoryCount][kShortText] = {};   // "検索履歴：%d"
    wchar_t replaceHistory[kHistoryCount][kShortText] = {};  // "置換履歴：%d"
    int wholeWord = 1;                                       // "単語単位"
    int matchCase = 1;                                       // "大文字小文字"
    int escapeConversion = 1;                                // "コード変換"
    int regularExpression = 0;                               // "正規表現"
    int searchUpward = 0;                                    // "上へ検索"
    int searchScope = kScopeCurrentText;                     // "どこを検索", a SearchScope

    wchar_t grepSearchHistory[kHistoryCount][kShortText] = {};  // "Grep検索履歴：%d"
    wchar_t grepFolderHistory[kHistoryCount][kPathText] = {};   // "Grepフォルダ履歴：%d"
    wchar_t grepExtensions[kPathText] = {};                     // "Grep拡張子"
    int grepEncoding = -1;                                      // "Grepエンコード", an EncodingIndex, -1 detects
    int grepWholeWord = 1;
    int grepMatchCase = 1;
    int grepRegularExpression = 0;
    int grepSubfolders = 0;
    int grepProgress = 0;

    wchar_t dateFolderHistory[kHistoryCount][kPathText] = {};  // "日時順フォルダ履歴：%d"
    wchar_t dateExtensions[kPathText] = L"*";                  // "日時順拡張子"
    int dateCreated = 1;
    int dateAccessed = 1;
    int dateModified = 1;
    int dateSortKey = 2;  // 0 to 2
    int dateAscending = 1;
    int dateSubfolders = 1;
    int dateProgress = 1;

    int undoByMemory = 1;  // "メモリで管理"
    int undoByLines = 1;   // "行数で管理"
    int undoMemory = 500;  // "メモリ量", 300 to 1000
    int undoLines = 100;   // "行数量", 50 to 150
    int behaviour = 1;     // "振る舞い", 0 to 2

    wchar_t fileHistory[kFileHistoryCount][kPathText] = {};  // "ファイル履歴：%d"

    int imeOnAtStart = 0;
    int restorePrinterProperties = 1;
    int restorePrintFormat = 1;
    int backupOn = 1;
    int backupInterval = 2;  // minutes, 1 to 30
    int commonBackupName = 0;
    int wheelViewUnderMouse = 1;

    // Stored with the two characters backslash and "0" where the file dialogs need a NUL.
    wchar_t dialogFilter[kPathText] = L"text(*.txt)\\0*.txt\\0html(*.html)\\0*.html\\0All files(*.*)\\0*.*\\0\\0";

    // Set while the file existed but could not be read (held by another process,
    // unreadable): the record then holds defaults that must not replace the file.
    bool fileUnreadable = false;

private:
    wchar_t m_filterBuffer[kPathText] = {};
};
