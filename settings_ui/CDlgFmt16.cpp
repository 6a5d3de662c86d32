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

CFmtSettings* CDlgFmt16::record = nullptr;

CDlgFmt16::CDlgFmt16(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT16", L"検索") {}

void CDlgFmt16::OnInit()
{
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

INT_PTR CDlgFmt16::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        record = SheetRecord(dialog);
        if (record) {
            OnInit();
        }
        return FALSE;
    case WM_COMMAND:
        if (!record) {
            return FALSE;
        }
        if (LOWORD(wParam) == IDC_FMT_SEARCH_DIALOG) {
            StoreCheck(IDC_FMT_SEARCH_DIALOG, record->nextWindowSearchDialog);
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_FMT_SEARCH_ENCODING) {
            OnEncoding();
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam, record) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
