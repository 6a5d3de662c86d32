#include "core/CSearchEngine.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CGlobal.h"
#include "core/CProgressSink.h"
#include "core/CSearchPane.h"
#include "core/CSelection.h"
#include "core/CSystemCalls.h"
#include "core/CUndoList.h"
#include "core/CommandIds.h"
#include "core/RegexSearch.h"

namespace {

const wchar_t kAppTitle[] = L"タルベルエディタ";
const wchar_t kInvalidPattern[] = L"情報：検索文字列が不正です";
const wchar_t kInvalidRegex[] = L"エラー：不正な正規表現文字列です\nコード = %d\n%s";
const wchar_t kRegexFailed[] = L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = %d\n%s";
const wchar_t kLongLineSkipped[] = L"警告：%d 文字を超える行は正規表現で検索できないため、飛ばしました";

// The command id under which a find scrolls the caret into view.
// The command id under which an empty replacement deletes a match as an undo step of its own.

// The regular-expression boxes are 8-bit texts in code page 932.
std::string ToCp932(const wchar_t* text)
{
    const int bytes = ::WideCharToMultiByte(932, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) {
        return {};
    }
    std::string narrow(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text, -1, narrow.data(), bytes, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(bytes - 1));
    return narrow;
}

void ShowRegexError(HWND owner, const wchar_t* format, const std::regex_error& error)
{
    CSingleton<CGlobal>::GetInstance().MessageBoxFormatA(owner, MB_OK, ToCp932(kAppTitle).c_str(),
                                                         ToCp932(format).c_str(), static_cast<int>(error.code()),
                                                         error.what());
}

// A match of the line search; an error of the matcher is shown and passed on.
bool SearchOrReport(const SearchRegex& expression, const CDocLine* line, int from, bool continuous, int& position,
                    int& matchLength)
{
    try {
        return SearchRegexInLine(expression, line->text.c_str(), static_cast<int>(line->text.Length()), from,
                                 continuous, position, matchLength);
    } catch (const std::regex_error& error) {
        ShowRegexError(nullptr, kRegexFailed, error);
        throw;
    }
}

bool IsLastLine(const CDocLine* line)
{
    return line->next == nullptr || line->next->next == nullptr;
}

int LineLength(const CDocLine* line)
{
    return static_cast<int>(line->text.Length());
}

// What a non-empty regular-expression match [s, e) of a line is worth.
enum class Verdict {
    Reject,   // not at word boundaries: try again one unit later
    Outside,  // starts or ends inside the end-of-line characters
    Accept,
    AcceptWithEol,  // takes in the whole end of line: ends at column 0 of the next line
};

bool IsUnit(wchar_t unit)
{
    return unit == L'\r' || unit == L'\n';
}

// The index of the first unit of text[from, to) that is a or b, or to. Eight units are
// compared at once; the tail shorter than eight is compared one by one, so nothing beyond to
// is read.
int32_t FindEither(const wchar_t* text, int32_t from, int32_t to, wchar_t a, wchar_t b)
{
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    int32_t at = from;
    for (; to - at >= 8; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return at + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
        }
    }
    for (; at < to; ++at) {
        if (text[at] == a || text[at] == b) {
            return at;
        }
    }
    return to;
}

// Whether a unit outside ASCII lower-cases to the given ASCII unit under the process locale
// (as the Kelvin sign does to k): a folded scan for it must then look at every unit.
bool FoldsFromBeyondAscii(wchar_t unit)
{
    static const std::array<bool, 128> folded = [] {
        std::array<bool, 128> table{};
        for (uint32_t code = 0x80; code <= 0xFFFF; ++code) {
            const wchar_t lower = CSearchParam::FoldUnit(static_cast<wchar_t>(code));
            if (lower < 0x80) {
                table[static_cast<size_t>(lower)] = true;
            }
        }
        return table;
    }();
    return unit < 0x80 && folded[static_cast<size_t>(unit)];
}

}  // namespace

int CSearchEngine::PatternLength() const
{
    return static_cast<int>(wcsnlen(pattern, kTextSize));
}

bool CSearchEngine::CheckPattern(HWND owner) const
{
    const int length = PatternLength();
    if (length >= 1 && length <= kMaxTextLength) {
        return true;
    }
    CSystemCalls::Get().MessageBoxW(owner, kInvalidPattern, kAppTitle, MB_OK);
    return false;
}

