#include "settings_ui/CDlgEnv3.h"

#include "core/CEnvSettings.h"

CDlgEnv3::CDlgEnv3(HINSTANCE instance) : CDlgEnvPage(instance, L"IDD_ENVIRONMENT3", L"その他") {}

int* CDlgEnv3::Field(int id) const
{
    switch (id) {
    case kImeId:
        return &record->imeOnAtStart;
    case kPrinterPropertiesId:
        return &record->restorePrinterProperties;
    case kPrintFormatId:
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
            for (int id = kImeId; id <= kWheelId; ++id) {
                ::CheckDlgButton(dialog, id, *Field(id) ? BST_CHECKED : BST_UNCHECKED);
            }
        }
        ::SetFocus(::GetDlgItem(dialog, kImeId));
        return FALSE;
    case WM_COMMAND:
        if (record && LOWORD(wParam) >= kImeId && LOWORD(wParam) <= kWheelId) {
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
