#include "settings_ui/CDlgFmt16.h"

#include <algorithm>

#include "core/CFmtSettings.h"
#include "resources/resource.h"

namespace {

// Item 0 asks for detection (-1); item n + 1 is encoding n of the code-page table.
const wchar_t* const kEncodingNames[] = {
    L"自動判別",        L"日本語 (Shift_JIS)", L"日本語 (JIS)",   L"日本語 (EUC)",
    L"Unicode (UTF16)", L"Unicode (UTF16Big)", L"Unicode (UTF8)", L"Unicode (UTF7)",
};
constexpr int kDetect = -1;
constexpr int kLastEncoding = 6;

}  // namespace

CDlgFmt16::CDlgFmt16(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT16", L"検索", 0, -1) {}

void CDlgFmt16::OnInitPage()
{
    if (!record) {
        return;
    }
    ::CheckDlgButton(hDlg, IDC_FMT_SEARCH_DIALOG, record->nextWindowSearchDialog ? BST_CHECKED : BST_UNCHECKED);
    const HWND list = ::GetDlgItem(hDlg, IDC_FMT_SEARCH_ENCODING);
    for (const wchar_t* name : kEncodingNames) {
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(record->nextWindowSearchEncoding + 1), 0);
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT_SEARCH_DIALOG));
}

void CDlgFmt16::OnEncoding()
{
    const LRESULT selected = ::SendDlgItemMessageW(hDlg, IDC_FMT_SEARCH_ENCODING, CB_GETCURSEL, 0, 0);
    const int value = static_cast<int>(std::clamp<LRESULT>(selected - 1, kDetect, kLastEncoding));
    if (value != record->nextWindowSearchEncoding) {
        record->nextWindowSearchEncoding = value;
    }
}

bool CDlgFmt16::OnControl(int id)
{
    if (id == IDC_FMT_SEARCH_DIALOG) {
        StoreCheck(IDC_FMT_SEARCH_DIALOG, record->nextWindowSearchDialog);
        return true;
    }
    if (id == IDC_FMT_SEARCH_ENCODING) {
        OnEncoding();
        return true;
    }
    return false;
}
