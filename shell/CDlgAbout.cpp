#include "shell/CDlgAbout.h"

#include <cwchar>

#include "resources/resource.h"
#include "shell/CApp.h"

namespace {

}  // namespace

INT_PTR CDlgAbout::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The line comes from the application, whatever the template holds.
        const CApp& app = GetApp();
        wchar_t line[400] = {};
        swprintf(line, 400, L"%ls, バージョン %ls", app.title, app.versionText);
        ::SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, line);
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
