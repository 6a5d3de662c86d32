#include "settings_ui/CDlgFmt2.h"

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

CFmtSettings* CDlgFmt2::record_ = nullptr;

namespace {

const FmtCheckBinding kChecks[] = {
    {IDC_FMT2_EXACT_SCROLL, &CFmtSettings::exactScroll},
    {IDC_FMT2_HORZ_SCROLLBAR, &CFmtSettings::horzScrollBar},
    {IDC_FMT2_VERT_SCROLLBAR, &CFmtSettings::vertScrollBar},
    {IDC_FMT2_SCROLL_INFO, &CFmtSettings::scrollInfo},
    {IDC_FMT2_BORDER, &CFmtSettings::borderLine},
    {IDC_FMT2_CLIENT_EDGE, &CFmtSettings::extendedEdge},
    {IDC_FMT2_FIXED_SIZE, &CFmtSettings::fixedWindowSize},
    {IDC_FMT2_CLIENT_SIZE, &CFmtSettings::clientSizeGiven},
    {IDC_FMT2_REMEMBER_SIZE, &CFmtSettings::rememberClientSize},
};

}  // namespace

CDlgFmt2::CDlgFmt2(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT2", L"外観") {}

void CDlgFmt2::EnableSizeControls()
{
    EnableControls(hDlg, {IDC_FMT2_CLIENT_WIDTH, IDC_FMT2_CLIENT_HEIGHT, IDC_FMT2_REMEMBER_SIZE},
                   record_->clientSizeGiven != 0);
}

void CDlgFmt2::OnInit()
{
    if (!record_) {
        return;
    }
    const CFmtSettings& record = *record_;
    ::CheckRadioButton(hDlg, IDC_FMT2_WINDOWS_CARET, IDC_FMT2_CONSOLE_CARET,
                       record.consoleCaret ? IDC_FMT2_CONSOLE_CARET : IDC_FMT2_WINDOWS_CARET);
    ShowChecks(hDlg, kChecks, record);
    ShowNumber(hDlg, IDC_FMT2_CLIENT_WIDTH, record.clientWidth);
    ShowNumber(hDlg, IDC_FMT2_CLIENT_HEIGHT, record.clientHeight);
    EnableSizeControls();
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT2_CONSOLE_CARET));
}

void CDlgFmt2::OnCommand(int id)
{
    if (const FmtCheckBinding* check = FindCheck(kChecks, id)) {
        if (StoreCheck(id, record_->*check->field) && id == IDC_FMT2_CLIENT_SIZE) {
            EnableSizeControls();
        }
        return;
    }
    switch (id) {
    case IDC_FMT2_WINDOWS_CARET:
    case IDC_FMT2_CONSOLE_CARET:
        if (::IsDlgButtonChecked(hDlg, id) == BST_CHECKED) {
            const int console = id == IDC_FMT2_CONSOLE_CARET ? 1 : 0;
            if (console != record_->consoleCaret) {
                record_->consoleCaret = console;
            }
        }
        break;
    case IDC_FMT2_CLIENT_WIDTH:
        StoreNumber(id, 320, 1920, record_->clientWidth);
        break;
    case IDC_FMT2_CLIENT_HEIGHT:
        StoreNumber(id, 240, 1080, record_->clientHeight);
        break;
    default:
        break;
    }
}

INT_PTR CDlgFmt2::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        record_ = SheetRecord(dialog);
        OnInit();
        // The focus was put on the console caret button.
        return FALSE;
    case WM_COMMAND:
        if (record_ && LOWORD(wParam) >= IDC_FMT2_WINDOWS_CARET && LOWORD(wParam) <= IDC_FMT2_REMEMBER_SIZE) {
            OnCommand(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam, record_) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
