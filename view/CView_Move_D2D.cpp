#include "view/CView_Move_D2D.h"

#include <algorithm>
#include <cmath>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CTextMeasure.h"
#include "core/CommandIds.h"
#include "view/CCaret.h"
#include "view/CView.h"
#include "view/MoveGrid.h"
#include "view/PaneMetrics.h"

CView_Move_D2D::CView_Move_D2D(HINSTANCE instance, HWND editWindow)
    : CView_Move(instance, editWindow, L"エディットビュー（Move_D2D）を作成出来ませんでした")
{
}

CTextMeasure* CView_Move_D2D::Measure() const
{
    return measureOverride_ ? measureOverride_ : Doc().TextMeasure();
}

float CView_Move_D2D::Unit() const
{
    const float width = Doc().format.charWidth;
    return width > 0.0f ? width : 1.0f;
}

float CView_Move_D2D::HalfRowHeight() const
{
    const CDocFormat& format = Doc().format;
    return static_cast<float>(format.fontHeight + format.lineSpacing) * 0.5f;
}

CTextMeasure* CView_Move_D2D::LayoutRows(const CDocLine& line, int firstRow, int endRow, int* start) const
{
    CTextMeasure* measure = Measure();
    if (!measure) {
        return nullptr;
    }
    *start = line.GetRowStart(firstRow);
    // The last row's end lies one unit past the text: its end of line, or the terminating
    // NUL of the last line, which the string always holds.
    const int end = std::min(line.GetRowStart(endRow), static_cast<int>(line.text.Length()) + 1);
    if (end <= *start) {
        return nullptr;
    }
    // A little wider than the row, so the unit after a full row stays on the layout's line.
    const float maxWidth = static_cast<float>(WrapColumns() + 2) * Unit();
    if (!measure->Layout(line.text.c_str() + *start, static_cast<uint32_t>(end - *start), maxWidth)) {
        return nullptr;
    }
    return measure;
}

int CView_Move_D2D::GetClusterLen(int id, int* length)
{
    if (id != kCmdLeft && id != kCmdRight) {
        return 0;
    }
    const CCaret& caret = Caret();
    const CDocLine& line = *Current();
    const int r = caret.rowInLine;
    const int firstRow = r > 0 ? r - 1 : r;
    const int endRow = r < line.rowCount - 1 ? r + 2 : r + 1;
    int start = 0;
    CTextMeasure* measure = LayoutRows(line, firstRow, endRow, &start);
    if (!measure) {
        return 0;
    }
    // A cluster of no length is a measurement that cannot be trusted: the character rules
    // answer instead.
    ClusterHit hit;
    if (id == kCmdLeft) {
        if (caret.index - start < 1 ||
            !measure->HitTestTextPosition(static_cast<uint32_t>(caret.index - start - 1), false, nullptr, &hit) ||
            hit.length == 0) {
            return 0;
        }
        // From the start of the cluster that holds the unit before the caret to the caret.
        *length = std::max(1, caret.index - (start + static_cast<int>(hit.position)));
        return 1;
    }
    if (!measure->HitTestTextPosition(static_cast<uint32_t>(caret.index - start), false, nullptr, &hit) ||
        hit.length == 0) {
        return 0;
    }
    const int end = start + static_cast<int>(hit.position + hit.length);
    *length = std::max(1, end - caret.index);
    return 1;
}

int CView_Move_D2D::PrevCharStep()
{
    int length = 0;
    return GetClusterLen(kCmdLeft, &length) ? length : Current()->GetPrevCharLen(Caret().index);
}

int CView_Move_D2D::NextCharStep()
{
    int length = 0;
    return GetClusterLen(kCmdRight, &length) ? length : Current()->GetCharLen(Caret().index);
}

int CView_Move_D2D::RowEndPosition(int r)
{
    const CDocLine* line = Current();
    if (r >= line->rowCount - 1) {
        return line->VisibleLength();
    }
    const int start = line->GetRowStart(r);
    const int next = line->GetRowStart(r + 1);
    CTextMeasure* measure = Measure();
    const int cluster = measure ? line->GetPrevClusterLenDWrite(next, *measure) : line->GetPrevCharLen(next);
    return std::max(start, next - std::max(1, cluster));
}

