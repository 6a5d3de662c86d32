#pragma once

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "core/CDelete.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CEditSession.h"
#include "core/CEditWndLink.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "core/CReplace.h"
#include "core/LineLayout.h"

// Stands in for the edit window: one current-line pointer for its panes, and a record of
// the caret placements and update flags that undo and redo ask for.
class FakeEditWnd : public CEditWndLink {
public:
    CDocLine*& CurrentLine() override { return current; }
    void MovePaneLines(CDocLine* from, CDocLine* to) override
    {
        if (current == from) {
            current = to;
        }
        if (firstLine == from) {
            firstLine = to;
        }
    }
    void ShowCaretAt(int32_t column, int32_t line, int32_t row) override
    {
        caretColumn = column;
        caretLine = line;
        caretRow = row;
        shown.push_back({column, line});
    }
    void SetCaretPos(int32_t column, int32_t line) override
    {
        caretColumn = column;
        caretLine = line;
        placed.push_back({column, line});
    }
    void EnsureCaretVisible(int32_t commandId) override { ensured.push_back(commandId); }
    void Update(UpdateFlags flags) override { updates.push_back(flags); }

    struct Place {
        int32_t column;
        int32_t line;
    };
    CDocLine* current = nullptr;
    CDocLine* firstLine = nullptr;
    int32_t caretColumn = -1;
    int32_t caretLine = -1;
    int32_t caretRow = -1;
    std::vector<Place> shown;
    std::vector<Place> placed;
    std::vector<int32_t> ensured;
    std::vector<UpdateFlags> updates;
};

// A document on the column grid for the layout, selection and undo tests: cells of 8
// pixels, tab size 4, the given wrap width and kinsoku tables.
struct LayoutTestDoc {
    explicit LayoutTestDoc(int wrapColumns = 10, const wchar_t* lineEnd = nullptr, const wchar_t* lineStart = nullptr)
    {
        settings.renderer = 1;
        settings.cellWidth = 8;
        settings.charWidth = 8.0f;
        settings.wrapColumns = wrapColumns;
        settings.tabWidth = 4;
        settings.useHighlight = 0;
        settings.kinsoku = (lineEnd || lineStart) ? 1 : 0;
        CopyTable(settings.kinsokuLineEnd, lineEnd);
        CopyTable(settings.kinsokuLineStart, lineStart);
        doc = std::make_unique<CEditDoc>(settings, nullptr);
    }

    // Reads a whole text into the document as the file commands do.
    void Load(const std::wstring& text)
    {
        CMyString source;
        source.Append(text.c_str());
        doc->SetText(source);
        doc->InitLineStates();
    }

    CDocLine* Line(int y) const
    {
        CDocLine* line = doc->lines.head;
        while (y-- > 0) {
            line = line->next;
        }
        return line;
    }

    std::wstring Text() const
    {
        std::wstring text;
        for (CDocLine* line = doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }

    std::vector<std::wstring> LineTexts() const
    {
        std::vector<std::wstring> texts;
        for (CDocLine* line = doc->lines.head; line && line->next; line = line->next) {
            texts.emplace_back(line->text.c_str(), line->text.Length());
        }
        return texts;
    }

    std::vector<EolKind> Kinds() const
    {
        std::vector<EolKind> kinds;
        for (CDocLine* line = doc->lines.head; line && line->next; line = line->next) {
            kinds.push_back(line->eolKind);
        }
        return kinds;
    }

    int CountLines() const
    {
        int count = 0;
        for (CDocLine* line = doc->lines.head; line && line->next; line = line->next) {
            ++count;
        }
        return count;
    }

    int SumRows() const
    {
        int rows = 0;
        for (CDocLine* line = doc->lines.head; line && line->next; line = line->next) {
            rows += line->rowCount;
        }
        return rows;
    }

    static void CopyTable(wchar_t* to, const wchar_t* from)
    {
        to[0] = L'\0';
        if (from) {
            wcsncpy(to, from, CFmtSettings::kTextSize - 1);
            to[CFmtSettings::kTextSize - 1] = L'\0';
        }
    }

    // Inserts text at (x, y) as typing and pasting do: command, relayout, undo record.
    void Insert(int x, int y, const std::wstring& text, uint32_t endOfGroup = 1, UndoKind kind = UNDO_INSERT)
    {
        CReplace command;
        command.text = BasicString<wchar_t>(text.c_str(), text.c_str() + text.size());
        command.SetRange(x, y, x, y);
        CDocLine* line = Line(y);
        window.current = line;
        CUndoList::GroupScope step(doc->undoList);
        if (!endOfGroup) {
            step.LeaveOpen();
        }
        CEditSession(*doc, &window).Insert(command, line, kind);
    }

    // Deletes (x1, y1)-(x2, y2) as the deleting operations do: command, the joins of the
    // lines it emptied, relayout, undo record.
    void Delete(int x1, int y1, int x2, int y2, UndoKind kind = UNDO_DELETE, uint32_t endOfGroup = 1)
    {
        CDelete command;
        command.SetRange(x1, y1, x2, y2);
        CDocLine* line = Line(y1);
        window.current = line;
        CUndoList::GroupScope step(doc->undoList);
        if (!endOfGroup) {
            step.LeaveOpen();
        }
        CEditSession(*doc, &window).Delete(command, line, kind);
    }

    int Undo() { return doc->undoList.Undo(*doc, window); }
    int Redo() { return doc->undoList.Redo(*doc, window); }

    CFmtSettings settings;
    std::unique_ptr<CEditDoc> doc;
    FakeEditWnd window;
};
