#pragma once

#include "core/UpdateFlags.h"
#include "view/CCommandCall.h"

class CEditView;

// The commands of the dialog executor that belong to the frame's search dialog and to the
// grep and date-list family: the search dialog, find and replace, grep, the file list by date
// and the hand-over of a search from another text. The edit window runs them for its panes.
void RunPaneSearchCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags);
// The same from a macro statement, with its texts and numbers (never null).
void RunPaneSearchCommandFromMacro(CEditView& pane, const CCommandCall& call, const wchar_t* const* texts,
                                   const int32_t* numbers, UpdateFlags& flags);
