#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// The part of a line's state that the undo list gives back to lines it restores.
struct CSavedLineState {
    uint32_t changeCounter = 0;
    uint32_t savedMark = 0;
    uint32_t modified = 0;
};

// One change within a line that a record of line edits keeps: at index x of line y the old
// units became the new ones, the pair numbered pair in the undo list's text pool (old units
// first). A replace-all keeps an edit for every line it changes, many sharing one pair.
struct CUndoLineEdit {
    uint32_t pair;
    int32_t y;
    int32_t x;
};

// The kind of a record of line edits: changes within lines, none bringing or taking a line
// break (a replace-all keeps one such record for all the lines it changes in a row).
constexpr uint32_t kUndoLineEdits = 6;

// What few records hold beyond their range and text.
struct CUndoRecordDetail {
    std::vector<CSavedLineState> savedLineStates;
    std::vector<int32_t> separateLfs;  // see CDelete::separateLfs
    // In the order they were made. A deque grows without copying what it holds: a replace-all
    // adds one edit for each line it changes, millions in a large file.
    std::deque<CUndoLineEdit> lineEdits;
};

// One recorded change: its kind, range and text, and the states of the lines it removed.
// A document keeps one per edit, so the rarely needed parts lie behind a pointer.
struct CUndoRecord {
    uint32_t kind = 0;  // UndoKind as kept: 1 to 5, or kUndoLineEdits
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int64_t text = 0;        // index into the text pool when longer than one unit, else the unit (0: empty)
    int64_t textLength = 0;  // UTF-16 length of the text
    std::unique_ptr<CUndoRecordDetail> detail;  // null until a record needs it
    int32_t group = 0;                          // records with the same number are undone and redone together
    uint32_t endOfGroup = 0;                    // 1 when the record closes its group

    CUndoRecordDetail& Detail()
    {
        if (!detail) {
            detail = std::make_unique<CUndoRecordDetail>();
        }
        return *detail;
    }
    bool HasSavedLineStates() const { return detail && !detail->savedLineStates.empty(); }
    bool HasSeparateLfs() const { return detail && !detail->separateLfs.empty(); }
};
