#pragma once

#include "core/UpdateFlags.h"

// The steps of the update step, in the one order in which they run: later steps rely on the
// results of earlier ones (the pane totals stored before the captions and the caret, the
// menu states set after the captions).
enum class UpdateStep {
    Document,         // UPD_DOCUMENT: panes back to the first line, split removed
    FitWidth,         // UPD_FITWIDTH with the configured client size on
    ImeEnd,           // UPD_IME_END while a composition runs
    ImeCommit,        // UPD_IME_COMMIT while a composition runs
    ImeCancel,        // UPD_IME_CANCEL while a composition runs
    Reformat,         // UPD_REFORMAT: every line laid out again
    TopLine,          // UPD_TOPLINE: panes re-laid out for their width
    Menus,            // UPD_MENUS: key bindings, signatures, menus rebuilt
    Styles,           // UPD_STYLES: window styles of the frame and its panes
    Layout,           // UPD_LAYOUT: the frame laid out again
    CheckTopLine,     // UPD_CHECKTOPLINE: split panes kept in step after an edit
    PaneTotals,       // UPD_CARET, UPD_LINENUMBERS or UPD_CAPTION: totals stored
    Selection,        // UPD_SELECTION outside box mode: caret after box mode ended
    LineNumberWidth,  // UPD_LINENUMBERS or UPD_CAPTION
    Caption,          // UPD_CAPTION: frame title and the active tab's caption
    AllCaptions,      // UPD_ALLCAPTIONS: frame title and every tab caption
    MenuState,        // UPD_MENUSTATE: the groups of the high word
    EditStates,       // UPD_LINENUMBERS or UPD_CAPTION: undo, redo, delete, cut, copy
    Focus,            // UPD_FOCUS
    StatusBar,        // UPD_CARET or UPD_STATUSBAR
    Caret,            // UPD_CARET: caret place and scroll positions
    Redraw,           // UPD_REDRAW: scroll ranges and repaint of every pane
    RedrawActive,     // UPD_REDRAWACTIVE without UPD_REDRAW: the active pane only
    RedrawLines,      // UPD_REDRAWLINES without UPD_REDRAW: the changed lines' rows and the caret's marks
};

constexpr int kUpdateStepCount = static_cast<int>(UpdateStep::RedrawLines) + 1;

class CUpdateTarget;

// Whether the step is asked for by the flags in the target's present state.
bool UpdateStepApplies(UpdateStep step, UpdateFlags flags, CUpdateTarget& target);

// Runs every step that applies, in order, reading the flags again after each step since a
// step may add to them. A step that throws ends the run (the exception passes on).
void RunUpdateSteps(UpdateFlags& flags, CUpdateTarget& target);