// ---- literal matcher ----

int CSearchEngine::AttemptForward(const CDocLine* line, int32_t lineNumber, int32_t column, CSearchPos& end) const
{
    const int length = PatternLength();
    const bool fold = matchCase == 0;
    int k = 0;
    int i = column;
    for (;;) {
        const int visible = line->VisibleLength();
        const wchar_t* text = line->text.c_str();
        if (IsWordBoundary(line, i)) {
            while (k < length && i < visible && (fold ? FoldUnit(text[i]) : text[i]) == pattern[k]) {
                ++k;
                ++i;
            }
        }
        if (k == length) {
            if (!IsWordBoundary(line, i)) {
                return 0;
            }
            end = {i, lineNumber};
            return 1;
        }
        if (i != visible || IsLastLine(line)) {
            return 0;
        }
        const wchar_t unit = pattern[k];
        const bool crlf = unit == L'\r' && k + 1 < length && pattern[k + 1] == L'\n' && line->eolKind == EOL_CRLF;
        const bool single = (unit == L'\r' && line->eolKind == EOL_CR) || (unit == L'\n' && line->eolKind == EOL_LF);
        if (!crlf && !single) {
            return 0;
        }
        k += line->eolLength;
        line = line->next;
        i = 0;
        ++lineNumber;
    }
}

int32_t CSearchEngine::NextCandidate(const CDocLine* line, int32_t column, int32_t visible) const
{
    // An attempt can only succeed where the text holds the pattern's first unit, or at the
    // end of the visible text when the pattern begins with an end of line (the text itself
    // never holds CR or LF).
    const wchar_t first = pattern[0];
    if (IsUnit(first)) {
        return visible;
    }
    const wchar_t* text = line->text.c_str();
    if (matchCase != 0) {
        return FindEither(text, column, visible, first, first);
    }
    // The folded pattern's first unit: an ASCII letter is found in either case.
    if (first < 0x80 && !FoldsFromBeyondAscii(first)) {
        const wchar_t upper = first >= L'a' && first <= L'z' ? static_cast<wchar_t>(first - (L'a' - L'A')) : first;
        return FindEither(text, column, visible, first, upper);
    }
    while (column < visible && FoldUnit(text[column]) != first) {
        ++column;
    }
    return column;
}

int CSearchEngine::ScanForward(const CDocLine* line, int32_t lineNumber, int32_t column, bool checkOnly,
                               int32_t lastLine, CSearchPos& start, CSearchPos& end) const
{
    // Without an end of line at its start, the pattern cannot match at the end of a line's
    // visible text, where the scan for its first unit stops when the line holds none.
    const bool startsWithEol = IsUnit(pattern[0]);
    for (;;) {
        const int32_t visible = line->VisibleLength();
        if (column < 0 || column > visible) {
            column = visible;
        }
        if (!checkOnly) {
            column = NextCandidate(line, column, visible);
        }
        start = {column, lineNumber};
        if ((checkOnly || column < visible || startsWithEol) && AttemptForward(line, lineNumber, column, end)) {
            return 1;
        }
        if (checkOnly) {
            return 0;
        }
        if (column < visible) {
            ++column;
            continue;
        }
        if (IsLastLine(line) || lineNumber > lastLine) {
            return 0;
        }
        line = line->next;
        ++lineNumber;
        column = 0;
    }
}

int CSearchEngine::MatchForward(int checkOnly, CSearchPos& start, CSearchPos& end)
{
    start = end = {pane->CaretIndex(), pane->CaretLine()};
    return ScanForward(pane->CurrentLine(), pane->CaretLine(), pane->CaretIndex(), checkOnly != 0, INT32_MAX, start,
                       end);
}

