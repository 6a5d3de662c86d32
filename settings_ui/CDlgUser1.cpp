#include "settings_ui/CDlgUser1.h"

#include <algorithm>

namespace {

constexpr int kTimeNotPaddedId = 14004;
constexpr int kDateNotPaddedId = 14007;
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
    const HWND order = ::GetDlgItem(hDlg, kOrderId);
    for (const wchar_t* item : {L"時刻と日付", L"日付と時刻", L"時刻", L"日付"}) {
        ::SendMessageW(order, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    ::SendMessageW(order, CB_SETCURSEL, static_cast<WPARAM>(record.stampOrder), 0);
    ::CheckRadioButton(hDlg, kTimeZeroId, kTimeNotPaddedId, kTimeZeroId + record.timeStyle);
    ::CheckRadioButton(hDlg, kDateZeroId, kDateNotPaddedId, kDateZeroId + record.dateStyle);
    ::CheckDlgButton(hDlg, kEraId, record.useEra ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, kWeekdayId, record.showWeekday ? BST_CHECKED : BST_UNCHECKED);
    ::SetFocus(order);
}

void CDlgUser1::OnCommand(int id)
{
    if (id == kOrderId) {
        const int chosen = static_cast<int>(::SendDlgItemMessageW(hDlg, kOrderId, CB_GETCURSEL, 0, 0));
        record.stampOrder = std::clamp(chosen, 0, kLastOrder);
    } else if (id >= kTimeZeroId && id <= kTimeNotPaddedId) {
        record.timeStyle = id - kTimeZeroId;
    } else if (id >= kDateZeroId && id <= kDateNotPaddedId) {
        record.dateStyle = id - kDateZeroId;
    } else if (id == kEraId) {
        record.useEra = ::IsDlgButtonChecked(hDlg, kEraId) == BST_CHECKED ? 1 : 0;
    } else if (id == kWeekdayId) {
        record.showWeekday = ::IsDlgButtonChecked(hDlg, kWeekdayId) == BST_CHECKED ? 1 : 0;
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
        if (LOWORD(wParam) >= kOrderId && LOWORD(wParam) <= kWeekdayId) {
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
