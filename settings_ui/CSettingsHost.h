#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CEnvSettings;
class CFmtSettings;
class CModalHost;

// What the settings sheets, the colour layout and the per-extension dialog ask of the
// application: the records they edit, where each sheet last stood, and that every frame
// follows the settings afterwards. The application implements it and hands it down; the
// settings code never sees a frame or an edit window, only the frame's window.
class CSettingsHost {
public:
    enum Sheet { kFormatSheet, kUserSheet, kEnvSheet };
    enum ExtensionSwitch { kApplyExtensions, kReadExtensionFormat, kInitOnFormat };

    virtual ~CSettingsHost() = default;

    // The host of the sheets' loops and of every settings message box.
    virtual CModalHost& ModalHost() = 0;
    virtual CFmtSettings& FormatSettings() = 0;
    virtual CEnvSettings& EnvSettings() = 0;
    // The page a sheet showed when it last ended with OK or Cancel.
    virtual int& LastPage(Sheet sheet) = 0;
    // A switch of "拡張子別設定.ini": "適用する", "書式設定を読込", "書式設定時、初期化".
    virtual int& Switch(ExtensionSwitch which) = 0;
    // The captions of the plug-in menu entries, in menu order.
    virtual std::vector<std::wstring> PluginCaptions() const = 0;

    // The composition running in the frame is dropped before a sheet opens over it.
    virtual void CancelComposition(HWND frame) = 0;
    // The completion and hint popups of every frame are hidden.
    virtual void HidePopups() = 0;
    // Every frame and edit window shows what the format settings hold after the sheet that
    // ran over frame runningFrame; documents of other tabs keep their own format unless
    // "書式設定時、初期化" is on. After a cancelled sheet (cancelled) the frames keep the
    // panels and bars they show, which the user may have switched with the menu commands.
    virtual void AfterFormatSettings(HWND runningFrame, bool cancelled) = 0;
    // Every frame follows the environment settings as they stand after the sheet; after OK the
    // search dialogs' texts are emptied, after Cancel (cancelled) they stay.
    virtual void AfterEnvSettings(bool cancelled) = 0;
    // Before a colour layout is read in frame: false when the frame has no active pane to show
    // it in, else the pane's painter is made and a composition is dropped.
    virtual bool PrepareColorLayout(HWND frame) = 0;
    // The colours of the format settings shown in every frame, as AfterFormatSettings does for
    // the documents' formats; selections are dropped everywhere.
    virtual void AfterColorLayout(HWND runningFrame) = 0;
};
