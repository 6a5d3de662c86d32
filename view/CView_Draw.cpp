#include "view/CView_Draw.h"

#include <algorithm>
#include <new>

#include "core/CEditDoc.h"
#include "core/CSearchEngine.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "view/CBraceMatch.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CSearchHits.h"
#include "view/CView.h"
#include "view/CViewHost.h"
#include "view/PaneMetrics.h"

CView_Draw::CView_Draw(HINSTANCE instance, HWND editWindow, DWORD style, int x, int y, int width, int height,
                       const wchar_t* failure, const wchar_t* caption)
    : boxCaption_(caption ? caption : L"")
{
    hInstance = instance;
    hParent = editWindow;
    hWnd = ::CreateWindowExW(0, L"EDITVIEW", nullptr, style, x, y, width, height, hParent, nullptr, hInstance, this);
    if (!hWnd) {
        CSystemCalls::Get().MessageBoxW(hParent, failure, boxCaption_, MB_OK);
    }
}

CView_Draw::~CView_Draw() = default;

LRESULT CView_Draw::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate(window, message, wParam, lParam);
        return 0;
    case WM_DESTROY:
        OnDestroy(window, message, wParam, lParam);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CView_Draw::OnCreate(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

LRESULT CView_Draw::OnDestroy(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

CView_Draw::CPaintArea::~CPaintArea()
{
    if (region_) {
        ::DeleteObject(region_);
    }
}

void CView_Draw::CPaintArea::TakeUpdateRegion(HWND window)
{
    if (!region_) {
        region_ = ::CreateRectRgn(0, 0, 0, 0);
    }
    if (region_ && ::GetUpdateRgn(window, region_, FALSE) == ERROR) {
        DropRegion();
    }
}

void CView_Draw::CPaintArea::DropRegion()
{
    if (region_) {
        ::DeleteObject(region_);
        region_ = nullptr;
    }
}

bool CView_Draw::CPaintArea::Touches(int top, int bottom) const
{
    if (top >= bounds_.bottom || bottom <= bounds_.top) {
        return false;
    }
    const RECT band = {bounds_.left, top, bounds_.right, bottom};
    return !region_ || ::RectInRegion(region_, &band);
}

bool CView_Draw::CPaintArea::Touches(const RECT& rect) const
{
    RECT common = {};
    return ::IntersectRect(&common, &rect, &bounds_) && (!region_ || ::RectInRegion(region_, &rect));
}

bool CView_Draw::RowInArea(int k) const
{
    if (!view || !view->doc) {
        return true;
    }
    const CDocFormat& format = view->doc->format;
    const int rowHeight = RowHeight(format);
    const int top = rowHeight * k + format.rulerHeight + format.rulerGap;
    // A row's marks reach a pixel above it and its backgrounds a pixel below.
    return area_.Touches(top - 2, top + rowHeight + 2);
}

void CView_Draw::ResetResources()
{
    ReleaseResources();
    CreateResources();
}

CPaneState CView_Draw::PaneStateOf(CEditView* pane)
{
    CPaneState state;
    if (!pane) {
        return state;
    }
    state.active = pane->owner && pane->owner->ActivePane() == pane;
    state.urls = &pane->urls;
    const CView* context = pane->view ? pane->view.get() : (pane->draw ? pane->draw->view : nullptr);
    if (context && context->caret) {
        state.caretScreenRow = context->caret->screenRow;
        state.caretScreenColumn = context->caret->screenColumn;
        state.caretX = context->caret->x;
    }
    // While the edit window marks the search request, the frame's dialog sets its matcher up
    // once for this paint.
    CSearchPane* searched = pane->GetSearchPane();
    if (pane->owner && searched) {
        state.search = pane->owner->PaintSearch(searched);
    }
    const CBraceMatch* records[2] = {pane->braces.get(), pane->parens.get()};
    for (int k = 0; k < 2; ++k) {
        if (records[k]) {
            state.brackets[2 * k] = CPaneState::Mark{records[k]->openPos.index, records[k]->openPos.line};
            state.brackets[2 * k + 1] = CPaneState::Mark{records[k]->closePos.index, records[k]->closePos.line};
        }
    }
    return state;
}

void CView_Draw::CollectSearchHits(CSearchEngine& engine, CSearchHits& hits, int memoryCode)
{
    hits.starts.clear();
    hits.ends.clear();
    if (!view || !view->doc || !view->firstLine) {
        return;
    }
    const CEditDoc& doc = *view->doc;
    int lastLine = view->firstLineNumber;
    for (CRowWalk walk(doc, *view); !walk.Done(); walk.Next()) {
        lastLine = walk.lineNumber;
    }
    const CDocLine* line = view->firstLine;
    int number = view->firstLineNumber;
    CSearchPos pos{line->GetRowStart(view->firstRowInLine), number};
    while (line && line != doc.lines.tail && number <= lastLine) {
        CSearchPos start = pos;
        CSearchPos end = pos;
        if (engine.FindInLine(line, start, end) != 1) {
            if (!engine.regex) {
                // The literal finder searched every visible line from the position on.
                return;
            }
            line = line->next;
            ++number;
            pos = CSearchPos{0, number};
            continue;
        }
        try {
            hits.starts.push_back(CSearchHits::Pos{start.column, start.line});
            hits.ends.push_back(CSearchHits::Pos{end.column, end.line});
        } catch (const std::bad_alloc&) {
            FatalMemoryError(nullptr, memoryCode);
        }
        if (end.line < pos.line || (end.line == pos.line && end.column <= pos.column)) {
            // A match that does not move the search on would be found again forever.
            return;
        }
        // A match that takes in the line end ends on a later line: the search goes on there.
        while (number < end.line && line && line != doc.lines.tail) {
            line = line->next;
            ++number;
        }
        pos = end;
    }
}

const CDocLine* CView_Draw::LastLine() const
{
    const CEditDoc* doc = view ? view->doc : nullptr;
    if (!doc || !doc->lines.tail) {
        return nullptr;
    }
    return doc->lines.tail->prev ? doc->lines.tail->prev : doc->lines.tail;
}

bool CView_Draw::OrderSelection()
{
    CSelection& selection = view->doc->selection;
    const CTextPos& a = selection.start;
    const CTextPos& b = selection.end;
    const bool startFirst = a.row < b.row || (a.row == b.row && a.x <= b.x);
    selection.first = startFirst ? a : b;
    selection.second = startFirst ? b : a;
    return !(selection.first.column == -1 && selection.second.column == -1);
}

bool CView_Draw::OrderBox()
{
    if (!OrderSelection()) {
        return false;
    }
    CSelection& selection = view->doc->selection;
    if (selection.second.x < selection.first.x) {
        std::swap(selection.first.x, selection.second.x);
    }
    return true;
}

int CView_Draw::IsInSelection(int index, int line, float x, int globalRow)
{
    if (!view || !view->doc) {
        return 0;
    }
    CSelection& selection = view->doc->selection;
    if (selection.boxMode) {
        return IsInBox(index, line, x, globalRow);
    }
    if (!OrderSelection()) {
        return 0;
    }
    const CTextPos& first = selection.first;
    const CTextPos& second = selection.second;
    int startLine = first.line;
    int startColumn = first.column;
    if (first.column == -1 && first.row != second.row) {
        startLine = first.line + 1;
        startColumn = 0;
    }
    int endLine = second.line;
    int endColumn = second.column;
    if (second.column == -1) {
        const CDocLine* last = LastLine();
        const int lastNumber = view->doc->linesTotal - 1;
        if (second.line >= lastNumber && last) {
            endColumn = static_cast<int>(last->text.Length());
        } else {
            endLine = second.line + 1;
            endColumn = 0;
        }
    }
    if (line == startLine && line == endLine) {
        return startColumn <= index && index < endColumn ? 1 : 0;
    }
    if (line == startLine && line < endLine) {
        return index >= startColumn ? 1 : 0;
    }
    if (line > startLine && line < endLine) {
        return 1;
    }
    if (line == endLine && line > startLine) {
        return index < endColumn ? 1 : 0;
    }
    return 0;
}

int CView_Draw::IsInBox(int index, int line, float x, int globalRow)
{
    if (!view || !view->doc || !OrderBox()) {
        return 0;
    }
    const CSelection& selection = view->doc->selection;
    const CTextPos& first = selection.first;
    const CTextPos& second = selection.second;
    const int topLine = std::min(first.line, second.line);
    const int bottomLine = std::max(first.line, second.line);
    const int topRow = std::min(first.row, second.row);
    const int bottomRow = std::max(first.row, second.row);
    if (line < topLine || line > bottomLine || globalRow < topRow || globalRow > bottomRow) {
        return 0;
    }
    const CDocLine* last = LastLine();
    if (last && line == view->doc->linesTotal - 1 && index >= static_cast<int>(last->text.Length())) {
        return 0;
    }
    return first.x <= x && x < second.x ? 1 : 0;
}

CPaneGeometry::CPaneGeometry(const CDocFormat& format, const CView& view, float charWidth)
    : cw(charWidth),
      rowHeight(RowHeight(format)),
      textTop(format.rulerHeight + format.rulerGap),
      marginColumns(MarginColumns(format)),
      lineNumberWidth(static_cast<float>(marginColumns) * charWidth),
      scroll(static_cast<float>(view.scrollColumn) * charWidth),
      wrapWidth(static_cast<float>(format.wrapColumns) * charWidth),
      visibleColumns(view.drawColumns),
      visibleRows(view.drawRows)
{
}

CRowWalk::CRowWalk(const CEditDoc& doc, const CView& view)
    : line(view.firstLine ? view.firstLine : doc.lines.head),
      row(view.firstLine ? view.firstRowInLine : 0),
      lineNumber(view.firstLine ? view.firstLineNumber : 0),
      sentinel_(doc.lines.tail),
      rows_(view.drawRows)
{
}

bool CRowWalk::Done() const
{
    return k >= rows_ || !line || line == sentinel_;
}

void CRowWalk::Next()
{
    ++k;
    newLine_ = false;
    if (row < line->rowCount - 1) {
        ++row;
        return;
    }
    line = line->next;
    row = 0;
    ++lineNumber;
    newLine_ = true;
}

int CRowWalk::RowStart() const
{
    return line->GetRowStart(row);
}

int CRowWalk::RowEnd() const
{
    return line->GetRowStart(row + 1);
}

bool CRowWalk::LastRowOfLine() const
{
    return row >= line->rowCount - 1;
}
