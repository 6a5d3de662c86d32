#include "settings_ui/CDlgFmt7.h"

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

CFmtSettings* CDlgFmt7::record_ = nullptr;

namespace {

const FmtCheckBinding kChecks[] = {
    {IDC_FMT7_TOOLBAR, &CFmtSettings::toolbar},
    {IDC_FMT7_STATUS_BAR, &CFmtSettings::statusBar},
    {IDC_FMT7_OUTLINE, &CFmtSettings::outlineOn},
    {IDC_FMT7_BOOKMARK, &CFmtSettings::bookmarkOn},
};

}  // namespace

CDlgFmt7::CDlgFmt7(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT7", L"部品表示") {}

INT_PTR CDlgFmt7::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        record_ = SheetRecord(dialog);
        if (record_) {
            ShowChecks(dialog, kChecks, *record_);
        }
        ::SetFocus(::GetDlgItem(dialog, IDC_FMT7_TOOLBAR));
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const FmtCheckBinding* check = record_ ? FindCheck(kChecks, id) : nullptr;
        if (!check) {
            return FALSE;
        }
        StoreCheck(id, record_->*check->field);
        return TRUE;
    }
    case WM_NOTIFY:
        return OnSheetNote(lParam, record_) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
