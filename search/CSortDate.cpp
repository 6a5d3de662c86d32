#include "search/CSortDate.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>

#include "core/CEnvSettings.h"
#include "core/MemoryError.h"
#include "core/UpdateFlags.h"
#include "search/CDlgGrepState.h"
#include "search/CReportTyper.h"
#include "search/CSearchWindow.h"
#include "search/DialogFields.h"
#include "search/FolderWalk.h"
#include "search/RunScope.h"
#include "view/CEditView.h"

namespace {

constexpr MemoryErrorCode kPatternMemoryError = 3131;
constexpr MemoryErrorCode kRecordMemoryError = 3132;
constexpr const wchar_t* kFinished = L"終了しました";
constexpr const wchar_t* kStopped = L"中断されました";

// Each title and each date takes 20 columns of the grid.
constexpr const wchar_t* kRuleTitle = L"━━━━━━━━━━┓ ";
constexpr const wchar_t* kCreatedTitle = L"作成                ┃ ";
constexpr const wchar_t* kAccessedTitle = L"アクセス            ┃ ";
constexpr const wchar_t* kWrittenTitle = L"更新                ┃";

}  // namespace

CSortDate::CSortDate(CSearchWindow* window) : editWnd(window) {}

CSortDate::~CSortDate() = default;

void CSortDate::Configure(const CEnvSettings& env)
{
    folder = env.dateFolderHistory[0];
    patterns.clear();
    for (const std::wstring& word : ExtensionWords(env.dateExtensions)) {
        AddPattern(word);
    }
    allFiles = std::find(patterns.begin(), patterns.end(), L"*") != patterns.end() ? 1 : 0;
    outCreated = Flag(env.dateCreated);
    outAccessed = Flag(env.dateAccessed);
    outWritten = Flag(env.dateModified);
    sortKey = env.dateSortKey;
    ascending = Flag(env.dateAscending);
    subfolders = Flag(env.dateSubfolders);
    showProgress = Flag(env.dateProgress);
}

void CSortDate::AddPattern(const std::wstring& word)
{
    try {
        patterns.push_back(word);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kPatternMemoryError);
    }
}

void CSortDate::AddRecord(const std::wstring& path, const WIN32_FIND_DATAW& entry)
{
    try {
        records.push_back({path, entry.ftCreationTime, entry.ftLastAccessTime, entry.ftLastWriteTime});
    } catch (const std::bad_alloc&) {
        FatalMemoryError(editWnd ? editWnd->HostWindow() : nullptr, kRecordMemoryError);
    }
}

void CSortDate::Run()
{
    if (!editWnd || !editWnd->ActivePane()) {
        return;
    }
    // The list goes into the tab that was made for it, never into whichever tab happens to be
    // last afterwards.
    CSearchWindow* created = editWnd->NewReportTab();
    if (!created || !created->ActivePane()) {
        return;
    }
    editWnd = created;
    std::vector<FileDateRecord>().swap(records);
    CollectFiles(FolderWithSeparator(folder));
    Sort();
    WriteReport();
    editWnd->UpdateBits(UPD_FOCUS, 0);
}

int CSortDate::CollectFiles(const std::wstring& listed)
{
    const HWND owner = editWnd ? editWnd->HostWindow() : nullptr;
    return WalkFolder(listed, subfolders != 0, owner, [this](const std::wstring& path, const WIN32_FIND_DATAW& entry) {
        if (allFiles != 0 || ExtensionListed(entry.cFileName, patterns)) {
            AddRecord(path, entry);
        }
    });
}

bool CSortDate::LessCreated(const FileDateRecord& a, const FileDateRecord& b)
{
    return ::CompareFileTime(&a.created, &b.created) < 0;
}

bool CSortDate::GreaterCreated(const FileDateRecord& a, const FileDateRecord& b)
{
    return ::CompareFileTime(&a.created, &b.created) > 0;
}

bool CSortDate::LessAccessed(const FileDateRecord& a, const FileDateRecord& b)
{
    return ::CompareFileTime(&a.accessed, &b.accessed) < 0;
}

