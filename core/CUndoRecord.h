#pragma once

#include <cstdint>
#include <vector>

// The part of a line's state that the undo list gives back to lines it restores.
struct CSavedLineState {
    uint32_t changeCounter = 0;
    uint32_t savedMark = 0;
    uint32_t modified = 0;
};

// One recorded change: its kind, range and text, and the states of the lines it removed.
struct CUndoRecord {
    uint32_t kind = 0;           // UndoKind as kept: 1 to 5
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int64_t text = 0;            // index into the text pool when longer than one unit, else the unit (0: empty)
    int64_t textLength = 0;      // UTF-16 length of the text
    std::vector<CSavedLineState> savedLineStates;
    std::vector<int32_t> separateLfs;  // see CDelete::separateLfs; empty for most records
    int32_t group = 0;           // records with the same number are undone and redone together
    uint32_t endOfGroup = 0;     // 1 when the record closes its group
};
