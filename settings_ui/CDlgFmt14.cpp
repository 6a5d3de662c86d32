#include "settings_ui/CDlgFmt14.h"

#include <cwchar>

#include "core/CFmtSettings.h"
#include "resources/resource.h"

namespace {

constexpr int kFontHeight = 12;
// Field id 12301 edits prefix slot 1; slots 0 and 8 are not shown.
constexpr int kSlotOfFirstId = 1;

}  // namespace

CDlgFmt14::CDlgFmt14(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT14", L"単語補完＋", IDC_FMT_PREFIX_FUNCTION, IDC_FMT_PREFIX_AUTO)
{
}

void CDlgFmt14::OnInitPage()
{
    if (!record) {
        return;
    }
    for (int id = IDC_FMT_PREFIX_FUNCTION; id <= IDC_FMT_PREFIX_AUTO; ++id) {
        ::SetDlgItemTextW(hDlg, id, record->completionPrefixes[id - IDC_FMT_PREFIX_FUNCTION + kSlotOfFirstId]);
    }
    SetControlFont(::GetDlgItem(hDlg, IDC_FMT_PREFIX_FUNCTION), font_, kFontHeight, L"ＭＳ ゴシック");
    for (int id = IDC_FMT_PREFIX_FUNCTION + 1; id <= IDC_FMT_PREFIX_AUTO; ++id) {
        ::SendDlgItemMessageW(hDlg, id, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT_PREFIX_FUNCTION));
}

void CDlgFmt14::OnCommand(int id)
{
    wchar_t text[CFmtSettings::kPrefixSize] = {};
    ::GetDlgItemTextW(hDlg, id, text, CFmtSettings::kPrefixSize);
    wchar_t(
        &prefix)[CFmtSettings::kPrefixSize] = record->completionPrefixes[id - IDC_FMT_PREFIX_FUNCTION + kSlotOfFirstId];
    if (wcscmp(text, prefix) != 0) {
        wcscpy(prefix, text);
    }
}
