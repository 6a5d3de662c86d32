#include "view/CRowPainter.h"

#include <algorithm>

#include "core/CEditDoc.h"
#include "core/CHighlight.h"
#include "view/CPaintContext.h"
#include "view/CSearchHits.h"
#include "view/CUrlSpans.h"
#include "view/CView.h"
#include "view/CView_Draw.h"

namespace {

bool IsLineCommentKind(HighlightKind kind)
{
    return kind >= 7 && kind <= 9;
}

// Kinds that a new line does not inherit: line comments, strings, HTML tags and strings.
bool EndsWithLine(HighlightKind kind)
{
    const int plain = kind >= 1000 ? kind - 1000 : kind;
    return (plain >= 7 && plain <= 13) || (plain >= 15 && plain <= 20);
}

}  // namespace

CRowPainter::CRowPainter(CView_Draw& part, CPaintContext& context, const CPaneState& state, float cw)
    : part_(part), context_(context), state_(state), cw_(cw)
{
    const CPaneGeometry g(part.view->doc->format, *part.view, cw);
    context.lineNumberWidth = g.lineNumberWidth;
    context.scrollPixels = g.scroll;
    context.selected = false;
}

void CRowPainter::DrawRows(Surface& surface)
{
    const CView& view = *part_.view;
    const CEditDoc& doc = *view.doc;
    highlight_ = context_.highlight && doc.highlight ? doc.highlight.get() : nullptr;
    CRowWalk walk(doc, view);
    if (highlight_ && !walk.Done()) {
        // The first row may start inside its line: the highlighter reads the line up to it.
        const size_t number = static_cast<size_t>(std::max(walk.lineNumber, 0));
        highlight_->SetState(number < doc.lineStates.size() ? doc.lineStates[number].scanStartState : 0, scan_);
        const wchar_t* text = walk.line->text.c_str();
        const int catchUpEnd = std::min(walk.RowStart(), static_cast<int>(walk.line->text.Length()));
        for (int i = 0; i < catchUpEnd; ++i) {
            highlight_->MatchKeyword(text, i, scan_);
            if (IsLineCommentKind(scan_.kind)) {
                break;
            }
            highlight_->MatchClose(text, i, scan_);
        }
    }
    urlsActive_ = state_.active && context_.urlHighlight && state_.urls;
    context_.inUrl = false;
    for (; !walk.Done(); walk.Next()) {
        if (walk.EnteredNewLine()) {
            context_.inUrl = false;
            if (highlight_ && EndsWithLine(scan_.kind)) {
                scan_.Reset();
            }
        }
        BeginRow(walk);
        surface.DrawRow(*this, walk, part_.RowInArea(walk.k));
    }
    if (urlsActive_) {
        surface.DrawUnderlines(*state_.urls);
        context_.inUrl = false;
    }
}

void CRowPainter::BeginRow(const CRowWalk& walk)
{
    if (!urlsActive_) {
        return;
    }
    CUrlSpans& urls = *state_.urls;
    while (urls.paintCursor < static_cast<int>(urls.spans.size()) &&
           urls.spans[urls.paintCursor].endLine < walk.lineNumber) {
        ++urls.paintCursor;
    }
}

void CRowPainter::BeforeCharacter(const CRowWalk& walk, int index, float x)
{
    if (urlsActive_) {
        TrackUrl(walk, index, x);
    }
    context_.currentX = x + 1.0f - context_.scrollPixels + context_.lineNumberWidth;
    if (state_.active) {
        context_.selected = part_.IsInSelection(index, walk.lineNumber, x, part_.view->firstRow + walk.k) != 0;
    }
}

void CRowPainter::TrackUrl(const CRowWalk& walk, int index, float x)
{
    CUrlSpans& urls = *state_.urls;
    const int count = static_cast<int>(urls.spans.size());
    int& cursor = urls.paintCursor;
    if (cursor < count && urls.spans[cursor].startLine == walk.lineNumber && urls.spans[cursor].endIndex < index) {
        ++cursor;
    }
    if (cursor < count && static_cast<size_t>(cursor) < urls.underlines.size()) {
        const CUrlSpans::Span& span = urls.spans[cursor];
        if (span.startLine == walk.lineNumber && span.startIndex <= index && index <= span.endIndex) {
            CUrlSpans::Underline& underline = urls.underlines[cursor];
            if (underline.x1 == -1) {
                underline.x1 = static_cast<int32_t>(x);
            }
            underline.x2 = static_cast<int32_t>(x);
            if (underline.row1 == -1) {
                underline.row1 = walk.k;
            }
            underline.row2 = walk.k;
        }
    }
    context_.inUrl = false;
    for (int n = cursor; n < count && urls.spans[n].startLine <= walk.lineNumber; ++n) {
        const CUrlSpans::Span& span = urls.spans[n];
        if (span.startLine == walk.lineNumber && span.startIndex <= index && index <= span.endIndex) {
            context_.inUrl = true;
            break;
        }
    }
}

