#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/CPrnSettings.h"
#include "print/CPrintHost.h"
#include "win/CDialog.h"

class CFoldInfo;

// "印刷プロパティ": whether line numbers and the header are printed and the header template,
// kept in "印刷設定.ini" after OK; "折りたたみ" chooses the headings the folding print folds.
class CDlgPrintProp : public CDialog {
public:
    CDlgPrintProp(CPrintHost& host, HWND owner);
    ~CDlgPrintProp() override;

    // 1 after OK, -1 after キャンセル.
    INT_PTR Run();
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    HFONT font = nullptr;
    CFoldInfo* foldInfo = nullptr;
    std::vector<std::wstring> headings;
    int selection = 0;

    // The settings being edited, read from "印刷設定.ini" when the dialog opens.
    CPrnSettings settings;

private:
    void OnInitDialog();
    void OnCommand(int id);
    void Fold();
    void Write() const;
    void ShowMessage(const wchar_t* text) const;

    CPrintHost& host_;
};