bool CSortDate::GreaterAccessed(const FileDateRecord& a, const FileDateRecord& b)
{
    return ::CompareFileTime(&a.accessed, &b.accessed) > 0;
}

bool CSortDate::LessWritten(const FileDateRecord& a, const FileDateRecord& b)
{
    return ::CompareFileTime(&a.written, &b.written) < 0;
}

bool CSortDate::GreaterWritten(const FileDateRecord& a, const FileDateRecord& b)
{
    return ::CompareFileTime(&a.written, &b.written) > 0;
}

void CSortDate::Sort()
{
    bool (*order)(const FileDateRecord&, const FileDateRecord&) = nullptr;
    switch (sortKey) {
    case 0:
        order = ascending != 0 ? LessCreated : GreaterCreated;
        break;
    case 1:
        order = ascending != 0 ? LessAccessed : GreaterAccessed;
        break;
    case 2:
        order = ascending != 0 ? LessWritten : GreaterWritten;
        break;
    default:
        return;
    }
    std::sort(records.begin(), records.end(), order);
}

std::vector<std::wstring> CSortDate::HeaderLines() const
{
    std::wstring rules;
    std::wstring titles;
    const uint32_t chosen[] = {outCreated, outAccessed, outWritten};
    const wchar_t* const names[] = {kCreatedTitle, kAccessedTitle, kWrittenTitle};
    for (size_t i = 0; i < std::size(chosen); ++i) {
        if (chosen[i] != 0) {
            rules += kRuleTitle;
            titles += names[i];
        }
    }
    return {L"指定フォルダ：" + folder, rules, titles};
}

void CSortDate::ToLocalTime(const FILETIME& time, SYSTEMTIME& local) const
{
    FILETIME localTime = {};
    ::FileTimeToLocalFileTime(&time, &localTime);
    ::FileTimeToSystemTime(&localTime, &local);
}

std::wstring CSortDate::ReportLine(size_t index) const
{
    const FileDateRecord& record = records[index];
    std::wstring line;
    const uint32_t chosen[] = {outCreated, outAccessed, outWritten};
    const FILETIME* const times[] = {&record.created, &record.accessed, &record.written};
    for (size_t i = 0; i < std::size(chosen); ++i) {
        if (chosen[i] == 0) {
            continue;
        }
        SYSTEMTIME local = {};
        ToLocalTime(*times[i], local);
        wchar_t field[64] = {};
        swprintf(field, std::size(field), L"%4d/%2d/%2d %02d:%02d:%02d ┃ ", local.wYear, local.wMonth, local.wDay,
                 local.wHour, local.wMinute, local.wSecond);
        line += field;
    }
    const std::wstring base = FolderWithSeparator(folder);
    const bool inside = record.path.compare(0, base.size(), base) == 0;
    line += L"<" + (inside ? record.path.substr(base.size()) : record.path) + L">";
    return line;
}

void CSortDate::WriteHeader()
{
    for (const std::wstring& line : HeaderLines()) {
        typer_->Type(line);
        typer_->Break();
    }
}

void CSortDate::WriteLine(size_t index)
{
    typer_->Type(ReportLine(index));
    typer_->Break();
}

void CSortDate::WriteReport()
{
    CDlgGrepState dialog;
    if (!dialog.Open(editWnd->HostWindow())) {
        return;
    }
    RunScope<CDlgGrepState> progressScope(progress, dialog);
    CReportTyper typer(editWnd);
    RunScope<CReportTyper> typerScope(typer_, typer);
    dialog.fileCount = static_cast<int32_t>(records.size());
    WriteHeader();
    for (size_t i = 0; i < records.size(); ++i) {
        dialog.currentIndex = static_cast<int32_t>(i + 1);
        dialog.RefreshByTime();
        if (dialog.PollStop()) {
            break;
        }
        if (showProgress != 0) {
            typer.Show(false);
        }
        WriteLine(i);
        if (dialog.stopFlag != 0) {
            break;
        }
    }
    typer.Type(dialog.stopFlag != 0 ? kStopped : kFinished);
    typer.Break();
    typer.Finish();
}
