#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/CCommand.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "tests/core/LayoutTestDoc.h"
#include "view/CCaret.h"
#include "view/CCaretPlacer.h"
#include "view/CView.h"
#include "view/CView_Text.h"

// Places the caret as the moving part does on the column grid: the row that holds the index,
// x from the columns of the row's characters before it. A caret beyond the line end (index
// -1) stands on the line's last row and keeps its x.
class GridPlacer : public CCaretPlacer {
public:
    explicit GridPlacer(CView& paneView) : view(paneView) {}

    void SetCaretLine(int index, int line) override { Place(view.currentLine, index, line); }
    void SetCaretLineFrom(CDocLine** current, int index, int line) override { Place(current, index, line); }
    void SetCaretPos(CDocLine** current, int index, int line) override { Place(current, index, line); }
    void UpdateCaretX() override { Place(view.currentLine, view.caret->index, view.caret->line); }
    void EnsureCaretVisible(int id, UpdateFlags*) override { ensured.push_back(id); }
    void SetCaretToCommand(const CCommand& command) override
    {
        const bool insertion = command.kind == UNDO_INSERT || command.kind == UNDO_BOXINSERT;
        Place(view.currentLine, insertion ? command.x2 : command.x1, insertion ? command.y2 : command.y1);
    }
    void IndexFromX(CDocLine* line, float x, int row, int* index) override
    {
        int first = -1;
        int last = -1;
        IndexRangeFromX(line, x, 1.0e9f, 0, row, &first, &last);
        *index = first;
    }
    void IndexRangeFromX(CDocLine* line, float x1, float x2, int base, int row, int* first, int* last) override
    {
        *first = -1;
        *last = -1;
        const int end = RowEnd(line, row);
        int column = 0;
        for (int i = line->GetRowStart(row); i < end;) {
            const float left = column * Cell();
            if (left >= x2) {
                break;
            }
            const int len = std::max(1, line->GetCharLen(i));
            if (left >= x1) {
                if (*first == -1) {
                    *first = i - base;
                }
                *last = i + len - base;
            }
            column += line->GetCharWidth(i, view.doc->format.tabWidth, column);
            i += len;
        }
    }

    CView& view;
    std::vector<int> ensured;

private:
    float Cell() const
    {
        const CDocFormat& format = view.doc->format;
        return format.renderer == 0 ? format.charWidth : static_cast<float>(format.cellWidth);
    }

    static int RowEnd(const CDocLine* line, int row)
    {
        return row + 1 >= line->rowCount ? line->VisibleLength() : line->GetRowStart(row + 1);
    }

    void Place(CDocLine** slot, int index, int lineNumber)
    {
        CDocLine* line = view.doc->lines.head;
        int row = 0;
        for (int y = 0; y < lineNumber && line->next && line->next->next; ++y) {
            row += line->rowCount;
            line = line->next;
        }
        *slot = line;
        if (slot != view.currentLine) {
            *view.currentLine = line;
        }
        CCaret& caret = *view.caret;
        caret.index = index;
        caret.line = lineNumber;
        if (index < 0) {
            caret.rowInLine = line->rowCount - 1;
            caret.row = row + caret.rowInLine;
            return;
        }
        int r = 0;
        while (r + 1 < line->rowCount && line->GetRowStart(r + 1) <= index) {
            ++r;
        }
        int column = 0;
        for (int i = line->GetRowStart(r); i < index;) {
            column += line->GetCharWidth(i, view.doc->format.tabWidth, column);
            i += std::max(1, line->GetCharLen(i));
        }
        caret.rowInLine = r;
        caret.row = row + r;
        caret.column = column;
        caret.x = column * Cell();
    }
};

// A pane's text part over a document on the column grid, with the caret record, the pane
// context and the edit window stand-in that undo and redo use.
struct TextTestPane {
    explicit TextTestPane(const std::wstring& text, int wrapColumns = 80) : t(wrapColumns)
    {
        t.Load(text);
        view.doc = t.doc.get();
        view.caret = &caret;
        view.currentLine = &t.window.current;
        view.firstLine = t.doc->lines.head;
        t.window.current = t.doc->lines.head;
        part.view = &view;
        part.move = &placer;
        part.window = &t.window;
        placer.SetCaretLine(0, 0);
    }
    ~TextTestPane() { view.currentLine = nullptr; }

    void CaretAt(int index, int line) { placer.SetCaretLine(index, line); }
    // A position of the selection from its column and line, on the grid.
    CTextPos Pos(int column, int line) const
    {
        CTextPos pos{column, line, 0.0f, 0};
        t.doc->selection.RecalcPosGdi(pos);
        return pos;
    }
    // A position in virtual space at the given column of the line's last row.
    CTextPos VirtualPos(int column, int line) const
    {
        CTextPos pos = Pos(0, line);
        const CDocLine* docLine = t.Line(line);
        pos.row += docLine->rowCount - 1;
        pos.column = -1;
        pos.x = static_cast<float>(column * t.doc->format.cellWidth);
        return pos;
    }
    void Select(const CTextPos& start, const CTextPos& end, bool box = false)
    {
        CSelection& s = t.doc->selection;
        s.selecting = 1;
        s.boxMode = box ? 1 : 0;
        s.start = start;
        s.end = end;
    }
    int Groups() const
    {
        const auto& records = t.doc->undoList.records;
        return records.empty() ? 0 : records.back().group + 1;
    }

    LayoutTestDoc t;
    CCaret caret{nullptr, 8};
    CView view;
    GridPlacer placer{view};
    CView_Text_GDI part{nullptr, nullptr};
};
