#include "search/CGrep.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <new>
#include <regex>
#include <string>

#include "core/CEnvSettings.h"
#include "core/CSystemCalls.h"
#include "core/CharClass.h"
#include "core/MemoryError.h"
#include "search/CDlgGrepState.h"
#include "search/CReportTyper.h"
#include "search/CSearchWindow.h"
#include "search/DialogFields.h"
#include "search/FolderWalk.h"
#include "search/ReadTextFile.h"
#include "search/RunScope.h"
#include "view/CEditView.h"

namespace {

constexpr const wchar_t* kTitle = L"タルベルエディタ";
constexpr MemoryErrorCode kCollectMemoryError = 3301;
constexpr MemoryErrorCode kExtensionMemoryError = 3302;
constexpr const wchar_t* kInvalidRegex = L"エラー：不正な正規表現文字列です\nコード = %d\n%ls";
constexpr const wchar_t* kRegexFailed = L"正規表現文字列を取得出来ない箇所がありました";
constexpr const wchar_t* kLongLineSkipped = L" 文字を超える行は正規表現で検索できないため、飛ばしました";
constexpr const wchar_t* kFinished = L"終了しました";
constexpr const wchar_t* kStopped = L"中断されました";
constexpr const wchar_t* kRule = L"// * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * - * //";
constexpr const wchar_t* kEncodingNames[] = {L"自動判別",       L"日本語 (Shift_JIS)", L"日本語 (JIS)",
                                             L"日本語 (EUC)",   L"Unicode (UTF16)",    L"Unicode (UTF16Big)",
                                             L"Unicode (UTF8)", L"Unicode (UTF7)"};

void LowerCase(wchar_t* text)
{
    for (; *text != L'\0'; ++text) {
        *text = static_cast<wchar_t>(std::towlower(*text));
    }
}

void LowerCase(std::wstring& text)
{
    for (wchar_t& unit : text) {
        unit = static_cast<wchar_t>(std::towlower(unit));
    }
}

// Whether the units on both sides of position share a word class: a match that starts or
// ends there would cut a word.
bool JoinsWord(const std::wstring& text, size_t length, size_t position)
{
    if (position < 1 || position >= length) {
        return false;
    }
    const int before = GetCharBlock(text[position - 1]);
    return before != 0 && before == GetCharBlock(text[position]);
}

// The match copy counts up to its first NUL, as a string of the language would.
size_t SubjectLength(const std::wstring& copy)
{
    return std::min(copy.size(), copy.find(L'\0'));
}

const wchar_t* EndOfLine(EolKind kind)
{
    switch (kind) {
    case EOL_CRLF:
        return L"\r\n";
    case EOL_LF:
        return L"\n";
    case EOL_CR:
        return L"\r";
    default:
        return L"";
    }
}

}  // namespace

CGrep::CGrep(CSearchWindow* window) : reportWindow(window) {}

CGrep::~CGrep() = default;

void CGrep::Configure(const CEnvSettings& env)
{
    wmemset(searchText, L'\0', kTextSize);
    wcsncpy(searchText, env.grepSearchHistory[0], kTextSize - 1);
    folder = env.grepFolderHistory[0];
    ParseExtensions(env.grepExtensions);
    if (env.grepEncoding >= -1 && env.grepEncoding < kEncodingCount) {
        encoding = env.grepEncoding;
    }
    wholeWord = Flag(env.grepWholeWord);
    matchCase = Flag(env.grepMatchCase);
    regularExpression = Flag(env.grepRegularExpression);
    subfolders = Flag(env.grepSubfolders);
    showProgress = Flag(env.grepProgress);
}

void CGrep::ParseExtensions(const wchar_t* text)
{
    try {
        extensions = ExtensionWords(text);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kExtensionMemoryError);
    }
}

int CGrep::Run()
{
    if (!reportWindow || !reportWindow->ActivePane()) {
        return 0;
    }
    // The report goes into the tab that was made for it, never into whichever tab happens
    // to be last or active afterwards.
    CSearchWindow* created = reportWindow->NewReportTab();
    if (!created || !created->ActivePane()) {
        return 0;
    }
    reportWindow = created;
    files.clear();
    CollectFiles(FolderWithSeparator(folder));
    return SearchFiles() != 0 ? 1 : 0;
}

