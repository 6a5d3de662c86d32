#include "settings_ui/CDlgEnvPage.h"

#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"
#include "settings_ui/COpenedRecord.h"

namespace {

// The record as the sheet's run found it, which Cancel puts back.
COpenedRecord<CEnvSettings>& OpenedRecord()
{
    static COpenedRecord<CEnvSettings> opened;
    return opened;
}

}  // namespace

CDlgEnvPage::CDlgEnvPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title, int firstControl,
                         int lastControl)
    : firstControl_(firstControl), lastControl_(lastControl)
{
    page.hInstance = instance;
    page.pszTemplate = templateName;
    page.pszTitle = title;
}

INT_PTR CDlgEnvPage::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        hDlg = dialog;
        record = reinterpret_cast<CEnvSettings*>(::GetWindowLongPtrW(::GetParent(dialog), 0));
        OpenedRecord().Keep(dialog, record);
        OnInitPage();
        // The page has put the focus on its first control.
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (!record || id < firstControl_ || id > lastControl_) {
            return FALSE;
        }
        OnCommand(id);
        return TRUE;
    }
    case WM_NOTIFY:
        return OnSheetNote(lParam) ? TRUE : FALSE;
    case WM_SETFOCUS:
        return OnPageFocus() ? TRUE : FALSE;
    default:
        return FALSE;
    }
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
        OpenedRecord().Restore(hDlg, record);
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
