#pragma once

#include <windows.h>

#include <vector>

class CEnvSettings;
class CFmtSettings;
class CMacro;
class CModalHost;
class CSearchFrame;
class CSearchWindow;

// What the search tools, the side panel and the tag jump ask of the program as a whole: the
// caption of their boxes and the disabling of every frame around their dialogs, the settings
// records, the program-wide modes, the macro engine and the list of frames. The application
// implements it and hands it down through its frames and edit windows; search code never sees
// the application.
class CSearchHost {
public:
    virtual ~CSearchHost() = default;

    // The caption of a message box that a search tool shows on its own behalf.
    virtual const wchar_t* BoxCaption() const = 0;
    // What disables every frame around a modal dialog of the search tools.
    virtual CModalHost& ModalHost() = 0;
    virtual HINSTANCE ProgramInstance() const = 0;
    // The settings of "書式設定.ini" and of "環境設定.ini".
    virtual CFmtSettings& FormatSettings() = 0;
    virtual CEnvSettings& EnvironmentSettings() = 0;
    // "書き換え禁止", program-wide.
    virtual bool ReadOnlyMode() const = 0;
    // The macro engine that records the search commands; null when there is none.
    virtual CMacro* MacroEngine() = 0;
    virtual HCURSOR ArrowCursor() const = 0;

    // Every frame in creation order, those queued for deletion too.
    virtual std::vector<CSearchFrame*> ListedFrames() = 0;
    // The frames not queued for deletion, in creation order.
    virtual std::vector<CSearchFrame*> LiveFrames() = 0;
    // The edit window that already shows the file at path (a full path, compared without
    // regard to case), brought forward; null when none does.
    virtual CSearchWindow* ShowOpenDocument(const wchar_t* path) = 0;
};
