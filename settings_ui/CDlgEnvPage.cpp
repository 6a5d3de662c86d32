#include "settings_ui/CDlgEnvPage.h"

#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"

CDlgEnvPage::CDlgEnvPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title)
{
    page.hInstance = instance;
    page.pszTemplate = templateName;
    page.pszTitle = title;
}

void CDlgEnvPage::TakeRecord(HWND dialog)
{
    hDlg = dialog;
    record = reinterpret_cast<CEnvSettings*>(::GetWindowLongPtrW(::GetParent(dialog), 0));
}

bool CDlgEnvPage::OnSheetNote(LPARAM lParam)
{
    const auto* note = reinterpret_cast<const NMHDR*>(lParam);
    if (!note || !record) {
        return false;
    }
    if (note->code == static_cast<UINT>(PSN_APPLY)) {
        CIniEnv().Write(*record);
        return true;
    }
    if (note->code == static_cast<UINT>(PSN_RESET)) {
        CIniEnv().Read(*record);
        return true;
    }
    return false;
}

bool CDlgEnvPage::StoreCheck(int id, int& value) const
{
    const int checked = ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? 1 : 0;
    if (checked == value) {
        return false;
    }
    value = checked;
    return true;
}
