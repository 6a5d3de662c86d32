#pragma once

#include <cstdint>
#include <vector>

#include "core/CLayoutRef.h"
#include "core/CRowInfo.h"
#include "core/CharClass.h"

class CArena;
class CCommand;
class CDocFormat;
class CDocLine;
class CEditWndLink;
class CTextMeasure;

// The division of logical lines into display rows: wrapping at the format's wrap width,
// tabs to tab stops, and the Japanese line-breaking rules (kinsoku) when they are on. The
// rows are kept in the line's row records (fence posts, see CDocLine).
//
// Two ways of measuring, chosen by the format's renderer: the column grid (GDI and web
// renderers: one or two cells per character) and DirectWrite (the Direct2D renderer: each
// cluster's advance from a text layout).

// The columns of a unit on the column grid when it is a character of one unit that measures
// alone: 1 or 2. 0 for the units whose measure depends on their place or their neighbours
// (TAB, surrogate, variation selector) and for those that end the walk of a line (NUL, CR,
// LF): a line that holds one of these, other than its own end, takes the full layout walk.
inline int32_t LoneUnitColumns(wchar_t unit)
{
    if (unit >= 0x20 && unit < 0x7F) {
        return 1;
    }
    if (unit == L'\0' || unit == L'\t' || unit == L'\r' || unit == L'\n' || (unit >= 0xD800 && unit <= 0xDFFF) ||
        (unit >= 0xFE00 && unit <= 0xFE0F)) {
        return 0;
    }
    return 1 + IsWideChar(unit);
}

// First layout of a line as read or rewrapped: rebuilds its row records, sets its display
// rows and corrects the document's rows total by the difference. The walk stops at the
// first line break of the text.
void LayoutLineGdi(const CLayoutRef& ref, CDocLine* line, int32_t wrapColumns);
void LayoutLineGdiKinsoku(const CLayoutRef& ref, CDocLine* line, int32_t wrapColumns);
void LayoutLineDWrite(const CLayoutRef& ref, CDocLine* line, int32_t wrapColumns, CTextMeasure& measure);
void LayoutLineDWriteKinsoku(const CLayoutRef& ref, CDocLine* line, int32_t wrapColumns, CTextMeasure& measure);

// The first layout of a line as the format asks for it (DirectWrite with the measure for the
// Direct2D renderer, else the column grid; kinsoku when it is on), at the format's wrap
// columns, without a document: the caller keeps the rows total. With an arena, the records of
// a line of several rows go into it, which must outlive the line. With DirectWrite, a line
// that certainly stays within the wrap width gets its one row without a text layout, and the
// row's width is left CDocLine::kUnmeasuredWidth (CEditDoc::RowWidth measures it).
void LayoutLineFirst(const CDocFormat& format, CDocLine* line, CTextMeasure* measure, CArena* arena = nullptr);

// The first layout on the column grid of a line that its reader has already measured: the
// line's row records (record 0 included), as LayoutLineFirst would make them. With an arena,
// the records of a line of several rows go into it, which must outlive the line.
void LayoutLineMeasured(CDocLine* line, const std::vector<CRowInfo>& records, CArena* arena);

// Relayout of the line on which `command` has just been executed (line number command.y1):
// line breaks that the change brought into the line are split off into lines of their own,
// the command learns where each character lands (CCommand::TrackEnd), the panes' line
// pointers follow the split (window may be null when no window shows the document) and the
// document's rows total is corrected by differences. Returns the change of the rows total
// less the one row that each split added.
int32_t RelayoutLineGdi(const CLayoutRef& ref, CCommand& command, CDocLine* line, CEditWndLink* window);
int32_t RelayoutLineDWrite(const CLayoutRef& ref, CCommand& command, CDocLine* line, CEditWndLink* window,
                           CTextMeasure& measure);
// The relayout that the format's renderer asks for.
int32_t RelayoutLine(const CLayoutRef& ref, CCommand& command, CDocLine* line, CEditWndLink* window,
                     CTextMeasure* measure);

// Relayout of line lineNumber after a change that brought no line break into it and took
// none out (a replacement within the line): as RelayoutLine, but on the column grid a line of
// one-unit characters (no surrogate or variation selector) that fits one row is measured
// with one look at each unit. Returns the change of the rows total.
int32_t RelayoutChangedLine(const CLayoutRef& ref, CDocLine* line, int32_t lineNumber, CEditWndLink* window,
                            CTextMeasure* measure);

// When the unit at index i of the line is a line break (CR LF, CR or LF; an LF counts with
// the CR only when it lies before the line's own end of line), makes a new line of the piece
// [splitOffset, splitOffset + p + break length), gives it that kind of line end and a copy of
// the line's row records, and links it before the line; the line keeps one display row until
// its relayout ends. Returns the new line, or null when the unit is no line break.
CDocLine* SplitLineAtEol(const CLayoutRef& ref, CDocLine* line, int32_t p, int32_t i, int32_t splitOffset);

// Appends the next line (its text up to its first NUL) to the line, gives the line the next
// line's end of line, and unlinks and deletes the next line; the totals follow. Pane
// pointers to the deleted line move to the line. The caller lays the line out again.
void JoinNextLine(const CLayoutRef& ref, CDocLine* line, CEditWndLink* window);
