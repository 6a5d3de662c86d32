#include "settings_ui/CDlgEnv3.h"

#include "core/CEnvSettings.h"
#include "resources/resource.h"

CDlgEnv3::CDlgEnv3(HINSTANCE instance) : CDlgEnvPage(instance, L"IDD_ENVIRONMENT3", L"その他") {}

int* CDlgEnv3::Field(int id) const
{
    switch (id) {
    case IDC_ENV_IME:
        return &record->imeOnAtStart;
    case IDC_ENV_PRINTER_PROPERTIES:
        return &record->restorePrinterProperties;
    case IDC_ENV_PRINT_FORMAT:
        return &record->restorePrintFormat;
    default:
        return &record->wheelViewUnderMouse;
    }
}

INT_PTR CDlgEnv3::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        TakeRecord(dialog);
        if (record) {
            for (int id = IDC_ENV_IME; id <= IDC_ENV_WHEEL; ++id) {
                ::CheckDlgButton(dialog, id, *Field(id) ? BST_CHECKED : BST_UNCHECKED);
            }
        }
        ::SetFocus(::GetDlgItem(dialog, IDC_ENV_IME));
        return FALSE;
    case WM_COMMAND:
        if (record && LOWORD(wParam) >= IDC_ENV_IME && LOWORD(wParam) <= IDC_ENV_WHEEL) {
            StoreCheck(LOWORD(wParam), *Field(LOWORD(wParam)));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
