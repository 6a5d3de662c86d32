#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"
#include "view/CCaretPlacer.h"
#include "win/CWnd.h"

class CCaret;
class CCommand;
class CDocLine;
class CEditDoc;
class CView;

// The moving part of a pane: every change of the caret position that is not a text edit.
// It runs the cursor commands (arrows, Home, End, Page Up and Down, with and without Shift)
// in the four caret modes (normal, free cursor, indent cursor, box), extends and cancels the
// stream selection, keeps the column the caret holds through vertical moves, scrolls the pane
// so the caret stays in view, jumps to lines and places the caret after edits and under the
// mouse. It works on the edit window's caret record and the pane context only, so it runs on
// a document without windows. How characters are measured is left to the renderer variants
// (CView_Move_GDI on the column grid, CView_Move_D2D with DirectWrite).
class CView_Move : public CWnd, public CCaretPlacer {
public:
    // Creates the part's hidden window as a child of the edit window; failureText is the box
    // shown when it cannot be made (the part then works without a window). Without an edit
    // window (tests) no window is made.
    CView_Move(HINSTANCE instance, HWND editWindow, const wchar_t* failureText);
    ~CView_Move() override;

    // One step in each caret mode; 1 when the caret moved (or there was nothing to do), 0 at
    // the limit of the move.
    virtual int MoveNormal(int id);
    virtual int MoveFree(int id);
    virtual int MoveIndent(int id);
    virtual int MoveBox(int id);
    // Home, End, Page Up and Page Down with and without Shift.
    virtual int MovePage(int id);
    // One arrow step in the document's present mode.
    virtual int MoveArrow(int id);
    // One cursor command 10005-10020; ORs what must be refreshed into flags.
    virtual void DoCursorCommand(int id, UpdateFlags* flags);
    // Recomputes row, column and x from the index (after a horizontal change).
    void UpdateCaretX() override;
    // Recomputes the index from the kept column (after a vertical change).
    virtual void UpdateCaretIndex() = 0;
    // Puts the caret under a point of the pane's client area.
    virtual void SetCaretFromPoint(int x, int y);
    // Scrolls the pane one row up (10026) or down (10027); 1 when it scrolled.
    virtual int ScrollRow(int id);
    // Scrolls until the caret stands inside the view with the margins; id is the command
    // that moved the caret (0 for most callers).
    void EnsureCaretVisible(int id, UpdateFlags* flags) override;
    // A caret in virtual space goes back to the end of its line, or of its row.
    virtual void FixCaretAtLineEnd();
    virtual void FixCaretAtRowEnd();
    // The point to use while a mouse drag leaves the pane (packed client point).
    virtual void GetDragScroll(LPARAM point, POINT* result);
    // The view back to the start of the text, the caret at index 0 of line 0.
    void ToDocumentStart();
    // The caret to a line (mode 1) or display row (mode 0), counted from 1; the target
    // becomes the first visible row when the document allows it. 1 when a step was made.
    virtual int GoToLine(int mode, int number);
    // The first character boundary at or after x in a row of the line, or -1.
    void IndexFromX(CDocLine* line, float x, int row, int* index) override = 0;
    // The indexes (less base) where the stretch x1..x2 of a row of the line starts and ends.
    void IndexRangeFromX(CDocLine* line, float x1, float x2, int base, int row, int* first, int* last) override = 0;
    // The caret to (index, line), at the first row of that line, walking from the nearer end
    // of the document, from its start, from its end, or from the caret's present line.
    void SetCaretLine(int index, int line) override;
    virtual void SetCaretLineFromFirst(int index, int line);
    virtual void SetCaretLineFromLast(int index, int line);
    void SetCaretLineFrom(CDocLine** current, int index, int line) override;
    // SetCaretLineFrom, then the row and column that hold the index.
    void SetCaretPos(CDocLine** current, int index, int line) override;
    // The caret to where an edit command leaves it: the end of an insertion, the start of a
    // deletion.
    void SetCaretToCommand(const CCommand& command) override;
    // Advances (column, line) over a text: each line break starts a new line.
    virtual void AdvancePos(const wchar_t* text, int* column, int* line);

    // Cancels the stream or box selection; the bits that the update step needs (0 when
    // nothing was selected).
    uint32_t CancelSelection();
    // Starts the selection at the caret when none exists, and moves its end to the caret.
    void AnchorAndExtend();

    CView* view = nullptr;
    HWND paneWindow = nullptr;

protected:
    // The renderer's measures.
    // Units of the character (or cluster) before and at the caret.
    virtual int PrevCharStep() = 0;
    virtual int NextCharStep() = 0;
    // Where the caret stands at the end of row r: before the row's last whole character on
    // a wrapped row, the end of the line on its last row.
    virtual int RowEndPosition(int r) = 0;
    // Column and x of the caret when it leaves the text into virtual space: from the line end
    // with the free cursor, from a row end in box mode.
    virtual void EnterVirtualFromLineEnd() = 0;
    virtual void EnterVirtualFromRowEnd() = 0;
    // Whether x lies beyond the text of row r of the current line for a vertical free-cursor
    // step.
    virtual bool BeyondRowText(int r) = 0;
    // x of one indent-cursor tab step left or right in virtual space.
    virtual float IndentStepLeft(float x) = 0;
    virtual float IndentStepRight(float x) = 0;
    // The column under client x, and whether the caret's x then lies beyond its row's text.
    virtual int ColumnFromPoint(int x) = 0;
    virtual bool PointBeyondRow() = 0;
    // Column, x and row offset of the caret from its row's start to its index.
    virtual void MeasureCaretX() = 0;
    // Pixels of one column: the cell width on the grid, the character width with DirectWrite.
    virtual float Unit() const = 0;

    CEditDoc& Doc() const;
    CCaret& Caret() const;
    CDocLine*& Current() const;
    int WrapColumns() const;
    int BoxFlag() const;
    int RowStart(int r) const;
    int LineEnd() const;
    bool OnLastRowOfLine() const;
    bool OnLastRowOfDocument() const;
    bool OnLastLine(const CDocLine* line) const;

    int ClampColumn(int column) const;
    int ClampScreenColumn(int screenColumn) const;
    float ClampX(float x) const;
    // Sets column, screen column and x from a column in virtual space.
    void PlaceVirtual(int column, float x);
    void ResetDeficits();

    // One display row up or down; the index stays. 0 at the document's first or last row.
    int RowUp();
    int RowDown();
    // The caret to the start of the next line (from any row of the present one).
    int NextLineStart();
    // Moves the caret to the row of its line that holds its index; false (after a report)
    // when the records do not allow it.
    bool WalkToIndexRow();

    void ShowBox(const wchar_t* text);

private:
    void ScrollRows(int id, int count);
    void RecomputeScreenColumn();
};