int CSearchEngine::AttemptBackward(const CDocLine* line, int32_t lineNumber, int32_t column, CSearchPos& start) const
{
    const bool fold = matchCase == 0;
    int k = PatternLength() - 1;
    int i = column - 1;
    for (;;) {
        const wchar_t* text = line->text.c_str();
        if (IsWordBoundary(line, i + 1) && i >= 0) {
            while (k >= 0 && i >= 0 && (fold ? FoldUnit(text[i]) : text[i]) == pattern[k]) {
                --k;
                --i;
            }
        }
        if (k < 0) {
            if (!IsWordBoundary(line, i + 1)) {
                return 0;
            }
            start = {i + 1, lineNumber};
            return 1;
        }
        const CDocLine* previous = line->prev;
        if (i >= 0 || previous == nullptr) {
            return 0;
        }
        const wchar_t unit = pattern[k];
        const bool crlf = unit == L'\n' && k >= 1 && pattern[k - 1] == L'\r' && previous->eolKind == EOL_CRLF;
        const bool single = (unit == L'\r' && previous->eolKind == EOL_CR) ||
                            (unit == L'\n' && previous->eolKind == EOL_LF);
        if (!crlf && !single) {
            return 0;
        }
        k -= previous->eolLength;
        line = previous;
        i = line->VisibleLength() - 1;
        --lineNumber;
    }
}

int32_t CSearchEngine::PreviousCandidate(const CDocLine* line, int32_t column) const
{
    // An attempt ending at column e > 0 needs the pattern's last unit before e; one ending
    // at 0 can only match the end of line above, with a pattern that ends in CR or LF.
    const wchar_t last = pattern[PatternLength() - 1];
    if (IsUnit(last)) {
        return 0;
    }
    const wchar_t* text = line->text.c_str();
    const bool fold = matchCase == 0;
    while (column > 0 && (fold ? FoldUnit(text[column - 1]) : text[column - 1]) != last) {
        --column;
    }
    return column;
}

int CSearchEngine::MatchBackward(int checkOnly, CSearchPos& start, CSearchPos& end)
{
    const CDocLine* line = pane->CurrentLine();
    int32_t lineNumber = pane->CaretLine();
    int32_t column = pane->CaretIndex();
    end = {column, lineNumber};
    start = {column - 1, lineNumber};
    for (;;) {
        const int32_t visible = line->VisibleLength();
        if (column < 0 || column > visible) {
            column = visible;
        }
        if (checkOnly == 0) {
            column = PreviousCandidate(line, column);
        }
        end = {column, lineNumber};
        if (AttemptBackward(line, lineNumber, column, start)) {
            return 1;
        }
        if (checkOnly != 0) {
            return 0;
        }
        if (column > 0) {
            --column;
            continue;
        }
        if (line->prev == nullptr) {
            return 0;
        }
        line = line->prev;
        --lineNumber;
        column = line->VisibleLength();
    }
}

int CSearchEngine::FindInLine(const CDocLine* line, CSearchPos& start, CSearchPos& end)
{
    return regex != 0 ? FindInLineRegex(line, start, end) : FindInLineLiteral(line, start, end);
}

int CSearchEngine::FindInLineLiteral(const CDocLine* line, CSearchPos& start, CSearchPos& end)
{
    if (PatternLength() == 0) {
        return 0;
    }
    if (matchCase == 0) {
        FoldPattern();
    }
    const int32_t lastLine = pane->FirstLineNumber() + pane->DrawRows();
    return ScanForward(line, start.line, start.column, false, lastLine, start, end);
}

// ---- selecting and replacing ----

void CSearchEngine::SelectMatch(int32_t startColumn, int32_t startLine, int32_t endColumn, int32_t endLine)
{
    pane->SetCaretLineFrom(startColumn, startLine);
    pane->UpdateCaretX();
    pane->EnsureCaretVisible(kCmdFind);
    const float startX = pane->CaretX();
    const int32_t startRow = pane->CaretRow();
    pane->SetCaretLineFrom(endColumn, endLine);
    pane->UpdateCaretX();
    const float endX = pane->CaretX();
    const int32_t endRow = pane->CaretRow();

    CSelection& selection = pane->Document().selection;
    ClearSelectionIfAny();
    selection.selecting = 1;
    selection.start = {startColumn, startLine, startX, startRow};
    selection.end = {endColumn, endLine, endX, endRow};
    OrderSelection();
}