void CView_Move_D2D::EnterVirtualPastX(float x)
{
    // From a width on a whole or half column the next grid column, else one further.
    const float unit = Unit();
    const float f = x / unit;
    const float twice = 2.0f * f;
    const int k = twice == std::trunc(twice) ? 1 : 2;
    const int column = static_cast<int>(f) + k;
    PlaceVirtual(column, static_cast<float>(column) * unit);
}

void CView_Move_D2D::EnterVirtualFromLineEnd()
{
    EnterVirtualPastX(Caret().x);
}

void CView_Move_D2D::EnterVirtualFromRowEnd()
{
    // On a wrapped row the caret stands before the row's last character and goes past it:
    // the row's end, not the caret's x, is where virtual space begins.
    const CCaret& caret = Caret();
    EnterVirtualPastX(OnLastRowOfLine() ? caret.x : Doc().RowWidth(Current(), caret.rowInLine + 1));
}

bool CView_Move_D2D::BeyondRowText(int r)
{
    return Caret().x >= Doc().RowWidth(Current(), r + 1) + Unit();
}

float CView_Move_D2D::IndentStepLeft(float x)
{
    const float tab = static_cast<float>(std::max(1, Doc().format.tabWidth)) * Unit();
    return (std::trunc(x / tab) - 1.0f) * tab;
}

float CView_Move_D2D::IndentStepRight(float x)
{
    const float tab = static_cast<float>(std::max(1, Doc().format.tabWidth)) * Unit();
    return (std::trunc(x / tab) + 1.0f) * tab;
}

int CView_Move_D2D::ColumnFromPoint(int x)
{
    const float columns = (static_cast<float>(x) + 2.0f) / Unit() - static_cast<float>(MarginColumns(Doc().format));
    return static_cast<int>(columns) + view->scrollColumn;
}

bool CView_Move_D2D::PointBeyondRow()
{
    const CCaret& caret = Caret();
    return Doc().RowWidth(Current(), caret.rowInLine + 1) < caret.x;
}

void CView_Move_D2D::SetCaretFromPoint(int x, int y)
{
    CView_Move::SetCaretFromPoint(x, y);
    CCaret& caret = Caret();
    if (caret.index == -1) {
        const float unit = Unit();
        const float limit = static_cast<float>(WrapColumns() - view->scrollColumn - 1 + BoxFlag()) * unit;
        caret.screenX = std::min(caret.x - static_cast<float>(view->scrollColumn) * unit, limit);
    }
}

void CView_Move_D2D::MeasureCaretX()
{
    CCaret& caret = Caret();
    const CDocLine& line = *Current();
    const int r = caret.rowInLine;
    const int rowStart = line.GetRowStart(r);
    int start = 0;
    float x = 0.0f;
    int pos = rowStart;
    bool measured = true;
    if (CTextMeasure* measure = LayoutRows(line, r, r + 1, &start)) {
        while (pos < caret.index) {
            ClusterHit hit;
            if (!measure->HitTestTextPosition(static_cast<uint32_t>(pos - start), false, nullptr, &hit)) {
                measured = false;
                break;
            }
            // A cluster of no length counts as the character at its start.
            const int length = hit.length > 0 ? static_cast<int>(hit.length)
                                              : std::max(1, line.GetCharLen(start + static_cast<int>(hit.position)));
            const int end = start + static_cast<int>(hit.position) + length;
            // Every pass advances; an index inside a cluster stops before that cluster.
            if (end <= pos || end > caret.index) {
                break;
            }
            x += hit.width;
            pos = end;
        }
    } else {
        measured = false;
    }
    if (!measured) {
        // What cannot be measured is counted on the grid, as the layout then counted it.
        int reached = pos;
        const int columns = GridColumnsTo(line, pos, caret.index, Doc().format.tabWidth, &reached);
        x += static_cast<float>(columns) * Unit();
        pos = reached;
    }
    caret.index = pos;
    caret.rowOffset = pos - rowStart;
    const int column = static_cast<int>(x / Unit());
    caret.column = ClampColumn(column);
    caret.screenColumn = ClampScreenColumn(column - view->scrollColumn);
    caret.x = ClampX(x);
}

