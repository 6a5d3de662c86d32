#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/UpdateFlags.h"

class CEditTarget;
class CMacroRecorder;
class CView;
class CView_Clip;
class CView_Move;
class CView_Text;
class CViewProgram;

// A pane as the edit commands see it: its context and parts, and what they reach of its edit
// window, its frame and the program. The pane implements it over its own members; tests
// implement it over parts of their own. A part the pane lacks is raised as its name, a wide
// string ("Text", "Move", "Clip"), which ends the command.
class CEditCommandPane {
public:
    virtual ~CEditCommandPane() = default;

    // The pane's context: the document, the caret and the current line.
    virtual CView& Context() = 0;
    virtual CView_Text& Text() = 0;
    virtual CView_Move& Move() = 0;
    virtual CView_Clip& Clip() = 0;
    // Whether the pane has a clipboard part, for the commands that quietly do nothing without.
    virtual bool HasClip() = 0;
    // The edit window for the operations that work on it as a whole (conversions, undo).
    virtual CEditTarget& Target() = 0;

    virtual HWND PaneWindow() = 0;
    // The frame window that holds the pane's edit window.
    virtual HWND FrameWindow() = 0;
    // An input-method composition is open in the frame.
    virtual bool FrameComposing() = 0;
    // The frame's search dialog window; null when it is not open.
    virtual HWND SearchDialogWindow() = 0;
    // The edit window's flag that paints the matches of the last search.
    virtual int32_t& SearchHighlight() = 0;

    // The full path of a settings file of the program folder ("署名.ini", "ユーザ設定.ini").
    virtual std::wstring SettingsPath(const wchar_t* fileName) = 0;
    // The program: its settings, modes and the caption of the commands' boxes.
    virtual CViewProgram& Program() = 0;
    // The macro engine; null when there is none.
    virtual CMacroRecorder* Macro() = 0;
    // Runs plug-in menu entry index over the pane's frame; what the update step must refresh.
    virtual UpdateFlags CallPlugin(int index) = 0;
    // Opens the frame's print preview of the pane's document; false when the pane has no
    // frame with a preview.
    virtual bool OpenPrintPreview() = 0;
    // The identifiers of the pane's document join the application's completion words; the
    // frame's completion list selects its first item.
    virtual void BuildAutoDictionary() = 0;
    // Tag jump from the caret's line: 1 when a file was found and shown at its line; 0 when
    // nothing was found (after the "not found" dialog) or it could not be shown.
    virtual int TagJump() = 0;
};
