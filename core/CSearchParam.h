#pragma once

#include <cstdint>

class CDocLine;
class CSearchPane;

// The options of one search or replacement: the pane it works in, the pattern and the
// replacement text (at most 127 units each, zero-terminated) and the option switches.
class CSearchParam {
public:
    static constexpr int kTextSize = 128;
    static constexpr int kMaxTextLength = kTextSize - 1;

    // Copy a text into the pattern or the replacement, cut to 127 units.
    void SetPattern(const wchar_t* text);
    void SetReplacement(const wchar_t* text);

    // 1 when a match may begin or end at column of line: always when whole word is off, at
    // the line's start and at or beyond the end of its visible text; elsewhere when the units
    // on either side belong to different word classes or either has none. Single units are
    // classed, so the halves of a surrogate pair always meet at a boundary.
    int IsWordBoundary(const CDocLine* line, int column) const;
    // Lower-cases the pattern in place, unit by unit, as the text is folded when case does
    // not matter.
    void FoldPattern();
    // Turns the escapes \n, \r and \t of the pattern (which 0) or the replacement (which 1)
    // into LF, CR and TAB. Any other backslash stays as it is, and the unit after it is read
    // on its own; there is no escape for the backslash itself.
    void Unescape(int which);

    // The lower-case form of one unit under the process locale.
    static wchar_t FoldUnit(wchar_t unit);

    CSearchPane* pane = nullptr;
    wchar_t pattern[kTextSize] = {};
    wchar_t replacement[kTextSize] = {};
    int32_t wholeWord = 0;   // 1: a match begins and ends at word boundaries
    int32_t matchCase = 0;   // 0: both sides are lower-cased before comparing
    int32_t useEscapes = 0;  // the dialog's escape option; the caller applies Unescape
    int32_t backward = 0;    // 1: search toward the start of the document
};
