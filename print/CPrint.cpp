#include "print/CPrint.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>

#include "core/CDocHighlightLines.h"
#include "core/CEditDoc.h"
#include "core/CPrnSettings.h"
#include "core/CSystemCalls.h"
#include "core/CharClass.h"
#include "print/CPrintHost.h"
#include "print/PrintLayout.h"
#include "win/CSelectGuard.h"

namespace {

constexpr wchar_t kFoldMarker[] = L"{...}";
constexpr int kFoldMarkerChars = 5;

// A solid pen of one pixel, deleted with the scope.
class CPen {
public:
    explicit CPen(COLORREF color) : pen_(::CreatePen(PS_SOLID, 1, color)) {}
    ~CPen()
    {
        if (pen_) {
            ::DeleteObject(pen_);
        }
    }
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;
    HPEN Get() const { return pen_; }

private:
    HPEN pen_;
};

// Keeps the text colour of a DC for a scope.
class CTextColorGuard {
public:
    CTextColorGuard(HDC dc, COLORREF color) : dc_(dc), old_(::SetTextColor(dc, color)) {}
    ~CTextColorGuard()
    {
        if (old_ != CLR_INVALID) {
            ::SetTextColor(dc_, old_);
        }
    }
    CTextColorGuard(const CTextColorGuard&) = delete;
    CTextColorGuard& operator=(const CTextColorGuard&) = delete;

private:
    HDC dc_;
    COLORREF old_;
};

bool IsHighSurrogate(wchar_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Line comments, strings, HTML tags, attributes and HTML strings end with their line; block
// comments carry over to the next.
bool EndsWithLine(HighlightKind kind)
{
    if (kind >= highlight_kind::kEscapeOffset) {
        kind -= highlight_kind::kEscapeOffset;
    }
    return (kind >= 7 && kind <= 13) || (kind >= 15 && kind <= 20);
}

bool IsFoldedAway(unsigned state)
{
    return state == 1 || state == 3;
}

bool IsFoldedHeading(unsigned state)
{
    return state == 2 || state == 4;
}

}  // namespace

CPrint::~CPrint()
{
    ReleasePrintFont();
}

void CPrint::ReleasePrintFont()
{
    if (!printFont) {
        return;
    }
    if (outputDc && previousFont) {
        ::SelectObject(outputDc, previousFont);
    }
    ::DeleteObject(printFont);
    printFont = nullptr;
    previousFont = nullptr;
}

void CPrint::CreatePrintFont()
{
    ReleasePrintFont();
    const LOGFONTW& format = document->format.logFont;
    LOGFONTW font = {};
    font.lfHeight = TruncMetric(FontHeight());
    font.lfWeight = format.lfWeight;
    font.lfItalic = format.lfItalic;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH;
    std::wcsncpy(font.lfFaceName, format.lfFaceName, LF_FACESIZE - 1);
    printFont = ::CreateFontIndirectW(&font);
    if (printFont && outputDc) {
        previousFont = static_cast<HFONT>(::SelectObject(outputDc, printFont));
    }
}

CPrint::Grid CPrint::PageGrid() const
{
    return Grid{charWidth, charHeight, lineSpacing, left, top, headerX, headerY, NumberColumns() - 1};
}

int CPrint::NumberColumns() const
{
    return PrintNumberColumns(settings ? settings->lineNumbers : 2, document->format, document->linesTotal);
}

BOOL CPrint::TextOutW(HDC dc, int x, int y, const wchar_t* text, int count)
{
    return ::TextOutW(dc, x, y, text, count);
}

bool CPrint::Highlighting() const
{
    return document->format.useHighlight && document->highlight;
}

void CPrint::SetKindColor(const CHighlightState& state)
{
    if (!document->highlight) {
        return;
    }
    const int slot = PrintColorSlotOfKind(state.kind);
    if (slot >= 0) {
        ::SetTextColor(outputDc, document->format.highlightColors[slot]);
    }
}

void CPrint::PrintHeader(int page, int total)
{
    const Grid grid = PageGrid();
    const int ruleY = grid.headerY + TruncMetric(1.5f * grid.charHeight);
    const int ruleEnd = TruncMetric(static_cast<float>(charsPerLine + NumberColumns()) * grid.charWidth) + grid.headerX;
    const std::wstring text = ExpandHeaderTemplate(settings ? settings->header : L"", page, total, document->title,
                                                   document->path.c_str());
    const COLORREF color = document->format.highlightColors[0];
    CPen pen(color);
    CSelectGuard penInDc(outputDc, pen.Get());
    CTextColorGuard textColor(outputDc, color);
    TextOutW(outputDc, grid.headerX, grid.headerY, text.c_str(), static_cast<int>(text.size()));
    ::MoveToEx(outputDc, grid.headerX, ruleY, nullptr);
    ::LineTo(outputDc, ruleEnd, ruleY);
}

// ---- Seeking

void CPrint::SeekPage(int page, BodyPos& pos)
{
    if (page == 1) {
        pos = BodyPos{};
        pos.line = document->lines.head;
        if (PrintScope() == Scope::kSelection) {
            SeekSelectionStart(pos);
        }
        bodyCachePage_ = 1;
        bodyCache_ = pos;
    } else if (page == bodyCachePage_) {
        pos = bodyCache_;
    } else {
        bodyCachePage_ = page;
        bodyCache_ = pos;
    }
}

void CPrint::SeekLineNumberPage(int page, NumberPos& pos)
{
    if (page == 1) {
        pos = NumberPos{};
        pos.line = document->lines.head;
        if (PrintScope() == Scope::kSelection) {
            SeekSelectionStart(pos);
        }
        numberCachePage_ = 1;
        numberCache_ = pos;
    } else if (page == numberCachePage_) {
        pos = numberCache_;
    } else {
        numberCachePage_ = page;
        numberCache_ = pos;
    }
}

bool CPrint::OrderSelection() const
{
    CSelection& selection = document->selection;
    if (!selection.selecting || selection.start.line < 0 || selection.end.line < 0) {
        return false;
    }
    const CTextPos& start = selection.start;
    const CTextPos& end = selection.end;
    const bool startFirst = start.row < end.row || (start.row == end.row && !(start.x > end.x));
    selection.first = startFirst ? start : end;
    selection.second = startFirst ? end : start;
    return true;
}

int CPrint::SelectionRows() const
{
    if (!OrderSelection()) {
        return 0;
    }
    const int firstLine = document->selection.first.line;
    const int lastLine = document->selection.second.line;
    long long rows = 0;
    int y = 0;
    for (const CDocLine* line = document->lines.head; line && line != document->lines.tail && y <= lastLine;
         line = line->next, ++y) {
        if (y >= firstLine) {
            rows += line->rowCount;
        }
    }
    return static_cast<int>(std::min<long long>(rows, INT_MAX));
}

void CPrint::SeekSelectionStart(BodyPos& pos)
{
    if (!OrderSelection()) {
        pos.line = document->lines.tail;
        return;
    }
    const int firstLine = document->selection.first.line;
    while (pos.line && pos.line != document->lines.tail && pos.lineIndex < firstLine) {
        ScanLine(pos);
    }
}

void CPrint::SeekSelectionStart(NumberPos& pos)
{
    if (!OrderSelection()) {
        pos.line = document->lines.tail;
        return;
    }
    const int firstLine = document->selection.first.line;
    while (pos.line && pos.line != document->lines.tail && pos.number - 1 < firstLine) {
        pos.line = pos.line->next;
        ++pos.number;
    }
}

int CPrint::LastLineOfScope() const
{
    if (PrintScope() == Scope::kSelection && document->selection.second.line >= 0) {
        return document->selection.second.line;
    }
    return INT_MAX;
}

int CPrint::ScopeRows()
{
    switch (PrintScope()) {
    case Scope::kSelection:
        return SelectionRows();
    case Scope::kFold:
        return document->rowsTotal - document->foldInfo.CountRows();
    default:
        return document->rowsTotal;
    }
}

unsigned CPrint::FoldStateOf(int lineIndex)
{
    const std::vector<CFoldEntry>& entries = document->foldInfo.entries;
    if (lineIndex >= 0 && static_cast<size_t>(lineIndex) < entries.size()) {
        return entries[static_cast<size_t>(lineIndex)].foldState;
    }
    // Reported once per renderer: a fold record shorter than the text would otherwise ask
    // once for every line.
    if (!foldRangeReported_) {
        foldRangeReported_ = true;
        CSystemCalls::Get().MessageBoxW(owner, L"ＰＧエラー：CFoldInfoで範囲外の値を取得しようとしました",
                                        host ? host->BoxCaption() : L"", MB_OK);
    }
    return 0;
}

// ---- Walking rows

CPrint::RowRange CPrint::RowOf(const CDocLine& line, int subRow) const
{
    const int length = static_cast<int>(line.text.Length());
    // GetRowStart reports a row beyond the records; the row then runs to the text's end.
    const int start = std::clamp(line.GetRowStart(subRow), 0, length);
    int end = length;
    if (subRow >= 0 && static_cast<size_t>(subRow) + 1 < line.rows.size()) {
        end = std::clamp(line.rows[static_cast<size_t>(subRow) + 1].start, start, length);
    }
    return RowRange{start, end};
}

void CPrint::NextRow(BodyPos& pos, bool wholeLine) const
{
    if (!wholeLine && pos.subRow + 1 < pos.line->rowCount) {
        ++pos.subRow;
        return;
    }
    pos.line = pos.line->next;
    pos.subRow = 0;
    ++pos.lineIndex;
    if (Highlighting() && EndsWithLine(pos.state.kind)) {
        pos.state.Reset();
    }
}

void CPrint::ScanLine(BodyPos& pos) const
{
    if (Highlighting()) {
        if (pos.lineIndex >= 0 && static_cast<size_t>(pos.lineIndex) < document->lineStates.size()) {
            CDocHighlightLines lines(*document, pos.line, pos.lineIndex);
            document->highlight->ScanChars(lines, pos.lineIndex, pos.state);
        } else if (EndsWithLine(pos.state.kind)) {
            pos.state.Reset();
        }
    }
    pos.line = pos.line->next;
    pos.subRow = 0;
    ++pos.lineIndex;
}

void CPrint::RunRow(const Grid& grid, int y, const CDocLine& line, int subRow, CHighlightState& state, bool draw,
                    bool foldedHeading)
{
    const RowRange row = RowOf(line, subRow);
    const wchar_t* text = line.text.c_str();
    const int length = static_cast<int>(line.text.Length());
    const CHighlight* highlight = Highlighting() ? document->highlight.get() : nullptr;
    // The marker of a folded heading follows the row's last visible character.
    const int visibleEnd = std::min(row.end, line.VisibleLength());
    const int columns = charsPerLine;
    const int numberColumns = NumberColumns();
    const int tab = std::max(1, document->format.tabWidth);
    const auto xOf = [&](int column) {
        return TruncMetric(static_cast<float>(numberColumns + column) * grid.charWidth + static_cast<float>(grid.left));
    };
    const auto drawMarker = [&](int column) {
        const int markerColumn = column < columns - 7 ? column : columns - 5;
        TextOutW(outputDc, xOf(markerColumn), y, kFoldMarker, kFoldMarkerChars);
    };
    int column = 0;
    for (int i = row.start; i < row.end; ++i) {
        if (highlight && !highlight_kind::IsLineComment(state.kind)) {
            highlight->MatchKeyword(text, i, state);
        }
        const wchar_t u = text[i];
        if (u == L'\0' || u == L'\n' || u == L'\r') {
            break;
        }
        if (u == L'\t') {
            column += std::min(tab - column % tab, columns - column);
        } else if (u == 0x3000) {
            column += 2;
        } else {
            if (highlight) {
                SetKindColor(state);
            }
            const int units = std::clamp(line.GetCharLen(i), 1, length - i);
            if (draw) {
                TextOutW(outputDc, xOf(column), y, text + i, units);
            }
            const bool pair = IsHighSurrogate(u) && i + 1 < length && IsLowSurrogate(text[i + 1]);
            column += IsWideChar(u) || pair ? 2 : 1;
            i += units - 1;
        }
        if (highlight && !highlight_kind::IsLineComment(state.kind)) {
            highlight->MatchClose(text, i, state);
        }
        if (foldedHeading && draw && (column - 1 >= columns - 7 || i >= visibleEnd - 1)) {
            drawMarker(column);
            return;
        }
    }
    // A heading without visible characters still shows that something is folded under it.
    if (foldedHeading && draw) {
        drawMarker(column);
    }
}

// ---- Pages

int CPrint::RunBody(int page, int draw)
{
    SeekPage(page, body_);
    const Grid grid = PageGrid();
    const Scope scope = PrintScope();
    const int lastLine = LastLineOfScope();
    const int oldMode = ::SetBkMode(outputDc, TRANSPARENT);
    int ended = 0;
    for (int r = 0; r < linesPerPage; ++r) {
        bool heading = false;
        if (scope == Scope::kFold) {
            while (body_.line && body_.line != document->lines.tail && IsFoldedAway(FoldStateOf(body_.lineIndex))) {
                ScanLine(body_);
            }
            heading = body_.line && body_.line != document->lines.tail && IsFoldedHeading(FoldStateOf(body_.lineIndex));
        }
        if (!body_.line || body_.line == document->lines.tail || body_.lineIndex > lastLine) {
            ended = 1;
            break;
        }
        const int y = TruncMetric((grid.charHeight + grid.lineSpacing) * static_cast<float>(r)) + grid.top;
        RunRow(grid, y, *body_.line, body_.subRow, body_.state, draw != 0, heading);
        NextRow(body_, heading);
    }
    if (oldMode) {
        ::SetBkMode(outputDc, oldMode);
    }
    return ended;
}

void CPrint::RunLineNumbers(int page, int draw)
{
    const int numberColumns = NumberColumns();
    SeekLineNumberPage(page, numbers_);
    // Without columns there is no place for the numbers.
    if (numberColumns <= 0) {
        return;
    }
    const Grid grid = PageGrid();
    const Scope scope = PrintScope();
    const int lastLine = LastLineOfScope();
    const COLORREF color = document->format.highlightColors[0];
    CPen pen(color);
    CTextColorGuard textColor(outputDc, color);
    const float rowHeight = grid.charHeight + grid.lineSpacing;
    int rows = 0;
    for (int r = 0; r < linesPerPage; ++r) {
        bool heading = false;
        if (scope == Scope::kFold) {
            while (numbers_.line && numbers_.line != document->lines.tail &&
                   IsFoldedAway(FoldStateOf(numbers_.number - 1))) {
                numbers_.line = numbers_.line->next;
                numbers_.subRow = 0;
                ++numbers_.number;
            }
            heading = numbers_.line && numbers_.line != document->lines.tail &&
                      IsFoldedHeading(FoldStateOf(numbers_.number - 1));
        }
        if (!numbers_.line || numbers_.line == document->lines.tail || numbers_.number - 1 > lastLine) {
            break;
        }
        if (draw && numbers_.subRow == 0) {
            wchar_t text[32] = {};
            std::swprintf(text, 32, L"%*d", std::clamp(grid.numberWidth, 0, 20), numbers_.number);
            TextOutW(outputDc, grid.left, TruncMetric(rowHeight * static_cast<float>(r)) + grid.top, text,
                     static_cast<int>(std::wcslen(text)));
        }
        ++rows;
        if (!heading && numbers_.subRow + 1 < numbers_.line->rowCount) {
            ++numbers_.subRow;
        } else {
            numbers_.line = numbers_.line->next;
            numbers_.subRow = 0;
            ++numbers_.number;
        }
    }
    if (draw) {
        const int x = TruncMetric(static_cast<float>(grid.left) + static_cast<float>(numberColumns) * grid.charWidth -
                                  grid.charWidth / 2.0f);
        CSelectGuard penInDc(outputDc, pen.Get());
        ::MoveToEx(outputDc, x, grid.top, nullptr);
        ::LineTo(outputDc, x, grid.top + TruncMetric(rowHeight * static_cast<float>(rows)));
    }
}
