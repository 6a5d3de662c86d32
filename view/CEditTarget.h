#pragma once

#include <cstdint>

#include "core/UpdateFlags.h"

class CCommand;
class CEditDoc;
class CEditWndLink;

// The edit window as the pane's edit operations (character conversions, table creation) see
// it: its document, its link for the document core (undo records, relayout of pane lines) and
// the caret placement of its active pane's moving part. The edit window implements it; the
// operations never see panes or carets themselves.
class CEditTarget {
public:
    virtual ~CEditTarget() = default;

    virtual CEditDoc& Document() = 0;
    virtual CEditWndLink& WindowLink() = 0;

    // Puts the caret at index `column` of line `line`; that line becomes the edit window's
    // current line.
    virtual void SetCaretLine(int32_t column, int32_t line) = 0;
    // Puts the caret at the end (x2, y2) of the command that has just been executed.
    virtual void SetCaretToCommand(const CCommand& command) = 0;
    // Scrolls the caret into view; commandId is the command that moved it (0 for none).
    virtual void EnsureCaretVisible(int32_t commandId, UpdateFlags& flags) = 0;
    // The caret's column and pixel deficits become 0, so that the next vertical move starts
    // from where the caret stands.
    virtual void ClearCaretDeficits() = 0;
};
