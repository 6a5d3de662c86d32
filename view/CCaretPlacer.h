#pragma once

#include "core/UpdateFlags.h"

class CCommand;
class CDocLine;

// What the editing operations ask of the pane's moving part: placing the caret after an
// edit and measuring where a pixel x falls in a row. The moving part implements it; the
// text part sees nothing else of it, so its operations run on a document with any placer.
class CCaretPlacer {
public:
    virtual ~CCaretPlacer() = default;

    // The caret to (index, line), at the row of that line that holds the index.
    virtual void SetCaretLine(int index, int line) = 0;
    // The caret to (index, line), walking the given line slot from its present line.
    virtual void SetCaretLineFrom(CDocLine** current, int index, int line) = 0;
    // SetCaretLineFrom, then the row and column that hold the index.
    virtual void SetCaretPos(CDocLine** current, int index, int line) = 0;
    // Recomputes row, column and x from the index.
    virtual void UpdateCaretX() = 0;
    // Scrolls until the caret stands inside the view; id is the command that moved it.
    virtual void EnsureCaretVisible(int id, UpdateFlags* flags) = 0;
    // The end of an insertion, the start of a deletion.
    virtual void SetCaretToCommand(const CCommand& command) = 0;
    // The first character boundary at or after x in a row of the line, or -1.
    virtual void IndexFromX(CDocLine* line, float x, int row, int* index) = 0;
    // The indexes (less base) where the stretch x1..x2 of a row of the line starts and ends.
    virtual void IndexRangeFromX(CDocLine* line, float x1, float x2, int base, int row, int* first, int* last) = 0;
};