void CRowPainter::MatchKeyword(const wchar_t* text, int index)
{
    if (highlight_ && !context_.inUrl && !IsLineCommentKind(scan_.kind)) {
        highlight_->MatchKeyword(text, index, scan_);
    }
}

void CRowPainter::MatchClose(const wchar_t* text, int lastUnit)
{
    if (highlight_ && !IsLineCommentKind(scan_.kind)) {
        highlight_->MatchClose(text, lastUnit, scan_);
    }
}

void CRowPainter::DrawBackgrounds(Surface& surface, int memoryCode)
{
    const CView& view = *part_.view;
    const CEditDoc& doc = *view.doc;
    const CDocFormat& format = doc.format;
    CUrlSpans* urls = context_.urlHighlight ? state_.urls : nullptr;
    if (urls) {
        urls->Reset();
    }
    CSearchHits collected;
    const CSearchHits* hits = nullptr;
    if (state_.search && format.searchHighlight) {
        part_.CollectSearchHits(*state_.search, collected, memoryCode);
        hits = &collected;
    }
    const size_t hitCount = hits ? std::min(hits->starts.size(), hits->ends.size()) : 0;
    size_t hit = 0;
    bool hitOpen = false;
    bool selectionOpen = false;
    float hitStartX = 0.0f;
    float selectionStartX = 0.0f;
    int selected = 0;
    const bool boxMode = doc.selection.boxMode != 0;
    const auto atOrAfter = [](int line, int index, const CSearchHits::Pos& pos) {
        return line > pos.line || (line == pos.line && index >= pos.index);
    };
    for (CRowWalk walk(doc, view); !walk.Done(); walk.Next()) {
        const float row = static_cast<float>(walk.k);
        const int rowStart = walk.RowStart();
        if (urls && (walk.k == 0 || rowStart == 0)) {
            urls->FindInLine(walk.line->text, walk.lineNumber);
        }
        const wchar_t* text = walk.line->text.c_str();
        const int length = static_cast<int>(walk.line->text.Length());
        const int rowEnd = surface.BeginBackgroundRow(walk);
        const int globalRow = view.firstRow + walk.k;
        float x = 0.0f;
        for (int i = rowStart; i < rowEnd && i <= length;) {
            if (hitCount) {
                if (hitOpen && atOrAfter(walk.lineNumber, i, hits->ends[hit])) {
                    if (!selectionOpen) {
                        surface.FillSpan(row, hitStartX, x, false);
                    }
                    hitStartX = 0.0f;
                    hitOpen = false;
                    ++hit;
                }
                if (!hitOpen && hit < hitCount && atOrAfter(walk.lineNumber, i, hits->starts[hit])) {
                    hitOpen = true;
                    if (!selectionOpen) {
                        hitStartX = x;
                    }
                }
            }
            selected = part_.IsInSelection(i, walk.lineNumber, x, globalRow);
            if (selected && !selectionOpen) {
                if (hitOpen) {
                    surface.FillSpan(row, hitStartX, x, false);
                }
                selectionOpen = true;
                selectionStartX = x;
            } else if (!selected && selectionOpen) {
                surface.FillSpan(row, selectionStartX, x, true);
                selectionOpen = false;
                if (hitOpen) {
                    hitStartX = x;
                }
            }
            if (boxMode && !selected) {
                surface.MarkBoxEdge(walk, i, x);
            }
            if (IsRowEnd(text[i])) {
                // A selected or matched line break shows one cell.
                if (selected) {
                    surface.FillSpan(row, selectionStartX, x + cw_, true);
                } else if (hitOpen) {
                    surface.FillSpan(row, hitStartX, x + cw_, false);
                }
                break;
            }
            int units = 1;
            x = surface.NextX(walk, i, x, &units);
            i += std::max(units, 1);
        }
        surface.EndBackgroundRow(walk);
        if (selected) {
            surface.FillSpan(row, selectionStartX, x, true);
        } else if (hitOpen) {
            surface.FillSpan(row, hitStartX, x, false);
        }
        selectionStartX = 0.0f;
        hitStartX = 0.0f;
    }
}
