#include "view/CDlgGoLine.h"

#include <algorithm>

#include "core/CEditDoc.h"
#include "resources/resource.h"

bool CDlgGoLine::Run(HINSTANCE instance, HWND owner)
{
    hInstance = instance;
    templateName = L"IDD_GOLINE";
    hOwner = owner;
    const INT_PTR result = ::DialogBoxParamW(instance, templateName, owner, CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    return result == IDOK;
}

INT_PTR CDlgGoLine::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        logicalButton_ = ::GetDlgItem(dialog, IDC_GOLINE_LOGICAL);
        numberEdit_ = ::GetDlgItem(dialog, IDC_GOLINE_NUMBER);
        ::CheckRadioButton(dialog, IDC_GOLINE_LOGICAL, IDC_GOLINE_PHYSICAL, IDC_GOLINE_LOGICAL);
        mode = 1;
        WriteLineNumber(dialog, IDC_GOLINE_NUMBER, doc->linesTotal);
        ime_.Detach(numberEdit_);
        // The user types a line number: the box has the focus, its number selected so that
        // typing replaces it.
        ::SetFocus(numberEdit_);
        ::SendMessageW(numberEdit_, EM_SETSEL, 0, -1);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_GOLINE_LOGICAL:
            WriteLineNumber(dialog, IDC_GOLINE_NUMBER, doc->linesTotal);
            return TRUE;
        case IDC_GOLINE_PHYSICAL:
            WriteLineNumber(dialog, IDC_GOLINE_NUMBER, doc->rowsTotal);
            return TRUE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            ime_.Restore();
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void CDlgGoLine::OnOk(HWND dialog)
{
    mode = ::IsDlgButtonChecked(dialog, IDC_GOLINE_LOGICAL) == BST_CHECKED ? 1 : 0;
    // Beyond the last line or row the jump could only stop there; the clamp keeps it short.
    const int last = std::max(1, mode ? doc->linesTotal : doc->rowsTotal);
    number = std::clamp(ReadLineNumber(dialog, IDC_GOLINE_NUMBER), 1, last);
    ime_.Restore();
    ::EndDialog(dialog, IDOK);
}
