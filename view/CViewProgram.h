#pragma once

#include <windows.h>

#include "core/UpdateFlags.h"
#include "win/CModalHost.h"

class CD2DContext;
class CEnvSettings;
class CFmtSettings;
class CMacroRecorder;
class CPrintHost;
class CViewHost;
class CWordList;

// What the panes and the frame's popups ask of the program as a whole: the caption of their
// boxes and the disabling of every frame around their dialogs (as the widgets ask), the
// settings records, the program-wide modes, the macro engine, the plug-ins, the completion
// words and the opening of documents in other tabs and frames. The application implements it
// and hands it down through the edit windows; the panes never see the application.
class CViewProgram : public CModalHost {
public:
    // The settings of "書式設定.ini" and of "環境設定.ini".
    virtual CFmtSettings& FormatSettings() = 0;
    virtual CEnvSettings& EnvironmentSettings() = 0;
    // The "適用する" switch of the per-extension settings.
    virtual int ExtensionApply() const = 0;
    virtual HINSTANCE ProgramInstance() const = 0;

    virtual bool InsertMode() const = 0;
    virtual void ToggleInsertMode() = 0;
    // "書き換え禁止": switching it refreshes the menus of every frame.
    virtual bool ReadOnlyMode() const = 0;
    virtual void ToggleReadOnlyMode() = 0;
    // After more auto-repeated arrow keys than this, the caret moves twice per key message.
    virtual int KeyRepeatThreshold() const = 0;
    // Display rows above which the full reformat shows its progress dialog.
    virtual int ReformatThreshold() const = 0;

    // The Direct2D/DirectWrite context; null where it could not be made.
    virtual CD2DContext* Direct2D() = 0;
    // The macro engine; null when there is none.
    virtual CMacroRecorder* MacroRecorder() = 0;
    // Runs plug-in menu entry index over the frame with that window; what the update step
    // must refresh.
    virtual UpdateFlags CallPlugin(int index, HWND frameWindow) = 0;
    // What printing asks of the program.
    virtual CPrintHost& PrintHost() = 0;

    // The completion words, shared by every frame.
    virtual CWordList& WordList() = 0;
    // Every frame's completion popup hidden and emptied: its items point into the word list,
    // which is about to change.
    virtual void ForgetCompletionWords() = 0;

    // Brings the tab that shows the document at path (a full path) forward with a warning; true
    // when one was found.
    virtual bool ActivateOpenDocument(const wchar_t* path) = 0;
    // A new shown frame with one empty tab; its edit window, or null after the refusal's box.
    virtual CViewHost* NewFrameWithTab() = 0;

    // A message box, text formatted with printf rules, shown with every frame disabled.
    int MessageBoxF(HWND owner, UINT type, const wchar_t* caption, const wchar_t* format, ...);
};
