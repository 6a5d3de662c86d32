#pragma once

#include <windows.h>

#include <cstdint>

#include "core/CEnvSettings.h"
#include "win/CDialog.h"
#include "win/ControlFont.h"

class CSearchHost;
class CSearchWindow;

// "日時順で出力": the modal request dialog of the file list by date. It shows the date-list
// request of the environment settings, and on "出力" saves it (the folder history, the
// extension text and the seven options) to "環境設定.ini" and ends with 1, after which the
// caller lists the files; the request is left in the macro recorder while it records.
// Cancel saves nothing and ends with 0.
class CDlgSortDate : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_SORTDATE";
    static constexpr int kPathSize = CEnvSettings::kPathText;

    CDlgSortDate(CEnvSettings* settings, CSearchWindow* window);

    // Runs the dialog modally; 1 when the request was accepted and saved, else 0.
    INT_PTR Run(HINSTANCE instance, HWND owner);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    CEnvSettings* env;
    CSearchWindow* editWnd;
    // The program whose macro engine records the request: the edit window's; null for none.
    CSearchHost* host;
    // As typed: the walk adds the separator a folder without one needs.
    wchar_t folder[kPathSize] = {};
    wchar_t extensions[kPathSize] = {};
    uint32_t outCreated = 0;
    uint32_t outAccessed = 0;
    uint32_t outWritten = 0;
    int32_t sortKey = 2;
    uint32_t ascending = 1;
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
    void OnOutput();
    void RecordRequest() const;
    void SaveRequest();
    uint32_t Check(int id) const;
};
