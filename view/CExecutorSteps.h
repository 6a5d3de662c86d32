#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"

class CSelection;

// What the executors of a pane run around each command, and what the pre-command step reads
// and changes. The pane implements it over its parts (a missing part raises its name); tests
// record the calls.
class CExecutorSteps {
public:
    virtual ~CExecutorSteps() = default;

    // Program-wide "書き換え禁止".
    virtual bool ReadOnly() = 0;
    // An input-method composition is open in the pane's frame window.
    virtual bool FrameComposing() = 0;
    // The update step of the pane's edit window with these flags, at once.
    virtual void UpdateNow(UpdateFlags flags) = 0;

    // The open completion popup may take the command; true when it did.
    virtual bool OnCompletionKey(uint32_t command, WPARAM wParam, UpdateFlags& flags) = 0;
    // The command itself, from the executor's table.
    virtual void RunCommand(uint32_t command, WPARAM wParam, LPARAM lParam, int selectionDeleted,
                            UpdateFlags& flags) = 0;
    // Whether a macro engine exists, and the recording of a command into it.
    virtual bool MacroExists() = 0;
    virtual void Record(uint32_t command, WPARAM wParam, LPARAM lParam) = 0;
    virtual void OnQuickHint(uint32_t command, WPARAM wParam) = 0;

    // What the pre-command step works on: the document's selection, the caret's index in its
    // line (-1 beyond the line end), the document's "フリー時タブ挿入", and the text part.
    virtual CSelection& Selection() = 0;
    virtual int32_t CaretIndex() = 0;
    virtual bool FreeCursorTabs() = 0;
    virtual int DeleteSelection(UpdateFlags& flags, uint32_t command) = 0;
    virtual int DeleteBoxSelection(UpdateFlags& flags, uint32_t command) = 0;
    virtual void FillToCaretWithSpaces(UpdateFlags& flags) = 0;
    virtual void FillToCaretWithTabs(UpdateFlags& flags) = 0;
};
