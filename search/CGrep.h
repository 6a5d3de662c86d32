#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/Encoding.h"
#include "core/RegexSearch.h"

class CDlgGrepState;
class CSearchWindow;
class CReportTyper;
class CEnvSettings;

// The compiled expression of a regular-expression grep, whatever the search matcher builds.
using GrepRegex = decltype(BuildSearchRegex(L"", 0));

// One grep: every file of a folder (and, on request, of its subfolders) whose extension is
// in the list is searched line by line, and the report is typed into a new tab through the
// edit commands of its pane, as typing would write it: a nine-line header, an empty line,
// one line "path <n> :text" per matching line, and "終了しました" (or "中断されました" when
// the user stopped the run). The report ends unmodified and without undo history. Made on
// the stack of the command that runs it.
class CGrep {
public:
    static constexpr int kTextSize = 128;

    // window: the edit window of the command, owner of the new report tab.
    explicit CGrep(CSearchWindow* window);
    virtual ~CGrep();
    CGrep(const CGrep&) = delete;
    CGrep& operator=(const CGrep&) = delete;

    // The request from the environment settings: the newest grep pattern and folder, the
    // extension words and the switches; an encoding outside -1..6 leaves 0.
    void Configure(const CEnvSettings& env);
    // Opens the report tab, collects the files and searches them. 1 when the report was
    // written; 0 when no tab could be made or the search ended before writing.
    int Run();
    // Appends the listed files of folder (ending with a separator) to the file list; 1, or 0
    // after a folder could not be listed.
    int CollectFiles(const std::wstring& folder);
    // Searches the listed files into the report; 1 when it was written, 0 for an invalid
    // expression or a refused progress dialog.
    int SearchFiles();
    // Types the nine header lines, each followed by a line break.
    void WriteHeader();
    // The extension list from the request text (letters, digits, "_" and "*" make words).
    void ParseExtensions(const wchar_t* text);
    // Whether the match copy (a line with its own end-of-line characters) holds the
    // pattern, as a whole word when that is asked for. 1 or 0.
    int MatchLine(const std::wstring& copy) const;
    // The same for the expression. A copy longer than the matcher's bound on a subject is
    // not matched (0): the bound is left in skippedLimit, and the run says once that such
    // lines were skipped, as the search does. A failure of the matcher (an expression that
    // would backtrack without end) throws its error.
    int MatchLineRegex(const std::wstring& copy, const GrepRegex& expression);

    // The header as it is typed: lines 1 to 9.
    std::vector<std::wstring> HeaderLines() const;
    // The path of a listed file as the report shows it: relative to the folder.
    std::wstring RelativePath(const std::wstring& path) const;
    // One hit line: the relative path, " <", the line number, "> :" and the line's text.
    static std::wstring HitLine(const std::wstring& relativePath, int lineNumber, const std::wstring& text);

    CSearchWindow* reportWindow;
    std::vector<std::wstring> files;
    // As the user typed it; the walk and the hit lines join names to it with a separator.
    std::wstring folder;
    wchar_t searchText[kTextSize] = {};
    std::vector<std::wstring> extensions;
    EncodingIndex encoding = 0;
    uint32_t matchCase = 0;
    uint32_t regularExpression = 0;
    uint32_t subfolders = 0;
    uint32_t wholeWord = 0;
    uint32_t showProgress = 0;
    // The subject bound of a line that the expression skipped, 0 while none was.
    int skippedLimit = 0;

protected:
    // Reads a listed file; ReadGrepFile with the request's encoding.
    virtual int ReadFile(const std::wstring& path, std::wstring& text);

    // The progress dialog while the files are searched; null otherwise.
    CDlgGrepState* progress = nullptr;

private:
    // Searches one file's text; false when the run is to stop.
    bool SearchText(const std::wstring& path, std::wstring& text, const GrepRegex* expression);

    // Types the report while the files are searched.
    CReportTyper* typer_ = nullptr;
};

// Reads a file for grep as the search across files reads it, but shows a reader failure as
// "エラー：" and the reader's text (no owner). 1 read, 0 not.
int ReadGrepFile(const wchar_t* path, std::wstring& text, EncodingIndex encoding);

// Every CR LF and lone CR of text becomes one LF, and kinds gets one end kind per line:
// EOL_CRLF, EOL_LF or EOL_CR, and EOL_NONE for a last line without an end. An empty text has
// no line.
void NormalizeLineEnds(std::wstring& text, std::vector<EolKind>& kinds);
