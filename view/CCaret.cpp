#include "view/CCaret.h"

#include "core/CDocFormat.h"
#include "core/CEditDoc.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "view/PaneMetrics.h"

int CCaret::consoleWasWide = 0;
int CCaret::overwriteWasWide = 0;

namespace {

constexpr int kRendererD2D = 0;
constexpr int kRendererGdi = 1;

// The top of the caret on its screen row; the console-style insert caret lies on the row's
// bottom.
int CaretTop(const CDocFormat& format, int insertMode, int caretHeight, int screenRow)
{
    int y = RowHeight(format) * screenRow + format.rulerHeight + format.rulerGap;
    if (format.consoleCaret && insertMode) {
        y += format.fontHeight - caretHeight;
    }
    return y;
}

}  // namespace

CCaret::Place CCaret::ComputePlace(const CView& view, const CDocFormat& format, int insertMode)
{
    Place where;
    if (format.renderer != kRendererD2D && format.renderer != kRendererGdi) {
        return where;
    }
    where.place = true;
    screenRow = row - view.firstRow;
    const int margin = MarginColumns(format);
    if (format.renderer == kRendererGdi) {
        screenColumn = column - view.scrollColumn;
        if (screenColumn < 0 || screenRow < 0) {
            where.x = -format.cellWidth;
            where.y = -RowHeight(format);
        } else {
            where.x = (margin + screenColumn) * format.cellWidth + 1;
            where.y = CaretTop(format, insertMode, caretHeight, screenRow);
        }
        return where;
    }
    screenX = x - static_cast<float>(view.scrollColumn) * format.charWidth;
    const int screenXPixels = static_cast<int>(screenX);
    if (screenXPixels >= 0 && screenRow >= 0) {
        where.x = static_cast<int>(static_cast<float>(margin) * format.charWidth + static_cast<float>(screenXPixels)) +
                  1;
        where.y = CaretTop(format, insertMode, caretHeight, screenRow);
    } else {
        where.x = -static_cast<int>(format.charWidth);
        where.y = -RowHeight(format);
    }
    return where;
}

CCaret::Shape CCaret::DecideShape(const CDocFormat& format, int insertMode, bool boxMode, bool wideAtCaret, int force)
{
    caretWidth = format.cellWidth / 4;
    const int wide = wideAtCaret ? 1 : 0;
    const int blockWidth = format.cellWidth * (wide ? 2 : 1);
    Shape shape;
    if (format.consoleCaret) {
        shape.make = force || wide != consoleWasWide;
        consoleWasWide = wide;
        shape.width = blockWidth;
        shape.height = insertMode ? caretHeight : format.fontHeight;
    } else if (boxMode) {
        shape.make = true;
        shape.width = 1;
        shape.height = format.fontHeight;
    } else if (!insertMode) {
        shape.make = force || wide != overwriteWasWide;
        overwriteWasWide = wide;
        shape.width = blockWidth;
        shape.height = format.fontHeight;
    } else {
        shape.make = force != 0;
        shape.width = caretWidth;
        shape.height = format.fontHeight;
    }
    return shape;
}

void CCaret::SetPosOn(const CView& view, const CDocFormat& format, int insertMode)
{
    if (format.renderer != kRendererD2D && format.renderer != kRendererGdi) {
        return;
    }
    // SetCaretPos hides the caret at its old place and shows it at the new one itself; a
    // HideCaret and ShowCaret around it would only add two more requests to the Wine server.
    const Place where = ComputePlace(view, format, insertMode);
    ::SetCaretPos(where.x, where.y);
}

void CCaret::RecreateOn(HWND paneWindow, const CView& view, const CDocFormat& format, int insertMode, bool boxMode,
                        int force)
{
    const bool wide = view.IsWideCharAtCaret() != 0;
    const Shape shape = DecideShape(format, insertMode, boxMode, wide, force);
    if (!shape.make) {
        return;
    }
    ::DestroyCaret();
    ::CreateCaret(paneWindow, nullptr, shape.width, shape.height);
    ::ShowCaret(paneWindow);
}

void CCaret::SetPos()
{
    CEditView* pane = owner ? owner->ActivePane() : nullptr;
    if (!pane || !pane->view || !pane->view->doc) {
        return;
    }
    SetPosOn(*pane->view, pane->view->doc->format, owner->Program().InsertMode() ? 1 : 0);
}

void CCaret::Recreate(int force)
{
    CEditView* pane = owner ? owner->ActivePane() : nullptr;
    if (!pane || !pane->view || !pane->view->doc) {
        return;
    }
    const CEditDoc& doc = *pane->view->doc;
    RecreateOn(pane->hWnd, *pane->view, doc.format, owner->Program().InsertMode() ? 1 : 0, doc.selection.boxMode != 0,
               force);
}

void CCaret::MoveToStart()
{
    index = 0;
    rowInLine = 0;
    rowOffset = 0;
    line = 0;
    column = 0;
    row = 0;
    screenColumn = 0;
    screenRow = 0;
    columnDeficit = 0;
    x = 0.0f;
    screenX = 0.0f;
    pixelDeficit = 0.0f;
}
