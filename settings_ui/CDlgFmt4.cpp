#include "settings_ui/CDlgFmt4.h"

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

namespace {

const FmtCheckBinding kChecks[] = {
    {IDC_FMT4_URL, &CFmtSettings::urlHighlight},
    {IDC_FMT4_CLICK_URL, &CFmtSettings::clickableUrl},
    {IDC_FMT4_BRACKETS, &CFmtSettings::bracketHighlight},
    {IDC_FMT4_HOME_TO_TAB, &CFmtSettings::homeToTab},
    {IDC_FMT4_GROUP_DELIMITERS, &CFmtSettings::groupDelimiters},
};

}  // namespace

CDlgFmt4::CDlgFmt4(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT4", L"動作２", 0, -1) {}

void CDlgFmt4::EnableClickUrl()
{
    EnableControls(hDlg, {IDC_FMT4_CLICK_URL}, record->urlHighlight != 0);
}

void CDlgFmt4::OnInitPage()
{
    if (!record) {
        return;
    }
    ShowChecks(hDlg, kChecks, *record);
    EnableClickUrl();
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT4_URL));
}

bool CDlgFmt4::OnControl(int id)
{
    const FmtCheckBinding* check = FindCheck(kChecks, id);
    if (!check) {
        return false;
    }
    if (StoreCheck(id, record->*check->field) && id == IDC_FMT4_URL) {
        EnableClickUrl();
    }
    return true;
}
