#include "settings_ui/CDlgFmt10.h"

#include "core/CFmtSettings.h"
#include "resources/resource.h"

namespace {

const wchar_t* const kPlaces[] = {L"変更しない", L"文字色を変える", L"文字背景色を変える", L"文字と背景を変える"};
constexpr int kLastPlace = 3;
// What a mode outside the list stands for.
constexpr int kFallbackPlace = 1;

}  // namespace

CDlgFmt10::CDlgFmt10(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT10", L"画面色設計", IDC_CHANGED_LINE_PLACE, IDC_SEARCH_EMPHASIS)
{
}

void CDlgFmt10::OnInitPage()
{
    if (!record) {
        return;
    }
    const HWND list = ::GetDlgItem(hDlg, IDC_CHANGED_LINE_PLACE);
    for (const wchar_t* place : kPlaces) {
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(place));
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(record->changedLineColorPlace), 0);
    ::CheckDlgButton(hDlg, IDC_SEARCH_EMPHASIS, record->searchHighlight ? BST_CHECKED : BST_UNCHECKED);
    ::SetFocus(list);
}

void CDlgFmt10::OnCommand(int id)
{
    if (id == IDC_SEARCH_EMPHASIS) {
        StoreCheck(IDC_SEARCH_EMPHASIS, record->searchHighlight);
        return;
    }
    const int selected = static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_CHANGED_LINE_PLACE, CB_GETCURSEL, 0, 0));
    if (selected < 0) {
        return;
    }
    const int place = selected > kLastPlace ? kFallbackPlace : selected;
    if (place != record->changedLineColorPlace) {
        record->changedLineColorPlace = place;
    }
}
