#pragma once

#include <vector>

#include "core/CCommand.h"
#include "core/CDocLine.h"

// Removes the range (x1, y1)-(x2, y2) and keeps the removed text. Over several lines it
// removes the tail of line y1, empties the lines between and removes the head of line y2;
// no line is unlinked: the caller joins them to line y1.
class CDelete : public CCommand {
public:
    void Execute(CDocLine* line, UndoKind kind) override;

    // Indexes in text of the LFs that made lines of their own after a line that ended with
    // a CR. Put back, such a CR and LF would read as one CR LF line end; the undo record
    // keeps these so that undo restores the same lines.
    std::vector<int32_t> separateLfs;

private:
    void NoteSeparateLf(EolKind previousEnd, const CDocLine* next, size_t taken);
};
