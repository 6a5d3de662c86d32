#pragma once

#include "core/UpdateFlags.h"
#include "view/CCommandCall.h"

class CEditView;

// The command table of the edit executor: typing, line breaks, the cursor and selection
// commands, deleting, undo and redo, the modes, the wrap commands, the conversions, signatures,
// plug-in and macro items. A part the command needs and the pane lacks raises its name.
void RunEditCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags);

// Records an interactive edit command into the recording macro engine.
void RecordEditCommand(CEditView& pane, const CCommandCall& call);
