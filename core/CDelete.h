#pragma once

#include "core/CCommand.h"

// Removes the range (x1, y1)-(x2, y2) and keeps the removed text. Over several lines it
// removes the tail of line y1, empties the lines between and removes the head of line y2;
// no line is unlinked: the caller joins them to line y1.
class CDelete : public CCommand {
public:
    void Execute(CDocLine* line, UndoKind kind) override;
};
