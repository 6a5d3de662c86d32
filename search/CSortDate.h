#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "search/FileDateRecord.h"

class CDlgGrepState;
class CSearchWindow;
class CEnvSettings;
class CReportTyper;

// The file list by date: the files of a folder (and, on request, of its subfolders) whose
// extension is in a list, sorted by their creation, last-access or last-write time, typed as
// a report into a new tab through the edit commands of its pane: a three-line header, one
// line per file with the chosen times in local time and its path relative to the folder,
// and "終了しました" (or "中断されました"). The report ends unmodified and without undo
// history. Made on the stack of the command that runs it.
class CSortDate {
public:
    // window: the edit window of the command, owner of the new report tab.
    explicit CSortDate(CSearchWindow* window);
    virtual ~CSortDate();
    CSortDate(const CSortDate&) = delete;
    CSortDate& operator=(const CSortDate&) = delete;

    // The request from the environment settings: the newest folder, the extension words and
    // the switches; the sort key as stored.
    void Configure(const CEnvSettings& env);
    // Opens the report tab, lists, sorts and writes the report; nothing when no tab could be
    // made.
    void Run();
    // Appends a record for every listed file of folder (ending with a separator); 1, or 0
    // after a folder could not be listed.
    int CollectFiles(const std::wstring& folder);
    void AddPattern(const std::wstring& word);
    void AddRecord(const std::wstring& path, const WIN32_FIND_DATAW& entry);
    // Orders the records by the sort key, oldest first when ascending; another key keeps
    // the order of the listing.
    void Sort();
    // The header, one line per record and the closing line, with the progress dialog up.
    void WriteReport();
    void WriteHeader();
    void WriteLine(size_t index);

    // The header lines and a record's line as they are typed.
    std::vector<std::wstring> HeaderLines() const;
    std::wstring ReportLine(size_t index) const;

    static bool LessCreated(const FileDateRecord& a, const FileDateRecord& b);
    static bool GreaterCreated(const FileDateRecord& a, const FileDateRecord& b);
    static bool LessAccessed(const FileDateRecord& a, const FileDateRecord& b);
    static bool GreaterAccessed(const FileDateRecord& a, const FileDateRecord& b);
    static bool LessWritten(const FileDateRecord& a, const FileDateRecord& b);
    static bool GreaterWritten(const FileDateRecord& a, const FileDateRecord& b);

    CSearchWindow* editWnd;
    std::vector<FileDateRecord> records;
    // As the user typed it; the walk and the report lines join names to it with a separator.
    std::wstring folder;
    std::vector<std::wstring> patterns;
    uint32_t allFiles = 0;
    uint32_t outCreated = 0;
    uint32_t outAccessed = 0;
    uint32_t outWritten = 0;
    int32_t sortKey = 2;  // 0 creation, 1 last access, 2 last write
    uint32_t ascending = 1;
    uint32_t subfolders = 0;
    uint32_t showProgress = 0;

protected:
    // A file time as the local date and time of the report.
    virtual void ToLocalTime(const FILETIME& time, SYSTEMTIME& local) const;

    // The progress dialog while the report is written; null otherwise.
    CDlgGrepState* progress = nullptr;

private:
    // Types the report while it is written.
    CReportTyper* typer_ = nullptr;
};
