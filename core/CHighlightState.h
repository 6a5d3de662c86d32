#pragma once

#include <vector>

#include "core/CHighlightEntry.h"
#include "core/HighlightKind.h"

// The running state of one scan of the highlight scanner. Each scan owns its state, the
// counter included, so two scans (a paint and a print, or a paint re-entered from a message
// box) never disturb each other through the shared definition.
struct CHighlightState {
    // An enclosing construct of a nested HTML string.
    struct Saved {
        int entry;
        wchar_t word[CHighlightEntry::kMaxWordLength + 1];
    };

    HighlightKind kind = highlight_kind::kText;
    // Index of the opening word in the delimiters (kinds 1 to 20) or in the keywords (21 to
    // 25); -1 outside every construct.
    int entry = -1;
    wchar_t word[CHighlightEntry::kMaxWordLength + 1] = {};
    // Index in the escapes while inside an escape, else -1.
    int escape = -1;
    // Units passed since the construct or escape now open began.
    int counter = 0;
    std::vector<Saved> saved;

    // Outside every construct; the counter stays.
    void Reset()
    {
        kind = highlight_kind::kText;
        entry = -1;
        word[0] = L'\0';
        escape = -1;
        saved.clear();
    }
};
