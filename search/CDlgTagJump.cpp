#include "search/CDlgTagJump.h"

#include "core/CSystemCalls.h"
#include "resources/resource.h"

CDlgTagJump::CDlgTagJump()
{
    templateName = kTemplateName;
}

INT_PTR CDlgTagJump::Run(HINSTANCE instance, HWND owner)
{
    hInstance = instance;
    hOwner = owner;
    return ::DialogBoxParamW(instance, templateName, owner, &CDialog::StaticDlgProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CDlgTagJump::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    // The path is the box's text as it stands, never a format: it may hold any character.
    const std::wstring* path = nullptr;
    switch (LOWORD(wParam)) {
    case IDC_TAGJUMP_GREP:
        path = &grepResultPath;
        break;
    case IDC_TAGJUMP_ABSOLUTE:
        path = &absolutePath;
        break;
    case IDC_TAGJUMP_CURRENT:
        path = &currentFolderPath;
        break;
    case IDOK:
        ::EndDialog(dialog, 1);
        return TRUE;
    default:
        // Esc and the close box arrive as IDCANCEL and are left alone: only OK closes.
        return FALSE;
    }
    CSystemCalls::Get().MessageBoxW(dialog, path->c_str(), L"タルベルエディタ", MB_OK);
    return TRUE;
}
