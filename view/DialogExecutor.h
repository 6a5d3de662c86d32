#pragma once

#include <cstdint>

#include "core/UpdateFlags.h"
#include "view/CCommandCall.h"

class CEditView;

// The command table of the dialog executor: the commands that open a dialog on the pane
// (line jump, search and replace, grep, font, the continuation of a search into other texts).
void RunDialogCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags);

// Its macro twin: the dialog's answers come from the macro statement's texts and numbers.
void RunDialogCommandFromMacro(CEditView& pane, const CCommandCall& call, const wchar_t* const* texts,
                               const int32_t* numbers, UpdateFlags& flags);
