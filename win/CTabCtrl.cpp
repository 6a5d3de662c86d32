#include "win/CTabCtrl.h"

#include <commctrl.h>

int CTabCtrl::SetFont(const wchar_t* face)
{
    return SetControlFont(hWnd, font, 15, face);
}

void CTabCtrl::SetCurSelNotify(int index)
{
    if (::SendMessageW(hWnd, TCM_GETCURSEL, 0, 0) == index) {
        return;
    }
    ::SendMessageW(hWnd, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR header = {};
    header.hwndFrom = hWnd;
    header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hWnd));
    header.code = TCN_SELCHANGE;
    ::SendMessageW(::GetParent(hWnd), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}
