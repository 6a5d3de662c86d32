#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/CDialog.h"

class CFoldInfo;

// "折りたたみ印刷": the outline headings of the document with check boxes; every checked
// heading folds the lines under it in the folding print.
class CDlgFold : public CDialog {
public:
    explicit CDlgFold(HWND owner);

    // 1 after OK (the folds applied), -1 after キャンセル or without a heading.
    INT_PTR Run();
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Folds the block of every checked heading.
    void Apply();

    CFoldInfo* foldInfo = nullptr;
    std::vector<std::wstring> headings;

private:
    void OnInitDialog();
    LRESULT OnNotify(const NMHDR& header);

    HWND tree_ = nullptr;
};
