#pragma once

#include "core/CCommand.h"

// Inserts the text up to its first NUL at x1 of the line (and keeps only that much of it),
// and learns from the relayout where the inserted text ends, so that an insertion with line
// breaks is recorded as one change.
class CReplace : public CCommand {
public:
    void Execute(CDocLine* line, UndoKind kind) override;
    void TrackEnd(int32_t index, int32_t indexInPiece, int32_t lineNumber, int32_t length) override;
};
