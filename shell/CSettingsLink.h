#pragma once

#include "settings_ui/CSettingsHost.h"

class CApp;
class CFrameWnd;

// The application as the settings sheets, the colour layout and the per-extension dialog see
// it: the records of the application object, and the walk over every frame and edit window
// that makes them follow the settings.
class CSettingsLink : public CSettingsHost {
public:
    explicit CSettingsLink(CApp& app) : app_(app) {}

    CModalHost& ModalHost() override;
    CFmtSettings& FormatSettings() override;
    CEnvSettings& EnvSettings() override;
    int& LastPage(Sheet sheet) override;
    int& Switch(ExtensionSwitch which) override;
    std::vector<std::wstring> PluginCaptions() const override;

    void CancelComposition(HWND frame) override;
    void HidePopups() override;
    void AfterFormatSettings(HWND runningFrame, bool cancelled) override;
    void AfterEnvSettings(bool cancelled) override;
    bool PrepareColorLayout(HWND frame) override;
    void AfterColorLayout(HWND runningFrame) override;

private:
    // The listed frame with that window, or null.
    CFrameWnd* FrameOf(HWND window) const;
    // The frames that still have their window, in list order.
    std::vector<CFrameWnd*> LiveFrames() const;
    void ApplyRenderingValues();
    void CopyFormatToFrame(CFrameWnd& frame, const CFrameWnd* running, bool takeSwitches);
    void RefreshFrame(CFrameWnd& frame);

    CApp& app_;
};
