#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"

class CExecutorSteps;

// The executors of a pane: every command runs the same steps in one order around it.
enum class ExecutorKind {
    Edit,             // edit commands; the hooks and recording only for the user's commands
    Dialog,           // commands that open dialogs; each records its own arguments
    DialogFromMacro,  // their macro twin: no recording
    File,             // file commands: no pre-command step
};

// The pre-command step: refuses editing in read-only mode (command becomes 0), deletes the
// selection that the command replaces and fills the gap before a caret that stands beyond
// the end of its line, leaving the fill's undo group open for the command's insertion.
// caretIndex is read again after every change; selectionDeleted tells whether a selection
// was deleted.
void PreCommand(CExecutorSteps& steps, UpdateFlags& flags, int32_t& caretIndex, uint32_t& command,
                int& selectionDeleted);

// Runs one command through its executor's steps: early refusal, completion hook, pre-command
// step, the command, recording and quick hint. interactive says the command comes from the
// user (the router, the input-method commit); only the edit executor reads it. A missing
// pane part passes through unchanged to the caller.
UpdateFlags RunExecutor(CExecutorSteps& steps, ExecutorKind kind, uint32_t command, WPARAM wParam, LPARAM lParam,
                        int interactive);
