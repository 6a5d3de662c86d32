#pragma once

#include <cstdint>

#include "core/UpdateFlags.h"
#include "view/CCommandCall.h"

class CEditView;

// The command table of the file executor: new, open, open in a tab or window, the history,
// save, save as, reload with an encoding.
void RunFileCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags);

// Its macro twin: the path and the six numbers of the macro statement stand for the dialogs.
// FileMacroRefused decides before anything runs whether the statement is refused (a path too
// long, with the box that says so); FileMacroCommand turns file_new and file_open into the
// command of their destination (another tab or window), which read-only mode allows.
bool FileMacroRefused(CEditView& pane, uint32_t command, const wchar_t* path, const int32_t* numbers);
uint32_t FileMacroCommand(uint32_t command, const int32_t* numbers);
void RunFileCommandFromMacro(CEditView& pane, const CCommandCall& call, const wchar_t* path, const int32_t* numbers,
                             UpdateFlags& flags);
