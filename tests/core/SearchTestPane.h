#pragma once

#include <cwchar>
#include <string>
#include <vector>

#include "core/CDelete.h"
#include "core/CEditSession.h"
#include "core/CReplace.h"
#include "core/CSearchPane.h"
#include "core/LineLayout.h"
#include "tests/core/LayoutTestDoc.h"

// Stands in for a pane of the edit view while the matcher is tested: a caret record over a
// document on the column grid, the moving steps the matcher calls, and the deletion and
// insertion of the text part made of the real edit commands, relayout and undo records.
// Lines are never wrapped (the width is far beyond the test lines), so the display row of a
// line is its number and x is the column times the cell width.
class SearchTestPane : public CSearchPane {
public:
    explicit SearchTestPane(const std::wstring& text, int wrapColumns = 1000) : test(wrapColumns)
    {
        test.Load(text);
        PlaceCaret(0, 0);
    }

    CEditDoc& Document() override { return *test.doc; }
    HWND Window() override { return nullptr; }
    CDocLine*& CurrentLine() override { return test.window.current; }
    int32_t& CaretIndex() override { return index; }
    int32_t& CaretLine() override { return line; }
    float CaretX() override { return x; }
    int32_t CaretRow() override { return row; }
    int32_t FirstLineNumber() override { return firstLine; }
    int32_t DrawRows() override { return drawRows; }

    void FixCaretAtLineEnd() override
    {
        if (index == -1) {
            index = CurrentLine()->VisibleLength();
            CSelection& selection = test.doc->selection;
            if (selection.selecting != 0) {
                selection.end = {index, line, x, row};
            }
        }
    }
    void SetCaretLineFrom(int32_t newIndex, int32_t newLine) override
    {
        CDocLine*& current = CurrentLine();
        while (line > newLine && current->prev) {
            current = current->prev;
            --line;
        }
        while (line < newLine && current->next && current->next->next) {
            current = current->next;
            ++line;
        }
        index = newIndex;
        row = line;
    }
    void UpdateCaretX() override
    {
        row = line;
        x = static_cast<float>(index) * 8.0f;
    }
    void EnsureCaretVisible(int32_t commandId) override { ensured.push_back(commandId); }

    void DeleteSelection(int32_t commandId) override
    {
        CSelection& selection = test.doc->selection;
        if (selection.selecting == 0) {
            return;
        }
        const CTextPos first = selection.first;
        const CTextPos second = selection.second;
        SetCaretLineFrom(first.column, first.line);
        CDocLine* start = CurrentLine();
        CDelete command;
        command.SetRange(first.column, first.line, second.column, second.line);
        CUndoList::GroupScope step(test.doc->undoList);
        if (commandId == 0) {
            step.LeaveOpen();
        }
        CEditSession(*test.doc, &test.window).Delete(command, start, UNDO_DELETESELECTION);
        UpdateCaretX();
        selection.ClearSelection();
        deletions.push_back(commandId);
    }
    void InsertBlock(const wchar_t* text) override
    {
        CReplace command;
        command.text = BasicString<wchar_t>(text);
        command.SetRange(index, line, index, line);
        CDocLine* start = CurrentLine();
        CEditSession(*test.doc, &test.window).Insert(command, start, UNDO_INSERT);
        SetCaretLineFrom(command.x2, command.y2);
        UpdateCaretX();
    }

    void ReplaceRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const wchar_t* text) override
    {
        if (y1 == y2 && x1 <= x2 && x2 <= CurrentLine()->VisibleLength() && !std::wcspbrk(text, L"\r\n")) {
            CEditSession(*test.doc, &test.window).ReplaceWithinLine(CurrentLine(), y1, x1, x2, text);
            SetCaretLineFrom(x1 + static_cast<int32_t>(std::wcslen(text)), y1);
            return;
        }
        CDocLine* start = CurrentLine();
        CDelete deletion;
        deletion.SetRange(x1, y1, x2, y2);
        deletion.Execute(start, UNDO_DELETESELECTION);
        const bool joined = deletion.text.Length() > 0 && y2 > y1;
        for (int32_t y = y1; joined && y < y2; ++y) {
            JoinNextLine(test.doc->layoutRef, start, &test.window);
        }
        CReplace insertion;
        BasicString<wchar_t> inserted(text);
        insertion.text.Swap(inserted);
        insertion.SetRange(x1, y1, x1 + static_cast<int32_t>(insertion.text.Length()), y1);
        const bool splits = std::wcspbrk(insertion.text.c_str(), L"\r\n") != nullptr;
        CUndoList& undo = test.doc->undoList;
        // The replace-all's own step holds the replacement.
        CUndoList::GroupScope step(undo);
        step.LeaveOpen();
        if (joined || splits || insertion.text.Length() == 0) {
            RelayoutLine(test.doc->layoutRef, deletion, start, &test.window, test.doc->TextMeasure());
            undo.Record(*test.doc, UNDO_DELETESELECTION, x1, y1, x2, y2, deletion.text, &test.window,
                        &deletion.separateLfs);
            if (insertion.text.Length() > 0) {
                start = CurrentLine();
                insertion.Execute(start, UNDO_INSERT);
                RelayoutLine(test.doc->layoutRef, insertion, start, &test.window, test.doc->TextMeasure());
                undo.Record(*test.doc, UNDO_INSERTREUSE, insertion.x1, insertion.y1, insertion.x2, insertion.y2,
                            insertion.text, &test.window);
            }
        } else {
            start->text.ReserveExact(start->text.Length() + insertion.text.Length());
            insertion.Execute(start, UNDO_INSERT);
            RelayoutLine(test.doc->layoutRef, insertion, start, &test.window, test.doc->TextMeasure());
            undo.Record(*test.doc, UNDO_DELETESELECTION, x1, y1, x2, y2, deletion.text, &test.window,
                        &deletion.separateLfs);
            undo.Record(*test.doc, UNDO_INSERTREUSE, insertion.x1, insertion.y1, insertion.x2, insertion.y2,
                        insertion.text, &test.window);
        }
        if (insertion.text.Length() > 0) {
            SetCaretLineFrom(insertion.x2, insertion.y2);
        } else {
            index = x1;
        }
    }

    // The caret to (newIndex, newLine), walking from the first line; no selection.
    void PlaceCaret(int32_t newIndex, int32_t newLine)
    {
        CurrentLine() = test.doc->lines.head;
        line = 0;
        SetCaretLineFrom(newIndex, newLine);
        UpdateCaretX();
    }

    std::wstring Text() const { return test.Text(); }

    LayoutTestDoc test;
    int32_t index = 0;
    int32_t line = 0;
    float x = 0.0f;
    int32_t row = 0;
    int32_t firstLine = 0;
    int32_t drawRows = 1000;
    std::vector<int32_t> ensured;
    std::vector<int32_t> deletions;
};
