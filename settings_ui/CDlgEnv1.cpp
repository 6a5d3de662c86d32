#include "settings_ui/CDlgEnv1.h"

#include <iterator>

#include "core/CEnvSettings.h"
#include "core/CSystemCalls.h"
#include "resources/resource.h"

namespace {

template <size_t Entries, size_t Units>
void Empty(wchar_t (&entries)[Entries][Units])
{
    for (auto& entry : entries) {
        entry[0] = L'\0';
    }
}

}  // namespace

CDlgEnv1::CDlgEnv1(HINSTANCE instance) : CDlgEnvPage(instance, L"IDD_ENVIRONMENT1", L"履歴") {}

void CDlgEnv1::Clear(int id)
{
    const wchar_t* question = id == IDC_ENV_SEARCH_HISTORY ? L"注意：検索と置換履歴を削除します\nよろしいですか？"
                              : id == IDC_ENV_FILE_HISTORY ? L"注意：ファイル履歴を削除します\nよろしいですか？"
                                                           : L"注意：Grep検索履歴を削除します\nよろしいですか？";
    if (CSystemCalls::Get().MessageBoxW(hDlg, question, BoxCaption(), MB_YESNO) != IDYES || !record) {
        return;
    }
    if (id == IDC_ENV_SEARCH_HISTORY) {
        Empty(record->searchHistory);
        Empty(record->replaceHistory);
    } else if (id == IDC_ENV_FILE_HISTORY) {
        Empty(record->fileHistory);
    } else {
        Empty(record->grepSearchHistory);
        Empty(record->grepFolderHistory);
        record->grepExtensions[0] = L'\0';
    }
}

INT_PTR CDlgEnv1::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        TakeRecord(dialog);
        ::SetFocus(::GetDlgItem(dialog, IDC_ENV_SEARCH_HISTORY));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) >= IDC_ENV_SEARCH_HISTORY && LOWORD(wParam) <= IDC_ENV_GREP_HISTORY) {
            Clear(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
