#pragma once

#include <vector>

#include "core/CCommand.h"
#include "core/CEditDoc.h"
#include "tests/core/LayoutTestDoc.h"
#include "view/CEditTarget.h"

// Stands in for the edit window and its active pane's moving part: records where the
// operations put the caret, and keeps the window's current line with the caret.
class EditTargetDouble : public CEditTarget {
public:
    explicit EditTargetDouble(LayoutTestDoc& test) : test_(test) {}

    CEditDoc& Document() override { return *test_.doc; }
    CEditWndLink& WindowLink() override { return test_.window; }
    void SetCaretLine(int32_t column, int32_t line) override
    {
        caretLineCalls.push_back({column, line});
        MoveCaret(column, line);
    }
    void SetCaretToCommand(const CCommand& command) override
    {
        caretToCommandCalls.push_back({command.x2, command.y2});
        MoveCaret(command.x2, command.y2);
    }
    void EnsureCaretVisible(int32_t commandId, UpdateFlags&) override { ensured.push_back(commandId); }
    void ClearCaretDeficits() override { ++deficitsCleared; }

    // Selects (x1, y1)-(x2, y2) as a stream selection made with the keyboard.
    void Select(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        CSelection& selection = test_.doc->selection;
        selection.selecting = 1;
        selection.boxMode = 0;
        selection.start.column = selection.first.column = x1;
        selection.start.line = selection.first.line = y1;
        selection.end.column = selection.second.column = x2;
        selection.end.line = selection.second.line = y2;
    }

    struct Place {
        int32_t column;
        int32_t line;
        bool operator==(const Place&) const = default;
    };
    int32_t caretColumn = -1;
    int32_t caretLine = -1;
    std::vector<Place> caretLineCalls;
    std::vector<Place> caretToCommandCalls;
    std::vector<int32_t> ensured;
    int deficitsCleared = 0;

private:
    void MoveCaret(int32_t column, int32_t line)
    {
        caretColumn = column;
        caretLine = line;
        test_.window.current = test_.Line(line);
    }

    LayoutTestDoc& test_;
};
