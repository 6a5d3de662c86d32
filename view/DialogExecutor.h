#pragma once

#include <windows.h>

#include <cstdint>

#include "core/UpdateFlags.h"
#include "view/CCommandCall.h"

class CEditView;
class CIniPrn;
class CModalHost;

// The command table of the dialog executor: the commands that open a dialog on the pane
// (line jump, search and replace, grep, font, the continuation of a search into other texts).
// The search dialog and grep family belong to the edit window, which runs them for the pane.
void RunDialogCommand(CEditView& pane, const CCommandCall& call, UpdateFlags& flags);

// Its macro twin: the dialog's answers come from the macro statement's texts and numbers.
void RunDialogCommandFromMacro(CEditView& pane, const CCommandCall& call, const wchar_t* const* texts,
                               const int32_t* numbers, UpdateFlags& flags);

// Page setup: the margins of the print settings file preset the system dialog, and after OK
// they are written back; each clamped to 0..5000 both ways. True when the user chose OK; the
// margins written (left, top, right, bottom) are then in margins. The host's windows are
// disabled while the dialog is open.
bool EditPageMargins(CModalHost& host, CIniPrn& file, HWND owner, int32_t margins[4]);
// The four margins of a macro statement (left, top, right, bottom), clamped, into the print
// settings file.
void WritePageMargins(CIniPrn& file, const int32_t* numbers);
