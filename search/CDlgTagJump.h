#pragma once

#include <windows.h>

#include <string>

#include "win/CDialog.h"

// "タグジャンプ": the modal dialog shown when no form of the caret's line names an existing
// file. Its three buttons show the path each form built (empty when a form built none); only
// OK closes it, Esc and the close box do not.
class CDlgTagJump : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_TAGJUMP_ERROR";

    CDlgTagJump();

    // Runs the dialog modally with owner as its owner; 1 when closed with OK.
    INT_PTR Run(HINSTANCE instance, HWND owner);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    std::wstring grepResultPath;
    std::wstring absolutePath;
    std::wstring currentFolderPath;
};
