#include "view/CDlgTabSpecify.h"

#include <cwchar>

#include "resources/resource.h"

bool CDlgTabSpecify::Run(HINSTANCE instance, HWND owner)
{
    hInstance = instance;
    templateName = L"IDD_TAB_SPECIFY";
    hOwner = owner;
    const INT_PTR result = ::DialogBoxParamW(instance, templateName, owner, CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    return result == 1 && tabCount >= 1 && tabCount <= 8;
}

INT_PTR CDlgTabSpecify::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        const HWND combo = ::GetDlgItem(dialog, IDC_TAB_COUNT);
        for (int count = 1; count <= 8; ++count) {
            // Full-width digits; the document's own size is marked as the default.
            wchar_t item[16] = {static_cast<wchar_t>(0xFF10 + count), L'\0'};
            if (count == tabCount) {
                wcscat(item, L"（既定）");
            }
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(tabCount - 1), 0);
        ::SetFocus(combo);
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_TAB_COUNT: {
            const LRESULT selected = ::SendDlgItemMessageW(dialog, IDC_TAB_COUNT, CB_GETCURSEL, 0, 0);
            tabCount = selected == CB_ERR ? 0 : static_cast<int32_t>(selected) + 1;
            return TRUE;
        }
        case IDOK:
            // Without a chosen count there is nothing to convert with: the same as cancel.
            ::EndDialog(dialog, tabCount >= 1 ? 1 : 0);
            return TRUE;
        case IDCANCEL:
            ::EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
