#pragma once

#include <windows.h>

#include <cstdint>

class CDocLine;
class CEditDoc;

// What the search matcher asks of the pane it searches: the document, the pane context's
// caret and current-line pointer, the visible lines, and the steps of the pane's moving and
// text parts that select and replace a match. The edit view implements it for every pane
// that has a moving and a text part; the matcher itself never sees a window.
class CSearchPane {
public:
    virtual ~CSearchPane() = default;

    virtual CEditDoc& Document() = 0;
    // Owner of the matcher's message boxes.
    virtual HWND Window() = 0;

    // The edit window's current-line pointer: the line that holds the caret.
    virtual CDocLine*& CurrentLine() = 0;
    // The caret's index in its line (-1 beyond the line's end) and its line number; the
    // matcher reads them and, when it moves back to a selection's start, writes them.
    virtual int32_t& CaretIndex() = 0;
    virtual int32_t& CaretLine() = 0;
    // The caret's x in pixels within its display row and its global display row, as the
    // last UpdateCaretX left them.
    virtual float CaretX() = 0;
    virtual int32_t CaretRow() = 0;
    // The number of the first visible line and the rows the pane can draw: the in-line
    // finder stops below them.
    virtual int32_t FirstLineNumber() = 0;
    virtual int32_t DrawRows() = 0;

    // Moving part: a caret beyond the end of its line comes back to the line's end.
    virtual void FixCaretAtLineEnd() = 0;
    // Moving part: the caret to (index, line), walking the current-line pointer from the
    // caret's present line; x is left for UpdateCaretX.
    virtual void SetCaretLineFrom(int32_t index, int32_t line) = 0;
    virtual void UpdateCaretX() = 0;
    // Moving part: scrolls the caret into view for the command that moved it.
    virtual void EnsureCaretVisible(int32_t commandId) = 0;

    // Text part: deletes the stream selection and leaves the caret where it began. The id 0
    // leaves the undo group open so that the insertion that follows joins it.
    virtual void DeleteSelection(int32_t commandId) = 0;
    // Text part: inserts a text that may hold line breaks at the caret, as one undo record,
    // and leaves the caret behind it.
    virtual void InsertBlock(const wchar_t* text) = 0;
    // Text part: replaces (x1, y1)-(x2, y2), the caret standing at its start, by text (up to
    // its first NUL; it may hold line breaks), recorded in the open undo group (as one line
    // edit when no line break comes or goes, and the line is then laid out once). The caret
    // ends behind the text; its x is not updated and the view neither scrolls nor repaints.
    virtual void ReplaceRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const wchar_t* text) = 0;
};
