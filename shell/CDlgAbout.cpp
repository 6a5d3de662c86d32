#include "shell/CDlgAbout.h"

#include <cwchar>

#include "shell/CApp.h"

namespace {

constexpr int kVersionLineId = 1001;

}  // namespace

INT_PTR CDlgAbout::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The line comes from the application, whatever the template holds.
        const CApp& app = GetApp();
        wchar_t line[400] = {};
        swprintf(line, 400, L"%ls, バージョン %ls", app.title, app.versionText);
        ::SetDlgItemTextW(dialog, kVersionLineId, line);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
