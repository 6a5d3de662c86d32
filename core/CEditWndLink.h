#pragma once

#include <cstdint>

#include "core/UpdateFlags.h"

class CDocLine;

// What the document core asks of the edit window that shows a document: the relayout keeps
// the panes' line pointers valid when it splits or joins lines, and undo and redo place the
// caret and end in the window's update step. The edit window implements it; the core never
// sees panes or carets.
class CEditWndLink {
public:
    virtual ~CEditWndLink() = default;

    // The edit window's current-line pointer (the line that holds the caret), shared by its
    // panes; undo and redo walk it to the line they change.
    virtual CDocLine*& CurrentLine() = 0;
    // Every pane pointer (current line, first visible line) that referred to `from` refers to
    // `to` afterwards: `from` was split and `to` now holds its first part with its line number,
    // or `from` was joined into `to` and is about to be deleted.
    virtual void MovePaneLines(CDocLine* from, CDocLine* to) = 0;
    // Puts the active pane's caret at index `column` of line `line`, at the line's first row
    // (global display row `row`), updates its x and scrolls it into view; the line is also
    // the caret line of the update step.
    virtual void ShowCaretAt(int32_t column, int32_t line, int32_t row) = 0;
    // Moves the caret to (column, line) within the line's rows.
    virtual void SetCaretPos(int32_t column, int32_t line) = 0;
    // Scrolls the caret into view; commandId is the command that moved it (0 for none).
    virtual void EnsureCaretVisible(int32_t commandId) = 0;
    // The update step that ends every command, with its refresh flags.
    virtual void Update(UpdateFlags flags) = 0;
    // Whether the program is in read-only mode: CEditSession then refuses every change.
    virtual bool ReadOnly() const { return false; }
};
