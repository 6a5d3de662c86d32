#include "settings_ui/CDlgUser1.h"

#include <algorithm>

#include "resources/resource.h"

namespace {

constexpr int kLastOrder = 3;

}  // namespace

CDlgUser1::CDlgUser1(HINSTANCE instance)
{
    page.hInstance = instance;
    page.pszTemplate = kTemplateName;
    page.pszTitle = L"日付と時刻";
}

void CDlgUser1::OnInit()
{
    record.Read();
    const HWND order = ::GetDlgItem(hDlg, IDC_USER_ORDER);
    for (const wchar_t* item : {L"時刻と日付", L"日付と時刻", L"時刻", L"日付"}) {
        ::SendMessageW(order, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    ::SendMessageW(order, CB_SETCURSEL, static_cast<WPARAM>(record.stampOrder), 0);
    ::CheckRadioButton(hDlg, IDC_USER_TIME_ZERO, IDC_USER_TIME_NONE, IDC_USER_TIME_ZERO + record.timeStyle);
    ::CheckRadioButton(hDlg, IDC_USER_DATE_ZERO, IDC_USER_DATE_NONE, IDC_USER_DATE_ZERO + record.dateStyle);
    ::CheckDlgButton(hDlg, IDC_USER_ERA, record.useEra ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, IDC_USER_WEEKDAY, record.showWeekday ? BST_CHECKED : BST_UNCHECKED);
    ::SetFocus(order);
}

void CDlgUser1::OnCommand(int id)
{
    if (id == IDC_USER_ORDER) {
        const int chosen = static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_USER_ORDER, CB_GETCURSEL, 0, 0));
        record.stampOrder = std::clamp(chosen, 0, kLastOrder);
    } else if (id >= IDC_USER_TIME_ZERO && id <= IDC_USER_TIME_NONE) {
        record.timeStyle = id - IDC_USER_TIME_ZERO;
    } else if (id >= IDC_USER_DATE_ZERO && id <= IDC_USER_DATE_NONE) {
        record.dateStyle = id - IDC_USER_DATE_ZERO;
    } else if (id == IDC_USER_ERA) {
        record.useEra = ::IsDlgButtonChecked(hDlg, IDC_USER_ERA) == BST_CHECKED ? 1 : 0;
    } else if (id == IDC_USER_WEEKDAY) {
        record.showWeekday = ::IsDlgButtonChecked(hDlg, IDC_USER_WEEKDAY) == BST_CHECKED ? 1 : 0;
    }
}

INT_PTR CDlgUser1::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        hDlg = dialog;
        OnInit();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) >= IDC_USER_ORDER && LOWORD(wParam) <= IDC_USER_WEEKDAY) {
            OnCommand(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        const auto* note = reinterpret_cast<const NMHDR*>(lParam);
        if (note && note->code == static_cast<UINT>(PSN_APPLY)) {
            record.Write();
            return TRUE;
        }
        if (note && note->code == static_cast<UINT>(PSN_RESET)) {
            record.Read();
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}