void CSearchEngine::SelectMatchBackward(int32_t startColumn, int32_t startLine, int32_t endColumn, int32_t endLine)
{
    pane->SetCaretLineFrom(endColumn, endLine);
    pane->UpdateCaretX();
    const float endX = pane->CaretX();
    const int32_t endRow = pane->CaretRow();
    pane->SetCaretLineFrom(startColumn, startLine);
    pane->UpdateCaretX();
    pane->EnsureCaretVisible(kCmdFind);
    const float startX = pane->CaretX();
    const int32_t startRow = pane->CaretRow();

    CSelection& selection = pane->Document().selection;
    ClearSelectionIfAny();
    selection.selecting = 1;
    selection.start = {endColumn, endLine, endX, endRow};
    selection.end = {startColumn, startLine, startX, startRow};
    OrderSelection();
}

void CSearchEngine::OrderSelection()
{
    CSelection& selection = pane->Document().selection;
    const CTextPos& start = selection.start;
    const CTextPos& end = selection.end;
    const bool startFirst = start.row < end.row || (start.row == end.row && end.x >= start.x);
    selection.first = startFirst ? start : end;
    selection.second = startFirst ? end : start;
}

void CSearchEngine::ClearSelectionIfAny()
{
    CSelection& selection = pane->Document().selection;
    if (selection.selecting != 0) {
        selection.ClearSelection();
    }
}

bool CSearchEngine::SelectionIs(const CSearchPos& start, const CSearchPos& end, const CSearchPos& first,
                                const CSearchPos& second) const
{
    return start.column == first.column && start.line == first.line && end.column == second.column &&
           end.line == second.line && pane->Document().selection.selecting != 0;
}

void CSearchEngine::ReplaceSelection()
{
    if (replacement[0] == L'\0') {
        pane->DeleteSelection(kCmdDelete);
        return;
    }
    pane->DeleteSelection(0);
    const int32_t index = pane->CaretIndex();
    const int32_t line = pane->CaretLine();
    pane->InsertBlock(replacement);
    if (backward != 0) {
        pane->SetCaretLineFrom(index, line);
    }
}

SearchResult CSearchEngine::Find(HWND owner)
{
    pane->FixCaretAtLineEnd();
    if (!CheckPattern(owner)) {
        return SEARCH_INVALID;
    }
    if (matchCase == 0) {
        FoldPattern();
    }
    CSearchPos start;
    CSearchPos end;
    if (backward != 0) {
        if (!MatchBackward(0, start, end)) {
            return SEARCH_NOT_FOUND;
        }
        SelectMatchBackward(start.column, start.line, end.column, end.line);
    } else {
        if (!MatchForward(0, start, end)) {
            return SEARCH_NOT_FOUND;
        }
        SelectMatch(start.column, start.line, end.column, end.line);
    }
    return SEARCH_FOUND;
}

SearchResult CSearchEngine::ReplaceNext(HWND owner)
{
    pane->FixCaretAtLineEnd();
    if (!CheckPattern(owner)) {
        return SEARCH_INVALID;
    }
    if (matchCase == 0) {
        FoldPattern();
    }
    // A forward find leaves the caret at the end of the selected match, a backward one at its
    // start: the match is checked from the caret the other way.
    CSearchPos start;
    CSearchPos end;
    const int matched = backward != 0 ? MatchForward(1, start, end) : MatchBackward(1, start, end);
    if (matched) {
        OrderSelection();
        const CSelection& selection = pane->Document().selection;
        const CSearchPos first{selection.first.column, selection.first.line};
        const CSearchPos second{selection.second.column, selection.second.line};
        if (SelectionIs(start, end, first, second)) {
            ReplaceSelection();
        }
    }
    const SearchResult result = Find(owner);
    if (result == SEARCH_NOT_FOUND) {
        ClearSelectionIfAny();
    }
    return result;
}

// ---- regular-expression matcher ----

const SearchRegex& CSearchEngine::Expression()
{
    if (expressionCase_ != matchCase || expressionPattern_ != pattern) {
        expressionCase_ = -1;
        expression_ = BuildSearchRegex(pattern, matchCase);
        expressionPattern_ = pattern;
        expressionCase_ = matchCase;
    }
    return expression_;
}

namespace {

// The expression of the engine's pattern; an invalid one is shown over owner and passed on.
const SearchRegex& ExpressionOrReport(CSearchEngine& engine, HWND owner)
{
    try {
        return engine.Expression();
    } catch (const std::regex_error& error) {
        ShowRegexError(owner, kInvalidRegex, error);
        throw;
    }
}

}  // namespace

