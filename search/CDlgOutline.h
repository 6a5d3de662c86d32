#pragma once

#include <windows.h>

#include "win/CDialog.h"
#include "win/ControlFont.h"

class CFmtSettings;

// The outline settings "アウトライン設定": the expression, the sub-match shown and the three
// limits of the analysis. Every change of a box goes into the settings record at once, so
// documents analysed meanwhile use it; OK writes the five keys to "書式設定.ini", Cancel reads
// them back from there. The record is the one its owner window (the outline page) keeps in
// its first extra pointer.
class CDlgOutline : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_OUTLINE_CONFIG";

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    CFmtSettings* settings = nullptr;

private:
    void OnInitDialog(HWND dialog);
    void OnBoxChanged(HWND dialog, int id);

    CFontHandle font_;
    // After OK or Cancel the boxes' last notifications (their focus leaving as the dialog
    // goes) must not change the record again.
    bool ended_ = false;
};
