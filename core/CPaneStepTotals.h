#pragma once

#include <cstdint>

// The document totals and caret line as the update step last saw them. After an edit the
// panes of a split window and the undo list compare the document's new totals with these to
// shift the panes' first visible lines, so that they stay valid when lines are joined or split.
// One set for the process: only one document is edited at a time.
struct CPaneStepTotals {
    int32_t rows = 0;
    int32_t lines = 0;
    int32_t caretLine = 0;

    static CPaneStepTotals& Get()
    {
        static CPaneStepTotals totals;
        return totals;
    }
};
