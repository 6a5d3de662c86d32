#include "settings_ui/CDlgFmtPage.h"

#include <stdlib.h>
#include <algorithm>

#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"

CDlgFmtPage::CDlgFmtPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title)
{
    page.hInstance = instance;
    page.pszTemplate = templateName;
    page.pszTitle = title;
}

CFmtSettings* CDlgFmtPage::SheetRecord(HWND dialog)
{
    return reinterpret_cast<CFmtSettings*>(::GetWindowLongPtrW(::GetParent(dialog), 0));
}

bool CDlgFmtPage::OnSheetNote(LPARAM lParam, CFmtSettings* record)
{
    const auto* note = reinterpret_cast<const NMHDR*>(lParam);
    if (!note || !record) {
        return false;
    }
    if (note->code == static_cast<UINT>(PSN_APPLY)) {
        CIniFmt().Write(*record);
        return true;
    }
    if (note->code == static_cast<UINT>(PSN_RESET)) {
        CIniFmt().Read(*record);
        return true;
    }
    return false;
}

bool CDlgFmtPage::StoreCheck(int id, int& value) const
{
    const int checked = ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? 1 : 0;
    if (checked == value) {
        return false;
    }
    value = checked;
    return true;
}

bool CDlgFmtPage::StoreNumber(int id, int low, int high, int& value) const
{
    wchar_t text[32] = {};
    ::GetDlgItemTextW(hDlg, id, text, 32);
    const int number = std::clamp(::_wtoi(text), low, high);
    if (number == value) {
        return false;
    }
    value = number;
    return true;
}