int CGrep::CollectFiles(const std::wstring& listed)
{
    const HWND owner = reportWindow ? reportWindow->HostWindow() : nullptr;
    return WalkFolder(listed, subfolders != 0, owner,
                      [this, owner](const std::wstring& path, const WIN32_FIND_DATAW& entry) {
                          if (!ExtensionListed(entry.cFileName, extensions)) {
                              return;
                          }
                          try {
                              files.push_back(path);
                          } catch (const std::bad_alloc&) {
                              FatalMemoryError(owner, kCollectMemoryError);
                          }
                      });
}

std::vector<std::wstring> CGrep::HeaderLines() const
{
    std::wstring extensionLine = L"　拡張子　　　：";
    for (const std::wstring& extension : extensions) {
        extensionLine += L"  " + extension;
    }
    const int encodingRow = encoding >= -1 && encoding < kEncodingCount ? encoding + 1 : 1;
    const auto option = [](uint32_t on, const wchar_t* name) { return std::wstring(on != 0 ? L"○" : L"×") + name; };
    return {
        std::wstring(L"　検索文字列　：") + searchText,
        L"　検索フォルダ：" + folder,
        extensionLine,
        std::wstring(L"　文字コード　：") + kEncodingNames[encodingRow],
        option(wholeWord, L"単語単位で探す"),
        option(matchCase, L"大文字・小文字を区別する"),
        option(regularExpression, L"正規表現を使う"),
        option(subfolders, L"サブフォルダも検索する"),
        kRule,
    };
}

std::wstring CGrep::RelativePath(const std::wstring& path) const
{
    const std::wstring base = FolderWithSeparator(folder);
    return path.compare(0, base.size(), base) == 0 ? path.substr(base.size()) : path;
}

std::wstring CGrep::HitLine(const std::wstring& relativePath, int lineNumber, const std::wstring& text)
{
    return relativePath + L" <" + std::to_wstring(lineNumber) + L"> :" + text;
}

void CGrep::WriteHeader()
{
    for (const std::wstring& line : HeaderLines()) {
        typer_->Type(line);
        typer_->Break();
    }
}

int CGrep::MatchLine(const std::wstring& copy) const
{
    const size_t length = SubjectLength(copy);
    const size_t patternLength = wcsnlen(searchText, kTextSize - 1);
    if (length == 0 || patternLength == 0) {
        return 0;
    }
    const std::wstring_view subject(copy.data(), length);
    const std::wstring_view pattern(searchText, patternLength);
    for (size_t from = 0;;) {
        const size_t start = subject.find(pattern, from);
        if (start == std::wstring_view::npos) {
            return 0;
        }
        if (wholeWord == 0 || (!JoinsWord(copy, length, start) && !JoinsWord(copy, length, start + patternLength))) {
            return 1;
        }
        from = start + 1;
    }
}

int CGrep::MatchLineRegex(const std::wstring& copy, const GrepRegex& expression)
{
    const size_t length = SubjectLength(copy);
    if (length == 0) {
        return 0;
    }
    // The cost of a repetition grows with the square of the subject: a line longer than the
    // bound (a minified file) is skipped, so that it cannot end the whole grep.
    const int limit = RegexSubjectLimit(expression, searchText);
    if (length > static_cast<size_t>(limit)) {
        skippedLimit = limit;
        return 0;
    }
    const int subjectLength = static_cast<int>(length);
    int position = 0;
    int matched = 0;
    for (int from = 0; from <= subjectLength &&
                       SearchRegexInLine(expression, copy.data(), subjectLength, from, false, position, matched);) {
        const size_t start = static_cast<size_t>(position);
        if (wholeWord == 0 ||
            (!JoinsWord(copy, length, start) && !JoinsWord(copy, length, start + static_cast<size_t>(matched)))) {
            return 1;
        }
        from = position + 1;
    }
    return 0;
}

int CGrep::ReadFile(const std::wstring& path, std::wstring& text)
{
    return ReadGrepFile(path.c_str(), text, encoding);
}

