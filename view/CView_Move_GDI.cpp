#include "view/CView_Move_GDI.h"

#include <algorithm>
#include <cmath>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CharClass.h"
#include "view/CCaret.h"
#include "view/CView.h"
#include "view/MoveGrid.h"
#include "view/PaneMetrics.h"

CView_Move_GDI::CView_Move_GDI(HINSTANCE instance, HWND editWindow)
    : CView_Move(instance, editWindow, L"エディットビュー（Move_GDI）を作成出来ませんでした")
{
}

float CView_Move_GDI::Unit() const
{
    return static_cast<float>(Doc().format.cellWidth);
}

int CView_Move_GDI::TabSize() const
{
    return std::max(1, Doc().format.tabWidth);
}

int CView_Move_GDI::PrevCharStep()
{
    return Current()->GetPrevCharLen(Caret().index);
}

int CView_Move_GDI::NextCharStep()
{
    return Current()->GetCharLen(Caret().index);
}

int CView_Move_GDI::RowEndPosition(int r)
{
    const CDocLine* line = Current();
    if (r >= line->rowCount - 1) {
        return line->VisibleLength();
    }
    // Before the row's last whole character: never between the halves of a surrogate pair
    // nor between a character and its selector.
    const int start = line->GetRowStart(r);
    const int next = line->GetRowStart(r + 1);
    return std::max(start, next - std::max(1, line->GetPrevCharLen(next)));
}

void CView_Move_GDI::EnterVirtualFromLineEnd()
{
    const CCaret& caret = Caret();
    PlaceVirtual(caret.column + 1, caret.x + Unit());
}

void CView_Move_GDI::EnterVirtualFromRowEnd()
{
    const CCaret& caret = Caret();
    const int width = view->IsWideCharAtCaret() ? 2 : 1;
    PlaceVirtual(caret.column + width, caret.x + static_cast<float>(width) * Unit());
}

bool CView_Move_GDI::BeyondRowText(int r)
{
    return Caret().x >= Current()->GetRowWidth(r + 1) + 1.0f;
}

float CView_Move_GDI::IndentStepLeft(float x)
{
    return std::trunc(x) - static_cast<float>(TabSize()) * Unit();
}

float CView_Move_GDI::IndentStepRight(float x)
{
    return std::trunc(x) + static_cast<float>(TabSize()) * Unit();
}

int CView_Move_GDI::ColumnFromPoint(int x)
{
    const int cell = std::max(1, Doc().format.cellWidth);
    return view->scrollColumn + (x + 2) / cell - MarginColumns(Doc().format);
}

bool CView_Move_GDI::PointBeyondRow()
{
    const CCaret& caret = Caret();
    return Current()->GetRowColumns(caret.rowInLine + 1) < caret.column;
}

void CView_Move_GDI::MeasureCaretX()
{
    CCaret& caret = Caret();
    const CDocLine* line = Current();
    const int start = line->GetRowStart(caret.rowInLine);
    int reached = start;
    const int column = GridColumnsTo(*line, start, caret.index, TabSize(), &reached);
    caret.index = reached;
    caret.rowOffset = reached - start;
    caret.column = ClampColumn(column);
    caret.screenColumn = ClampScreenColumn(column - view->scrollColumn);
    caret.x = ClampX(static_cast<float>(column) * Unit());
}

void CView_Move_GDI::UpdateCaretIndex()
{
    CCaret& caret = Caret();
    const CDocLine* line = Current();
    const int target = caret.column + caret.columnDeficit;
    const int start = line->GetRowStart(caret.rowInLine);
    // The caret can pass every character of the line's last row, but not the last whole
    // character of a wrapped row: after it lies the next row.
    int column = 0;
    const int index = GridIndexForColumn(*line, start, RowEndPosition(caret.rowInLine), target, TabSize(), &column);
    caret.columnDeficit = target - column;
    caret.pixelDeficit = static_cast<float>(caret.columnDeficit);
    caret.index = index;
    caret.rowOffset = index - start;
    caret.column = ClampColumn(column);
    caret.screenColumn = ClampScreenColumn(column - view->scrollColumn);
    caret.x = ClampX(static_cast<float>(column) * Unit());
}

void CView_Move_GDI::IndexFromX(CDocLine* line, float x, int row, int* index)
{
    *index = -1;
    const float unit = Unit();
    const int next = line->GetRowStart(row + 1);
    const int length = static_cast<int>(line->text.Length());
    float w = 0.0f;
    int i = line->GetRowStart(row);
    while (i <= next) {
        if (w >= x) {
            *index = i;
            return;
        }
        if (i >= length) {
            return;
        }
        w += unit * static_cast<float>(line->GetCharWidth(i, TabSize(), static_cast<int>(w / unit)));
        i += std::max(1, line->GetCharLen(i));
    }
}

void CView_Move_GDI::IndexRangeFromX(CDocLine* line, float x1, float x2, int base, int row, int* first, int* last)
{
    *first = -1;
    *last = -1;
    const float unit = Unit();
    const int next = line->GetRowStart(row + 1);
    const int length = static_cast<int>(line->text.Length());
    const float rowWidth = line->GetRowWidth(row + 1);
    int i = line->GetRowStart(row);
    if (i > next) {
        return;
    }
    float w = 0.0f;
    for (;;) {
        if (*first == -1 && w >= x1) {
            *first = i - base;
        }
        if (*first != -1 && (w >= x2 || w >= rowWidth)) {
            break;
        }
        if (i >= length) {
            if (*first == -1) {
                return;
            }
            break;
        }
        w += unit * static_cast<float>(line->GetCharWidth(i, TabSize(), static_cast<int>(w / unit)));
        i += std::max(1, line->GetCharLen(i));
        if (i > next) {
            return;
        }
    }
    *last = i - base;
}
