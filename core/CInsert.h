#pragma once

#include "core/CCommand.h"

// Inserts the whole text (its stored length, a NUL included) at x1 of the line.
class CInsert : public CCommand {
public:
    void Execute(CDocLine* line, UndoKind kind) override;
};
