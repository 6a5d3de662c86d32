#include "win/CDlgProgress.h"

#include <commctrl.h>

namespace {

constexpr int kCaptionId = 2901;
constexpr int kProgressId = 2902;

}  // namespace

CDlgProgress::~CDlgProgress()
{
    // The owner registered the dialog and takes it out of the registry itself; only the
    // binding goes, in case the window outlives the object.
    if (hDlg && ::IsWindow(hDlg) && FromHandle(hDlg) == this) {
        ::SetWindowLongPtrW(hDlg, GWLP_USERDATA, 0);
    }
    hDlg = nullptr;
}

INT_PTR CDlgProgress::DlgProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        hCaption = ::GetDlgItem(dialog, kCaptionId);
        hProgress = ::GetDlgItem(dialog, kProgressId);
        ::SetWindowTextW(hCaption, caption);
        ::SendMessageW(hProgress, PBM_SETRANGE32, static_cast<WPARAM>(rangeMin), rangeMax);
        ::SendMessageW(hProgress, PBM_SETSTEP, static_cast<WPARAM>(step), 0);
        // No close box: only the owner ends the dialog.
        ::SetWindowLongPtrW(dialog, GWL_STYLE,
                            ::GetWindowLongPtrW(dialog, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_SYSMENU));
        ::SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        return TRUE;
    case WM_DESTROY:
        return TRUE;
    default:
        return FALSE;
    }
}
