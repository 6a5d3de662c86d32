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

CDlgEnv1::CDlgEnv1(HINSTANCE instance)
    : CDlgEnvPage(instance, L"IDD_ENVIRONMENT1", L"履歴", IDC_ENV_SEARCH_HISTORY, IDC_ENV_GREP_HISTORY)
{
}

void CDlgEnv1::OnCommand(int id)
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

void CDlgEnv1::OnInitPage()
{
    FocusOk();
}

bool CDlgEnv1::OnPageFocus()
{
    return FocusOk();
}

bool CDlgEnv1::FocusOk()
{
    const HWND ok = ::GetDlgItem(::GetParent(hDlg), IDOK);
    if (!ok) {
        return false;
    }
    ::SetFocus(ok);
    return true;
}