namespace {

Verdict Judge(const CSearchParam& param, const CDocLine* line, int s, int e)
{
    const int length = LineLength(line);
    const int visible = line->VisibleLength();
    if (s > visible || (e > visible && e < length)) {
        return Verdict::Outside;
    }
    if (e == length && length > visible) {
        return Verdict::AcceptWithEol;
    }
    if (param.IsWordBoundary(line, s) && param.IsWordBoundary(line, e)) {
        return Verdict::Accept;
    }
    return Verdict::Reject;
}

}  // namespace

int CSearchEngine::RegexInLine(const SearchRegex& expression, int limit, const CDocLine* line, int32_t lineNumber,
                               int32_t column, bool checkOnly, CSearchPos& start, CSearchPos& end)
{
    const int length = LineLength(line);
    if (column < 0 || column > length) {
        column = line->VisibleLength();
    }
    for (;;) {
        if (length - column > limit) {
            skippedLimit_ = limit;
            return 0;
        }
        int position = 0;
        int matchLength = 0;
        if (!SearchOrReport(expression, line, column, false, position, matchLength)) {
            return 0;
        }
        start = {position, lineNumber};
        end = {position + matchLength, lineNumber};
        if (matchLength == 0) {
            if (position >= length || checkOnly) {
                return 0;
            }
            column = position + 1;
            continue;
        }
        const Verdict verdict = Judge(*this, line, position, position + matchLength);
        if (verdict == Verdict::Outside) {
            return 0;
        }
        if (verdict == Verdict::AcceptWithEol) {
            end = {0, lineNumber + 1};
            return 1;
        }
        if (verdict == Verdict::Accept) {
            return 1;
        }
        if (checkOnly) {
            return 0;
        }
        column = position + 1;
    }
}

int CSearchEngine::RegexForward(int checkOnly, CSearchPos& start, CSearchPos& end)
{
    const CDocLine* line = pane->CurrentLine();
    int32_t lineNumber = pane->CaretLine();
    int32_t column = pane->CaretIndex();
    start = end = {column, lineNumber};
    const SearchRegex& expression = ExpressionOrReport(*this, pane->Window());
    const int limit = RegexSubjectLimit(expression, pattern);
    for (;;) {
        if (RegexInLine(expression, limit, line, lineNumber, column, checkOnly != 0, start, end)) {
            return 1;
        }
        if (checkOnly != 0 || IsLastLine(line)) {
            return 0;
        }
        line = line->next;
        ++lineNumber;
        column = 0;
        start = end = {column, lineNumber};
    }
}

int CSearchEngine::RegexBackward(CSearchPos& start, CSearchPos& end)
{
    const CDocLine* line = pane->CurrentLine();
    int32_t lineNumber = pane->CaretLine();
    int32_t column = pane->CaretIndex();
    start = end = {column, lineNumber};
    const SearchRegex& expression = ExpressionOrReport(*this, pane->Window());
    const int limit = RegexSubjectLimit(expression, pattern);
    if (column < 0 || column > LineLength(line)) {
        column = line->VisibleLength();
    }
    // Start columns are tested one by one toward the document's start; a match counts only
    // when it begins exactly at the tested column.
    for (--column;; --column) {
        while (column < 0) {
            if (line->prev == nullptr) {
                return 0;
            }
            line = line->prev;
            --lineNumber;
            column = LineLength(line) - 1;
        }
        const int length = LineLength(line);
        if (length - column > limit) {
            skippedLimit_ = limit;
            column = 0;
            continue;
        }
        int position = 0;
        int matchLength = 0;
        if (!SearchOrReport(expression, line, column, true, position, matchLength) || matchLength == 0) {
            continue;
        }
        start = {column, lineNumber};
        end = {column + matchLength, lineNumber};
        const Verdict verdict = Judge(*this, line, column, column + matchLength);
        if (verdict == Verdict::AcceptWithEol) {
            end = {0, lineNumber + 1};
            return 1;
        }
        if (verdict == Verdict::Accept) {
            return 1;
        }
    }
}

