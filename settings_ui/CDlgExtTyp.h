#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/CDialog.h"

class CSettingsHost;

// The per-extension settings dialog ("拡張子別の設定"): maps file extensions to format files
// in "拡張子別設定.ini", button by button, and edits the per-extension switches of the
// application, which are written when the dialog closes.
class CDlgExtTyp : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_EXTTYP";
    static constexpr size_t kMaxExtensions = 100;

    explicit CDlgExtTyp(CSettingsHost& host);
    ~CDlgExtTyp() override;

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The keys of section "拡張子" in the order the combo box shows them.
    std::vector<std::wstring> extensions;

private:
    void OnInit();
    void OnCommand(int id, int notification);
    void OnExtensionChosen();
    // The format file registered for extension (looked up in lower case); empty when none.
    std::wstring FormatFileOf(const std::wstring& extension) const;
    void ChooseFormatFile();
    void Register();
    void Unregister();
    void Clear();
    void SyncSwitch(int id, int& value);
    void Close();
    std::wstring ItemText(int id) const;
    void ReleaseFont();

    CSettingsHost& host_;
    std::wstring path_;
    std::wstring lastExtension_;
    HFONT font_ = nullptr;
};
