#pragma once

#include "core/UpdateFlags.h"
#include "view/CCommandCall.h"

class CEditCommandPane;
class CEditView;
class CMacroRecorder;

// The command table of the edit executor: typing, line breaks, the cursor and selection
// commands, deleting, undo and redo, the modes, the wrap commands, the conversions, signatures,
// plug-in and macro items. A part the command needs and the pane lacks raises its name.
void RunEditCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags);
void RunEditCommand(CEditCommandPane& pane, const CCommandCall& call, UpdateFlags& flags);

// Records an interactive edit command into the recording macro engine.
void RecordEditCommand(CEditView& pane, const CCommandCall& call);
// What the engine's recording hook is given for the command: the typed character of 10001,
// 10004 (a tab) and 10208, the text of 10002 and 10216, the signature index of 10405 as the
// recorder's number 0; 10406 and 10407 are never recorded.
void RecordEditCommand(CMacroRecorder& macro, const CCommandCall& call);
