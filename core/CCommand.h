#pragma once

#include <cstdint>

#include "core/BasicString.h"

class CDocLine;

// What a recorded change did; the undo list keeps it with the change's range and text.
enum UndoKind : uint32_t {
    UNDO_NONE = 0,
    UNDO_INSERT = 1,           // text inserted at (x1, y1), ending at (x2, y2)
    UNDO_DELETE = 2,           // text after the caret removed
    UNDO_BACKDELETE = 3,       // text before the caret removed
    UNDO_BOXINSERT = 4,        // text inserted into one line of a box
    UNDO_BOXDELETE = 5,        // text removed from one line of a box
    UNDO_INSERTREUSE = 6,      // an insertion whose text may share the pool's last text; kept as 1
    UNDO_DELETESELECTION = 7,  // a stream selection removed; kept as 3
};

// One change of a document's text, built on the stack of the operation that makes it. It is
// applied to the line of its start only: line breaks that an insertion brings into the line
// are split off by the relayout, and lines that a deletion empties are joined by the caller.
class CCommand {
public:
    CCommand() = default;
    virtual ~CCommand();
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    virtual void Execute(CDocLine* line, UndoKind kind) = 0;
    virtual void SetRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Called by the relayout for every character of the edited line: its index in the line's
    // text, its index in the piece of the line it belongs to after the split at embedded line
    // breaks, that piece's line number and the character's length in units.
    virtual void TrackEnd(int32_t index, int32_t indexInPiece, int32_t lineNumber, int32_t length);

    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    BasicString<wchar_t> text;
    UndoKind kind = UNDO_NONE;
};