int CGrep::SearchFiles()
{
    const HWND owner = reportWindow->HostWindow();
    skippedLimit = 0;
    GrepRegex expression;
    if (regularExpression != 0) {
        try {
            expression = BuildSearchRegex(searchText, static_cast<int>(matchCase));
        } catch (const std::regex_error& error) {
            wchar_t message[512] = {};
            swprintf(message, std::size(message), kInvalidRegex, static_cast<int>(error.code()), error.what());
            CSystemCalls::Get().MessageBoxW(owner, message, kTitle, MB_OK);
            return 0;
        }
    } else if (matchCase == 0) {
        LowerCase(searchText);
    }

    CDlgGrepState dialog;
    if (!dialog.Open(owner)) {
        return 0;
    }
    RunScope<CDlgGrepState> progressScope(progress, dialog);
    dialog.fileCount = static_cast<int32_t>(files.size());
    CReportTyper typer(reportWindow);
    RunScope<CReportTyper> typerScope(typer_, typer);

    WriteHeader();
    std::wstring text;
    for (size_t i = 0; i < files.size(); ++i) {
        // The dialog names the file while it is read, counting from 1 so that the last file
        // shows as N／N.
        wmemset(dialog.currentFile, L'\0', CDlgGrepState::kFileChars);
        wcsncpy(dialog.currentFile, RelativePath(files[i]).c_str(), CDlgGrepState::kFileChars - 1);
        dialog.currentIndex = static_cast<int32_t>(i + 1);
        dialog.RefreshByTime();
        // The hits of the files before show, even when the files that follow hold none.
        if (showProgress != 0) {
            typer.Show(false);
        }
        if (!ReadFile(files[i], text)) {
            continue;
        }
        if (!SearchText(files[i], text, regularExpression != 0 ? &expression : nullptr)) {
            break;
        }
    }

    typer.Break();
    typer.Type(dialog.stopFlag != 0 ? kStopped : kFinished);
    typer.Break();
    typer.Finish();
    if (skippedLimit != 0) {
        const std::wstring message = L"警告：" + std::to_wstring(skippedLimit) + kLongLineSkipped;
        CSystemCalls::Get().MessageBoxW(owner, message.c_str(), kTitle, MB_OK);
    }
    return 1;
}

bool CGrep::SearchText(const std::wstring& path, std::wstring& text, const GrepRegex* expression)
{
    std::vector<EolKind> kinds;
    NormalizeLineEnds(text, kinds);
    const std::wstring relative = RelativePath(path);
    std::wstring copy;
    size_t start = 0;
    for (size_t line = 0; line < kinds.size(); ++line) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        if (progress->PollStop()) {
            return false;
        }
        copy.assign(text, start, end - start);
        copy += EndOfLine(kinds[line]);
        int found = 0;
        if (expression) {
            try {
                found = MatchLineRegex(copy, *expression);
            } catch (const std::regex_error&) {
                typer_->Break();
                typer_->Type(kRegexFailed);
                progress->stopFlag = 1;
                return false;
            }
        } else {
            if (matchCase == 0) {
                LowerCase(copy);
            }
            found = MatchLine(copy);
        }
        if (found != 0) {
            typer_->Break();
            typer_->Type(HitLine(relative, static_cast<int>(line + 1), text.substr(start, end - start)));
            if (showProgress != 0) {
                typer_->Show(false);
            }
        }
        start = end + 1;
    }
    return progress->stopFlag == 0;
}

int ReadGrepFile(const wchar_t* path, std::wstring& text, EncodingIndex encoding)
{
    std::wstring readerError;
    if (ReadTextFile(path, text, encoding, &readerError)) {
        return 1;
    }
    if (!readerError.empty()) {
        const std::wstring message = L"エラー：" + readerError;
        CSystemCalls::Get().MessageBoxW(nullptr, message.c_str(), kTitle, MB_OK);
    }
    return 0;
}

void NormalizeLineEnds(std::wstring& text, std::vector<EolKind>& kinds)
{
    kinds.clear();
    std::wstring normalized;
    normalized.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The units up to the next line end go over as one run.
        size_t end = i;
        while (end < text.size() && text[end] != L'\r' && text[end] != L'\n') {
            ++end;
        }
        normalized.append(text, i, end - i);
        if (end == text.size()) {
            break;
        }
        i = end;
        if (text[i] == L'\r') {
            const bool pair = i + 1 < text.size() && text[i + 1] == L'\n';
            kinds.push_back(pair ? EOL_CRLF : EOL_CR);
            i += pair ? 1 : 0;
        } else {
            kinds.push_back(EOL_LF);
        }
        normalized += L'\n';
    }
    if (!normalized.empty() && normalized.back() != L'\n') {
        kinds.push_back(EOL_NONE);
    }
    text.swap(normalized);
}
