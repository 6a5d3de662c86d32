#pragma once

// One word of a highlight definition: the word itself and the highlight kinds it carries.
// A delimiter may carry up to three kinds (the same word opening several constructs); a
// keyword or an escape carries one. An unused kind slot holds 0.
struct CHighlightEntry {
    static constexpr int kMaxWordLength = 31;
    static constexpr int kKindSlots = 3;

    wchar_t word[kMaxWordLength + 1] = {};
    int length = 0;
    int kinds[kKindSlots] = {};

    // The entry returned for an index outside a list; the scanner takes it for a missing word.
    static CHighlightEntry Empty()
    {
        CHighlightEntry entry;
        entry.kinds[0] = -1;
        return entry;
    }
};
