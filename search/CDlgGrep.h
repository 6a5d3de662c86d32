#pragma once

#include <windows.h>

#include <cstdint>

#include "core/CEnvSettings.h"
#include "core/Encoding.h"
#include "win/CDialog.h"
#include "win/ControlFont.h"

class CSearchHost;
class CSearchWindow;

// "Grepで検索": the modal request dialog of grep. It shows the grep request of the
// environment settings, and on "検索" saves it (the histories, the extension text and the
// switches) to "環境設定.ini" and ends with 1, after which the caller runs the grep; the
// request is left in the macro recorder while it records. Cancel saves nothing and ends
// with 0.
class CDlgGrep : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_GREP";
    static constexpr int kTextSize = CEnvSettings::kShortText;
    static constexpr int kPathSize = CEnvSettings::kPathText;

    CDlgGrep(CEnvSettings* settings, CSearchWindow* window);

    // Runs the dialog modally; 1 when the request was accepted and saved, else 0.
    INT_PTR Run(HINSTANCE instance, HWND owner);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    CEnvSettings* env;
    CSearchWindow* editWnd;
    // The program whose macro engine records the request: the edit window's; null for none.
    CSearchHost* host;
    // As typed: the walk adds the separator a folder without one needs.
    wchar_t folder[kPathSize] = {};
    wchar_t searchText[kTextSize] = {};
    wchar_t extensions[kPathSize] = {};
    EncodingIndex encoding = -1;
    uint32_t wholeWord = 0;
    uint32_t matchCase = 0;
    uint32_t regularExpression = 0;
    uint32_t subfolders = 0;
    uint32_t showProgress = 0;
    CFontHandle font;

protected:
    // Writes the environment settings to "環境設定.ini".
    virtual void WriteSettings();

private:
    void OnInitDialog(HWND dialog);
    void OnCommand(int id);
    void OnBrowse();
    void OnSearch();
    void ReadTexts();
    void RecordRequest() const;
    void SaveRequest();
    uint32_t Check(int id) const;
};
