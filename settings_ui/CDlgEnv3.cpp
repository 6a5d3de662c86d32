#include "settings_ui/CDlgEnv3.h"

#include "core/CEnvSettings.h"
#include "resources/resource.h"

CDlgEnv3::CDlgEnv3(HINSTANCE instance)
    : CDlgEnvPage(instance, L"IDD_ENVIRONMENT3", L"その他", IDC_ENV_IME, IDC_ENV_WHEEL)
{
}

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

void CDlgEnv3::OnInitPage()
{
    if (record) {
        for (int id = IDC_ENV_IME; id <= IDC_ENV_WHEEL; ++id) {
            ::CheckDlgButton(hDlg, id, *Field(id) ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    ::SetFocus(::GetDlgItem(hDlg, IDC_ENV_IME));
}

void CDlgEnv3::OnCommand(int id)
{
    StoreCheck(id, *Field(id));
}