int CSearchEngine::FindInLineRegex(const CDocLine* line, CSearchPos& start, CSearchPos& end)
{
    const SearchRegex* built = nullptr;
    try {
        built = &Expression();
    } catch (const std::regex_error&) {
        return 0;
    }
    const SearchRegex& expression = *built;
    const int limit = RegexSubjectLimit(expression, pattern);
    const int length = LineLength(line);
    int column = start.column;
    if (column < 0 || column > length) {
        return 0;
    }
    for (;;) {
        if (length - column > limit) {
            return 0;
        }
        int position = 0;
        int matchLength = 0;
        if (!SearchRegexInLine(expression, line->text.c_str(), length, column, false, position, matchLength)) {
            return 0;
        }
        start.column = position;
        end.column = position + matchLength;
        if (matchLength == 0) {
            return 0;
        }
        const Verdict verdict = Judge(*this, line, position, position + matchLength);
        if (verdict == Verdict::Outside) {
            return 0;
        }
        if (verdict == Verdict::AcceptWithEol) {
            end = {0, end.line + 1};
            return 1;
        }
        if (verdict == Verdict::Accept) {
            return 1;
        }
        column = end.column;
    }
}

void CSearchEngine::ReportSkippedLines()
{
    if (skippedLimit_ != 0) {
        CSingleton<CGlobal>::GetInstance().MessageBoxFormat(pane->Window(), MB_OK, kAppTitle, kLongLineSkipped,
                                                            skippedLimit_);
        skippedLimit_ = 0;
    }
}

SearchResult CSearchEngine::FindRegex(HWND owner)
{
    pane->FixCaretAtLineEnd();
    if (!CheckPattern(owner)) {
        return SEARCH_INVALID;
    }
    skippedLimit_ = 0;
    CSearchPos start;
    CSearchPos end;
    const int found = backward != 0 ? RegexBackward(start, end) : RegexForward(0, start, end);
    ReportSkippedLines();
    if (!found) {
        return SEARCH_NOT_FOUND;
    }
    if (backward != 0) {
        SelectMatchBackward(start.column, start.line, end.column, end.line);
    } else {
        SelectMatch(start.column, start.line, end.column, end.line);
    }
    return SEARCH_FOUND;
}

SearchResult CSearchEngine::ReplaceNextRegex(HWND owner)
{
    CSelection& selection = pane->Document().selection;
    const CSearchPos first{selection.first.column, selection.first.line};
    const CSearchPos second{selection.second.column, selection.second.line};
    if (first.line != -1) {
        while (pane->CaretLine() > first.line && pane->CurrentLine()->prev != nullptr) {
            pane->CurrentLine() = pane->CurrentLine()->prev;
            --pane->CaretLine();
        }
    }
    pane->FixCaretAtLineEnd();
    if (!CheckPattern(owner)) {
        return SEARCH_INVALID;
    }
    if (first.column != -1) {
        pane->CaretIndex() = first.column;
    }
    if (first.line != -1) {
        pane->CaretLine() = first.line;
    }
    CSearchPos start;
    CSearchPos end;
    if (RegexForward(1, start, end)) {
        OrderSelection();
        if (SelectionIs(start, end, first, second)) {
            ReplaceSelection();
        }
    }
    const SearchResult result = FindRegex(owner);
    if (result == SEARCH_NOT_FOUND) {
        ClearSelectionIfAny();
    }
    return result;
}

// ---- replacing every match ----

bool CSearchEngine::ReplacesLineByLine() const
{
    // Replacing one match changes the text before the next, so the matches of a line may be
    // found on the line as it is only when no match looks at the text before itself, and the
    // replacement makes or joins no lines.
    if (wholeWord != 0 || std::wcspbrk(replacement, L"\r\n") != nullptr) {
        return false;
    }
    if (regex == 0) {
        return true;
    }
    // Word boundaries, look-behind and anchors at the search's or the text's start see that
    // text; after an empty replacement ^ sees it too, the match's start becoming the search's.
    const wchar_t* lookingBack[] = {L"\\b", L"\\B", L"\\<", L"\\>", L"\\G", L"\\A", L"\\`", L"(?<"};
    for (const wchar_t* construct : lookingBack) {
        if (std::wcsstr(pattern, construct) != nullptr) {
            return false;
        }
    }
    return replacement[0] != L'\0' || std::wcschr(pattern, L'^') == nullptr;
}

