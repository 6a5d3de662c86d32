#pragma once

#include <cstdint>

#include "core/CTextPos.h"
#include "core/UpdateFlags.h"

class CEditDoc;

// The selection record of a document, shared by every pane of its tab: the selection as
// the user made it (start and the moving end), an ordered copy (first and second), the state
// flags and the anchors of a selection made in the line-number margin. The caret code, the
// painters and the editing operations read and write it directly.
class CSelection {
public:
    explicit CSelection(CEditDoc* owner = nullptr) : document(owner) {}

    // Every position unset and the four flags 0; the document stays.
    void Reset();
    // Unsets first, second, start and end and clears the four flags (undo, redo and the
    // expansion to whole lines); the margin anchors and the last tracked position stay.
    void ClearSelection();
    // Ends the selection as the commands that finish with it do: nothing selected gives 0;
    // otherwise first, second, start and end are unset and the flags cleared, and the result
    // is UPD_REDRAW, with UPD_SELECTION and UPD_FOCUS when box mode ended and UPD_FOCUS when a
    // margin or drag selection ended. The margin anchors and the last tracked position stay.
    UpdateFlags Cancel();
    // Extends a selection made in the line-number margin to the row at (column, line, row);
    // x of -1.0 also makes the position the second anchor. Returns 1 when the position
    // differs from the last tracked one, else 0.
    int Track(int32_t column, int32_t line, float x, int32_t row);
    // Fills row and x of pos from its column and line on the column grid, and moves a column
    // inside a character to the character's end. A position exactly at a row boundary is
    // reported at the end of the earlier row.
    void RecalcPosGdi(CTextPos& pos) const;
    // The same with DirectWrite measurement (the document's text format) from the line's
    // row records; a position exactly at a row boundary belongs to the later row, at x 0.
    // Without a measurement the document is laid out on the grid, and so is the position.
    void RecalcPosDWrite(CTextPos& pos) const;
    // Makes the selection whole lines (block indent and unindent); an end at column 0 of a
    // line does not take that line in.
    void ExpandToLines();

    CEditDoc* document;
    uint32_t selecting = 0;        // 1 while a selection exists
    uint32_t boxMode = 0;          // 1 for a rectangular selection
    uint32_t marginSelection = 0;  // 1 for a selection made in the line-number margin
    uint32_t dragSelection = 0;    // 1 for a stream selection made with the mouse
    CTextPos first;                // the earlier of start and end
    CTextPos second;               // the later of start and end
    CTextPos start;                // where the selection began
    CTextPos end;                  // the moving end (usually the caret)
    CTextPos lastTracked;          // the last position given to Track
    CTextPos anchor;               // margin selection: the start of the clicked row
    CTextPos secondAnchor;         // margin selection: the start of the row after it
};
