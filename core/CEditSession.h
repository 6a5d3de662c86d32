#pragma once

#include <cstdint>

#include "core/CCommand.h"

class CDelete;
class CDocLine;
class CEditDoc;
class CEditWndLink;

// The one way an edit changes a document's text: every entry point executes its edit command
// on a line, lays the line out again and appends the undo record, and changes nothing while
// the window says the program is in read-only mode. Records made inside a
// CUndoList::GroupScope form one undo step; outside one, each change is a step of its own.
// Undo and redo replay the records through the same commands; reading a file builds lines anew.
class CEditSession {
public:
    // window is the edit window whose active pane edits (null when none shows the document).
    CEditSession(CEditDoc& doc, CEditWndLink* window) : doc_(doc), window_(window) {}

    bool ReadOnly() const;

    // Inserts command's text (a CInsert, or a CReplace that learns where its text ends) at
    // (x1, y1) of line, which is line y1. kind says how the record keeps the text. rowsChange,
    // when given, receives the relayout's change of the rows total. False when refused.
    bool Insert(CCommand& command, CDocLine* line, UndoKind kind, int32_t* rowsChange = nullptr);
    // Removes command's range from line on; the lines it empties are joined to line. A
    // deletion that removed nothing is laid out and recorded all the same, unless dropEmpty
    // says it changes nothing: then Delete returns false.
    bool Delete(CDelete& command, CDocLine* line, UndoKind kind, bool dropEmpty = false);
    // Replaces deletion's piece of one line by insertion's text, laying the line out once, and
    // records the deletion and the insertion as one step (part of an enclosing one). A deletion
    // that removed nothing is recorded unless dropEmptyDeletion. False when refused.
    bool Replace(CDelete& deletion, CCommand& insertion, CDocLine* line, UndoKind deletionKind, UndoKind insertionKind,
                 bool dropEmptyDeletion = false);
    // The change a replace-all makes on each line it changes: [x1, x2) of line (number y),
    // within its visible text, becomes text up to its first NUL, and neither holds a line
    // break. The line's text is rewritten in place, or, when it grows past its room, copied
    // once into room from the document's block of edited texts; it is laid out again once, and
    // the change is recorded as one line edit, a step of its own or part of an enclosing one
    // (whose further line edits join the same record). The panes' carets are left to the
    // caller. A range outside the visible text is reported (8104) and raises
    // std::out_of_range before anything changes. False when refused.
    bool ReplaceWithinLine(CDocLine* line, int32_t y, int32_t x1, int32_t x2, const wchar_t* text);

private:
    void Record(const CCommand& command, UndoKind kind);

    CEditDoc& doc_;
    CEditWndLink* window_;
};
