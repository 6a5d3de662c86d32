#pragma once

#include <vector>

#include "core/CScanEvents.h"
#include "core/HighlightKind.h"

// What the highlight scanner reads and writes of a document: each line's text and the two
// scanner fields of its line state (the summary of the line and the kind at its start).
// Lines are numbered from 0; the scanner walks them in order, so an implementation over a
// linked list of lines can keep a cursor.
class CHighlightLines {
public:
    virtual ~CHighlightLines() = default;

    virtual int GetLineCount() = 0;
    // The text of line y, zero-terminated, end-of-line characters included.
    virtual const wchar_t* GetLineText(int y) = 0;
    virtual CScanEvents& GetScanEvents(int y) = 0;
    virtual HighlightKind GetStartState(int y) = 0;
    virtual void SetStartState(int y, HighlightKind kind) = 0;
};
