#pragma once

#include <cstdint>

#include "core/CScanEvents.h"
#include "core/HighlightKind.h"

// The state of one logical line beside its text: the change counter, saved mark and modified
// flag that the undo list keeps and the bar of modified lines reads, and the highlight
// scanner's events and start state. A document holds one per line, so it is kept to a few
// words.
struct CLineState {
    uint32_t changeCounter = 0;        // net recorded changes since the last save (wrapping)
    uint32_t savedMark = 0;            // all bits set when the line was undone past the save and changed anew
    HighlightKind scanStartState = 0;  // the scanner's kind at the start of the line
    uint8_t modified = 0;              // 1 when the counter is not 0 or the saved mark is set
    CScanEvents scanEvents;            // the highlight scanner's summary of the line
};