void CView_Move_D2D::UpdateCaretIndex()
{
    CCaret& caret = Caret();
    const CDocLine& line = *Current();
    const int r = caret.rowInLine;
    const int rowStart = line.GetRowStart(r);
    const float unit = Unit();
    const float target = caret.x + caret.pixelDeficit;
    int start = 0;
    int position = rowStart;
    float edge = 0.0f;
    bool measured = false;
    if (CTextMeasure* measure = LayoutRows(line, r, r + 1, &start)) {
        // The caret goes before the cluster under the target, even from its right half.
        PointHit point;
        ClusterHit cluster;
        if (measure->HitTestPoint(target, HalfRowHeight(), &point) &&
            measure->HitTestTextPosition(point.cluster.position, false, &edge, &cluster)) {
            position = start + static_cast<int>(point.cluster.position);
            edge = cluster.left;
            measured = true;
        }
        // A wrapped row's caret never passes its last whole character.
        const int bound = RowEndPosition(r);
        if (position > bound) {
            position = bound;
        }
    }
    if (!measured) {
        int column = 0;
        const int targetColumn = static_cast<int>(target / unit);
        position = GridIndexForColumn(line, rowStart, RowEndPosition(r), targetColumn, Doc().format.tabWidth, &column);
        edge = static_cast<float>(column) * unit;
    }
    caret.pixelDeficit = target - edge;
    caret.columnDeficit = static_cast<int>(target - edge);
    caret.index = position;
    caret.rowOffset = position - rowStart;
    const int column = static_cast<int>(edge / unit);
    caret.column = ClampColumn(column);
    caret.screenColumn = ClampScreenColumn(column - view->scrollColumn);
    caret.x = ClampX(edge);
    const float limit = static_cast<float>(WrapColumns() - view->scrollColumn - 1 + BoxFlag()) * unit;
    caret.screenX = std::min(edge - static_cast<float>(view->scrollColumn) * unit, limit);
}

int CView_Move_D2D::BoundaryAt(CTextMeasure& measure, float x, float y, bool* inside)
{
    PointHit point;
    if (!measure.HitTestPoint(x, y, &point)) {
        *inside = false;
        return -1;
    }
    *inside = point.inside;
    const int position = static_cast<int>(point.cluster.position);
    if (point.inside && x > point.cluster.left) {
        return position + static_cast<int>(std::max<uint32_t>(1, point.cluster.length));
    }
    return position;
}

void CView_Move_D2D::IndexFromX(CDocLine* line, float x, int row, int* index)
{
    *index = -1;
    int start = 0;
    CTextMeasure* measure = LayoutRows(*line, row, row + 1, &start);
    if (!measure) {
        return;
    }
    bool inside = false;
    const int boundary = BoundaryAt(*measure, x, HalfRowHeight(), &inside);
    if (boundary >= 0) {
        *index = start + boundary;
    }
}

void CView_Move_D2D::IndexRangeFromX(CDocLine* line, float x1, float x2, int base, int row, int* first, int* last)
{
    *first = -1;
    *last = -1;
    int start = 0;
    CTextMeasure* measure = LayoutRows(*line, row, row + 1, &start);
    if (!measure) {
        return;
    }
    bool inside = false;
    const int from = BoundaryAt(*measure, x1, HalfRowHeight(), &inside);
    if (from < 0 || !inside) {
        return;
    }
    *first = start + from - base;
    const int to = BoundaryAt(*measure, x2, HalfRowHeight(), &inside);
    if (to >= 0 && inside) {
        *last = start + to - base;
    } else {
        const bool lastRow = row >= line->rowCount - 1;
        *last = line->GetRowStart(row + 1) - (lastRow ? 1 : 0) - base;
    }
}
