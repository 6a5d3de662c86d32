#include "core/CSelection.h"

#include <algorithm>
#include <cstdio>

#include "core/CDocFormat.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CSystemCalls.h"
#include "core/CTextMeasure.h"

namespace {

constexpr int32_t kEndOfLastLine = 0x7FFFFFFF;

// The line `number` (the last line when the document is shorter) and the global display
// row at which it starts.
CDocLine* FindLine(const CEditDoc& doc, int32_t number, int32_t& firstRow)
{
    CDocLine* line = doc.lines.head;
    firstRow = 0;
    for (int32_t y = 0; y < number && line->next && line->next->next; ++y) {
        firstRow += line->rowCount;
        line = line->next;
    }
    return line;
}

CTextPos MakePos(int32_t column, int32_t line, float x, int32_t row)
{
    CTextPos pos;
    pos.column = column;
    pos.line = line;
    pos.x = x;
    pos.row = row;
    return pos;
}

// Start and end ordered by row, then by x.
bool ComesFirst(const CTextPos& a, const CTextPos& b)
{
    return a.row < b.row || (a.row == b.row && a.x <= b.x);
}

}  // namespace

void CSelection::Reset()
{
    ClearSelection();
    lastTracked = CTextPos::Unset();
    anchor = CTextPos::Unset();
    secondAnchor = CTextPos::Unset();
}

void CSelection::ClearSelection()
{
    selecting = 0;
    boxMode = 0;
    marginSelection = 0;
    dragSelection = 0;
    first = CTextPos::Unset();
    second = CTextPos::Unset();
    start = CTextPos::Unset();
    end = CTextPos::Unset();
}

UpdateFlags CSelection::Cancel()
{
    if (!selecting) {
        return 0;
    }
    uint32_t flags = UPD_REDRAW;
    if (boxMode) {
        flags = UPD_SELECTION | UPD_FOCUS | UPD_REDRAW;
    }
    if (marginSelection || dragSelection) {
        flags |= UPD_FOCUS;
    }
    ClearSelection();
    return MakeUpdateFlags(flags, 0);
}

int CSelection::Track(int32_t column, int32_t line, float x, int32_t row)
{
    if (!selecting) {
        selecting = 1;
        marginSelection = 1;
        anchor = MakePos(column, line, 0.0f, row);
        return 1;
    }
    if (x == -1.0f) {
        secondAnchor = MakePos(column, line, 0.0f, row);
    }
    const bool moved = column != lastTracked.column || line != lastTracked.line || row != lastTracked.row;
    lastTracked = MakePos(column, line, 0.0f, row);
    if (row > anchor.row) {
        start = MakePos(anchor.column, anchor.line, 0.0f, anchor.row);
        end = MakePos(column, line, 0.0f, row);
    } else if (row == document->rowsTotal - 1) {
        start = MakePos(anchor.column, anchor.line, 0.0f, anchor.row);
        end = MakePos(secondAnchor.column, secondAnchor.line, 0.0f, secondAnchor.row);
    } else {
        start = MakePos(secondAnchor.column, secondAnchor.line, 0.0f, secondAnchor.row);
        end = MakePos(column, line, 0.0f, row);
    }
    return moved ? 1 : 0;
}

// The row is found in the line's row records, so the position agrees with the layout that
// made them (kinsoku breaks and a TAB that carried a row past the wrap width included).
void CSelection::RecalcPosGdi(CTextPos& pos) const
{
    const CDocFormat& format = document->format;
    int32_t firstRow = 0;
    const CDocLine* line = FindLine(*document, pos.line, firstRow);
    pos.row = firstRow;
    const int32_t limit = std::min(pos.column, line->VisibleLength());
    if (limit < 1) {
        pos.column = 0;
        pos.x = 0.0f;
        return;
    }
    int32_t rowInLine = 0;
    for (int32_t r = 1; r < line->rowCount && r < static_cast<int32_t>(line->rows.size()); ++r) {
        if (line->rows[static_cast<size_t>(r)].start >= limit) {
            break;
        }
        rowInLine = r;
    }
    const int32_t tabSize = std::max(format.tabWidth, 1);
    int32_t index = rowInLine == 0 ? 0 : line->rows[static_cast<size_t>(rowInLine)].start;
    int32_t columns = 0;
    while (index < limit && line->text[static_cast<size_t>(index)] != L'\0') {
        columns += line->GetCharWidth(index, tabSize, columns);
        index += std::max(line->GetCharLen(index), 1);
    }
    pos.row += rowInLine;
    pos.column = index;
    pos.x = static_cast<float>(format.cellWidth * columns);
}

void CSelection::RecalcPosDWrite(CTextPos& pos) const
{
    CTextMeasure* measure = document->TextMeasure();
    if (!measure) {
        RecalcPosGdi(pos);
        return;
    }
    const CDocFormat& format = document->format;
    int32_t firstRow = 0;
    const CDocLine* line = FindLine(*document, pos.line, firstRow);
    pos.row = firstRow;
    const int32_t column = std::max(std::min(pos.column, line->VisibleLength()), 0);
    const int32_t records = std::min(line->rowCount + 1, static_cast<int32_t>(line->rows.size()));
    int32_t r = 1;
    while (r < records && column >= line->rows[static_cast<size_t>(r)].start) {
        ++r;
    }
    if (r >= records) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"ＰＧエラー：選択位置の求め直しでエラーです=4241",
                                        L"タルベルエディタ", MB_OK);
        return;
    }
    const int32_t rowStart = line->rows[static_cast<size_t>(r - 1)].start;
    const int32_t rowEnd = line->rows[static_cast<size_t>(r)].start;
    const uint32_t rowLength = static_cast<uint32_t>(rowEnd - rowStart);
    float x = 0.0f;
    int32_t index = rowStart;
    if (index < column && measure->Layout(line->text.PointerAt(static_cast<size_t>(rowStart)), rowLength,
                                          static_cast<float>(format.wrapColumns) * format.charWidth)) {
        while (index < column) {
            ClusterHit hit;
            if (!measure->HitTestTextPosition(static_cast<uint32_t>(index - rowStart), false, nullptr, &hit)) {
                break;
            }
            x += hit.width;
            index += std::max<int32_t>(static_cast<int32_t>(hit.length), 1);
        }
    }
    pos.row += r - 1;
    pos.x = x;
    pos.column = index;
}

void CSelection::ExpandToLines()
{
    if (ComesFirst(start, end)) {
        first = start;
        second = end;
    } else {
        first = end;
        second = start;
    }
    const int32_t lastLine = document->linesTotal - 1;
    int32_t startLine = first.line;
    if (first.column == -1 && first.line != second.line) {
        ++startLine;
    }
    int32_t endLine = second.line;
    int32_t endColumn = second.column;
    if (second.column == -1) {
        if (second.line >= lastLine) {
            int32_t unused = 0;
            endColumn = FindLine(*document, second.line, unused)->VisibleLength();
        } else {
            endColumn = 0;
            endLine = second.line + 1;
        }
    }
    if (endColumn > 0) {
        if (endLine >= lastLine) {
            endColumn = kEndOfLastLine;
        } else {
            endColumn = 0;
            ++endLine;
        }
    }
    if (selecting) {
        ClearSelection();
    }
    selecting = 1;
    start = MakePos(0, startLine, 0.0f, 0);
    end = MakePos(endColumn, endLine, 0.0f, 0);
    const int renderer = document->format.renderer;
    if (renderer == 0) {
        RecalcPosDWrite(start);
        RecalcPosDWrite(end);
    } else if (renderer == 1) {
        RecalcPosGdi(start);
        RecalcPosGdi(end);
    }
}