bool CSearchEngine::CollectLineMatches(const CDocLine* line, const CSearchPos& first, const CSearchPos& firstEnd,
                                       const SearchRegex* expression, int limit,
                                       std::vector<std::pair<int32_t, int32_t>>& spans)
{
    spans.assign(1, {first.column, firstEnd.column});
    const wchar_t* units = line->text.c_str();
    int32_t column = firstEnd.column;
    for (;;) {
        CSearchPos start;
        CSearchPos end;
        // The literal attempts stop at the line's end: they may not go past line - 1.
        const int found = expression ? RegexInLine(*expression, limit, line, first.line, column, false, start, end)
                                     : ScanForward(line, first.line, column, false, first.line - 1, start, end);
        if (!found) {
            return true;
        }
        // A match that takes in the line's end, or a NUL between matches (the inserted text
        // ends at its first NUL), is left to a replacement of its own.
        if (end.line != first.line || std::wmemchr(units + column, L'\0', static_cast<size_t>(start.column - column))) {
            return false;
        }
        spans.emplace_back(start.column, end.column);
        column = end.column;
    }
}

int CSearchEngine::ReplaceAll(HWND owner, CProgressSink* progress)
{
    pane->FixCaretAtLineEnd();
    if (!CheckPattern(owner)) {
        return SEARCH_INVALID;
    }
    if (regex == 0 && matchCase == 0) {
        FoldPattern();
    }
    skippedLimit_ = 0;
    CUndoList::GroupScope step(pane->Document().undoList);
    const SearchRegex* expression = regex != 0 ? &ExpressionOrReport(*this, pane->Window()) : nullptr;
    const int limit = expression ? RegexSubjectLimit(*expression, pattern) : 0;
    const bool byLine = ReplacesLineByLine();
    std::vector<std::pair<int32_t, int32_t>> spans;
    std::wstring text;
    int replaced = 0;
    CSearchPos caret{pane->CaretIndex(), pane->CaretLine()};
    for (;;) {
        CSearchPos start;
        CSearchPos end;
        if (!(expression ? RegexForward(0, start, end) : MatchForward(0, start, end))) {
            break;
        }
        pane->SetCaretLineFrom(start.column, start.line);
        if (!byLine || end.line != start.line) {
            pane->ReplaceRange(start.column, start.line, end.column, end.line, replacement);
            ++replaced;
            caret = {pane->CaretIndex(), pane->CaretLine()};
            if (progress) {
                progress->Progress(static_cast<uint64_t>(std::max(caret.line, 0)),
                                   static_cast<uint64_t>(std::max(pane->Document().linesTotal, 1)));
            }
            continue;
        }
        const CDocLine* line = pane->CurrentLine();
        const bool lineDone = CollectLineMatches(line, start, end, expression, limit, spans);
        text.clear();
        for (size_t k = 0; k < spans.size(); ++k) {
            if (k > 0) {
                text.append(line->text.c_str() + spans[k - 1].second,
                            static_cast<size_t>(spans[k].first - spans[k - 1].second));
            }
            text += replacement;
        }
        pane->ReplaceRange(spans.front().first, start.line, spans.back().second, start.line, text.c_str());
        replaced += static_cast<int>(spans.size());
        caret = {pane->CaretIndex(), pane->CaretLine()};
        if (progress) {
            progress->Progress(static_cast<uint64_t>(std::max(caret.line, 0)),
                               static_cast<uint64_t>(std::max(pane->Document().linesTotal, 1)));
        }
        if (lineDone) {
            // Nothing more begins on this line: the search goes on at the next one.
            if (IsLastLine(pane->CurrentLine())) {
                break;
            }
            pane->SetCaretLineFrom(0, start.line + 1);
        }
    }
    // The caret ends behind the last replacement, as the last failed search leaves it, and
    // is scrolled into view once.
    pane->SetCaretLineFrom(caret.column, caret.line);
    pane->UpdateCaretX();
    if (replaced > 0) {
        pane->EnsureCaretVisible(0);
    }
    ReportSkippedLines();
    return replaced;
}
