#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/CSearchParam.h"
#include "core/RegexSearch.h"

class CDocLine;
class CProgressSink;

// Result of a find or a replacement.
enum SearchResult : int32_t {
    SEARCH_INVALID = -1,  // the pattern is empty (and the user was told)
    SEARCH_NOT_FOUND = 0,
    SEARCH_FOUND = 1,  // found and selected
};

// A place in the document: a UTF-16 index into a line's text and the line's number.
struct CSearchPos {
    int32_t column = 0;
    int32_t line = 0;
};

// Finds, selects and replaces the occurrences of a pattern in the document of one pane,
// from the caret toward the document's end or start, without wrapping. Two matchers share
// the options: the literal one compares units directly on the lines, and a pattern's CR and
// LF match the lines' ends, so a match may span lines; the regular-expression one (regex 1)
// matches one line at a time, its end-of-line characters included.
//
// A regular-expression error is shown and then passed on as std::regex_error, so that the
// driver can end its command; the in-line finder does not show one for an invalid pattern.
//
// Every member is value-initialised: a new object has empty texts and every option off, and
// it holds a built expression, so it is never zero-filled.
class CSearchEngine : public CSearchParam {
public:
    SearchResult Find(HWND owner);
    // Replaces the selection when it is exactly the occurrence at the caret, then finds the
    // next one; its result is that of the find.
    SearchResult ReplaceNext(HWND owner);
    // For painting: the next match in line (number start.line) from start.column; the caret
    // is neither read nor moved. 1 with start and end set, else 0.
    int FindInLine(const CDocLine* line, CSearchPos& start, CSearchPos& end);
    int FindInLineLiteral(const CDocLine* line, CSearchPos& start, CSearchPos& end);

    // The literal matcher from the caret. checkOnly: one attempt, which must begin (forward)
    // or end (backward) at the caret.
    int MatchForward(int checkOnly, CSearchPos& start, CSearchPos& end);
    int MatchBackward(int checkOnly, CSearchPos& start, CSearchPos& end);

    // Selects a match; the caret ends at the match's end (forward) or start (backward), and
    // the view shows the match's start.
    void SelectMatch(int32_t startColumn, int32_t startLine, int32_t endColumn, int32_t endLine);
    void SelectMatchBackward(int32_t startColumn, int32_t startLine, int32_t endColumn, int32_t endLine);

    // Replaces every match from the caret to the document's end, as ReplaceNext repeated from
    // a find would, and returns how many; every change is one undo step together. The matches
    // of a line are replaced as one change of the line when that gives the same text. An
    // invalid pattern: the message and SEARCH_INVALID; a regular-expression error: the
    // message, and std::regex_error passed on after the changes made so far. progress (may be
    // null) hears the caret's line after each change.
    int ReplaceAll(HWND owner, CProgressSink* progress = nullptr);

    SearchResult FindRegex(HWND owner);
    SearchResult ReplaceNextRegex(HWND owner);
    int RegexForward(int checkOnly, CSearchPos& start, CSearchPos& end);
    int RegexBackward(CSearchPos& start, CSearchPos& end);
    int FindInLineRegex(const CDocLine* line, CSearchPos& start, CSearchPos& end);

    // The expression of the pattern and case option, built again only when they change (a
    // replace-all or a paint calls the matcher once per match or line). Throws
    // std::regex_error for an invalid pattern.
    const SearchRegex& Expression();

    int32_t regex = 0;  // 1: the regular-expression matcher

private:
    bool CheckPattern(HWND owner) const;
    int PatternLength() const;
    // Literal attempts forward from column of line (number lineNumber) onward. checkOnly: the
    // one attempt at column. lastLine: the attempts end when they leave a line beyond it.
    int ScanForward(const CDocLine* line, int32_t lineNumber, int32_t column, bool checkOnly, int32_t lastLine,
                    CSearchPos& start, CSearchPos& end) const;
    int AttemptForward(const CDocLine* line, int32_t lineNumber, int32_t column, CSearchPos& end) const;
    int AttemptBackward(const CDocLine* line, int32_t lineNumber, int32_t column, CSearchPos& start) const;
    int32_t NextCandidate(const CDocLine* line, int32_t column, int32_t visible) const;
    int32_t PreviousCandidate(const CDocLine* line, int32_t column) const;
    void ReplaceSelection();
    // Whether the selection, put in order, is exactly the match [start, end).
    bool SelectionIs(const CSearchPos& start, const CSearchPos& end, const CSearchPos& first,
                     const CSearchPos& second) const;
    void OrderSelection();
    void ClearSelectionIfAny();
    void ReportSkippedLines();
    // The regular-expression attempts on one line from column; 1 with an accepted match, 0
    // when the search leaves the line.
    int RegexInLine(const SearchRegex& expression, int limit, const CDocLine* line, int32_t lineNumber, int32_t column,
                    bool checkOnly, CSearchPos& start, CSearchPos& end);
    // Whether the matches of a line may all be found on the line before any is replaced.
    bool ReplacesLineByLine() const;
    // The column spans of the matches of a line from the first one on (expression null: the
    // literal matcher); false when a match that needs a replacement of its own follows.
    bool CollectLineMatches(const CDocLine* line, const CSearchPos& first, const CSearchPos& firstEnd,
                            const SearchRegex* expression, int limit, std::vector<std::pair<int32_t, int32_t>>& spans);

    SearchRegex expression_;
    std::wstring expressionPattern_;
    int32_t expressionCase_ = -1;  // -1: nothing built yet
    int skippedLimit_ = 0;         // the subject limit of a line skipped by this search, 0 for none
};
