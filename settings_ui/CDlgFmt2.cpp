#include "settings_ui/CDlgFmt2.h"

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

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

CDlgFmt2::CDlgFmt2(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT2", L"外観", IDC_FMT2_WINDOWS_CARET, IDC_FMT2_REMEMBER_SIZE)
{
}

void CDlgFmt2::EnableSizeControls()
{
    EnableControls(hDlg, {IDC_FMT2_CLIENT_WIDTH, IDC_FMT2_CLIENT_HEIGHT, IDC_FMT2_REMEMBER_SIZE},
                   record->clientSizeGiven != 0);
}

void CDlgFmt2::OnInitPage()
{
    if (!record) {
        return;
    }
    const CFmtSettings& settings = *record;
    ::CheckRadioButton(hDlg, IDC_FMT2_WINDOWS_CARET, IDC_FMT2_CONSOLE_CARET,
                       settings.consoleCaret ? IDC_FMT2_CONSOLE_CARET : IDC_FMT2_WINDOWS_CARET);
    ShowChecks(hDlg, kChecks, settings);
    ShowNumber(hDlg, IDC_FMT2_CLIENT_WIDTH, settings.clientWidth);
    ShowNumber(hDlg, IDC_FMT2_CLIENT_HEIGHT, settings.clientHeight);
    EnableSizeControls();
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT2_CONSOLE_CARET));
}

void CDlgFmt2::OnCommand(int id)
{
    if (const FmtCheckBinding* check = FindCheck(kChecks, id)) {
        if (StoreCheck(id, record->*check->field) && id == IDC_FMT2_CLIENT_SIZE) {
            EnableSizeControls();
        }
        return;
    }
    switch (id) {
    case IDC_FMT2_WINDOWS_CARET:
    case IDC_FMT2_CONSOLE_CARET:
        if (::IsDlgButtonChecked(hDlg, id) == BST_CHECKED) {
            const int console = id == IDC_FMT2_CONSOLE_CARET ? 1 : 0;
            if (console != record->consoleCaret) {
                record->consoleCaret = console;
            }
        }
        break;
    case IDC_FMT2_CLIENT_WIDTH:
        StoreNumber(id, 320, 1920, record->clientWidth);
        break;
    case IDC_FMT2_CLIENT_HEIGHT:
        StoreNumber(id, 240, 1080, record->clientHeight);
        break;
    default:
        break;
    }
}
