#include "settings_ui/CDlgFmt7.h"

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

namespace {

const FmtCheckBinding kChecks[] = {
    {IDC_FMT7_TOOLBAR, &CFmtSettings::toolbar},
    {IDC_FMT7_STATUS_BAR, &CFmtSettings::statusBar},
    {IDC_FMT7_OUTLINE, &CFmtSettings::outlineOn},
    {IDC_FMT7_BOOKMARK, &CFmtSettings::bookmarkOn},
};

}  // namespace

CDlgFmt7::CDlgFmt7(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT7", L"部品表示", 0, -1) {}

void CDlgFmt7::OnInitPage()
{
    if (record) {
        ShowChecks(hDlg, kChecks, *record);
    }
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT7_TOOLBAR));
}

bool CDlgFmt7::OnControl(int id)
{
    const FmtCheckBinding* check = FindCheck(kChecks, id);
    if (!check) {
        return false;
    }
    StoreCheck(id, record->*check->field);
    return true;
}
