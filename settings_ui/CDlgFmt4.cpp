#include "settings_ui/CDlgFmt4.h"

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

CFmtSettings* CDlgFmt4::record_ = nullptr;

namespace {

const FmtCheckBinding kChecks[] = {
    {IDC_FMT4_URL, &CFmtSettings::urlHighlight},
    {IDC_FMT4_CLICK_URL, &CFmtSettings::clickableUrl},
    {IDC_FMT4_BRACKETS, &CFmtSettings::bracketHighlight},
    {IDC_FMT4_HOME_TO_TAB, &CFmtSettings::homeToTab},
    {IDC_FMT4_GROUP_DELIMITERS, &CFmtSettings::groupDelimiters},
};

}  // namespace

CDlgFmt4::CDlgFmt4(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT4", L"動作２") {}

void CDlgFmt4::EnableClickUrl()
{
    EnableControls(hDlg, {IDC_FMT4_CLICK_URL}, record_->urlHighlight != 0);
}

void CDlgFmt4::OnInit()
{
    if (!record_) {
        return;
    }
    ShowChecks(hDlg, kChecks, *record_);
    EnableClickUrl();
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT4_URL));
}

INT_PTR CDlgFmt4::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        record_ = SheetRecord(dialog);
        OnInit();
        // The focus was put on the URL box.
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const FmtCheckBinding* check = record_ ? FindCheck(kChecks, id) : nullptr;
        if (!check) {
            return FALSE;
        }
        if (StoreCheck(id, record_->*check->field) && id == IDC_FMT4_URL) {
            EnableClickUrl();
        }
        return TRUE;
    }
    case WM_NOTIFY:
        return OnSheetNote(lParam, record_) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
