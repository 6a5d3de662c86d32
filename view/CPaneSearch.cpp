#include "view/CPaneSearch.h"

#include "core/CEditDoc.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Move.h"
#include "view/CView_Text.h"

CView& CPaneSearch::Context() const
{
    return *pane_.view;
}

CEditDoc& CPaneSearch::Document()
{
    return *Context().doc;
}

HWND CPaneSearch::Window()
{
    return pane_.hWnd;
}

CDocLine*& CPaneSearch::CurrentLine()
{
    return *Context().currentLine;
}

int32_t& CPaneSearch::CaretIndex()
{
    return Context().caret->index;
}

int32_t& CPaneSearch::CaretLine()
{
    return Context().caret->line;
}

float CPaneSearch::CaretX()
{
    return Context().caret->x;
}

int32_t CPaneSearch::CaretRow()
{
    return Context().caret->row;
}

int32_t CPaneSearch::FirstLineNumber()
{
    return Context().firstLineNumber;
}

int32_t CPaneSearch::DrawRows()
{
    return Context().drawRows;
}

void CPaneSearch::FixCaretAtLineEnd()
{
    pane_.GetMove()->FixCaretAtLineEnd();
}

void CPaneSearch::SetCaretLineFrom(int32_t index, int32_t line)
{
    pane_.GetMove()->SetCaretLineFrom(Context().currentLine, index, line);
}

void CPaneSearch::UpdateCaretX()
{
    pane_.GetMove()->UpdateCaretX();
}

void CPaneSearch::EnsureCaretVisible(int32_t commandId)
{
    // The drivers refresh the whole pane after a search, so the scroll's own bits are not
    // needed.
    UpdateFlags ignored = 0;
    pane_.GetMove()->EnsureCaretVisible(commandId, &ignored);
}

void CPaneSearch::DeleteSelection(int32_t commandId)
{
    UpdateFlags ignored = 0;
    pane_.GetText()->DeleteSelection(&ignored, commandId);
    // The matcher inserts the replacement next or selects the next match: the deleted
    // selection must not be seen as selected any more.
    Document().selection.ClearSelection();
}

void CPaneSearch::InsertBlock(const wchar_t* text)
{
    UpdateFlags ignored = 0;
    pane_.GetText()->InsertBlock(text, &ignored);
}

void CPaneSearch::ReplaceRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const wchar_t* text)
{
    pane_.GetText()->ReplaceRange(x1, y1, x2, y2, text);
}
