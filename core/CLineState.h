#pragma once

#include <cstdint>

#include "core/CScanEvents.h"
#include "core/HighlightKind.h"

// The state of one logical line beside its text: the change counter, saved mark and modified
// flag that the undo list keeps and the bar of modified lines reads, and the highlight
// scanner's events and start state. A document holds one per line, so it is kept to a few
// words.
struct CLineState {
    uint32_t changeCounter = 0;  // net recorded changes since the last save (wrapping)
    uint32_t savedMark = 0;      // all bits set when the line was undone past the save and changed anew
    int16_t scanStartState = 0;  // the scanner's kind at the start of the line (a HighlightKind)
    uint8_t modified = 0;        // 1 when the counter is not 0 or the saved mark is set
    CScanEvents scanEvents;      // the highlight scanner's summary of the line
};

// Every kind the scanner can be in, an escape inside the last kind of the table included,
// fits the start state.
static_assert(highlight_kind::kEscapeOffset + highlight_kind::kLastTableKind <= INT16_MAX,
              "a highlight kind must fit a line's start state");
// A file of a million lines holds a million states: each is kept to 16 bytes.
static_assert(sizeof(CLineState) == 16, "a line state is kept to 16 bytes");
