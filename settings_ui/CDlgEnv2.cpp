#include "settings_ui/CDlgEnv2.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "core/CEnvSettings.h"
#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "resources/resource.h"

namespace {

constexpr int kMinInterval = 1;
constexpr int kMaxInterval = 30;
constexpr int kIntervalChars = 12;

}  // namespace

std::wstring BackupFolder()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return std::wstring(folder) + L"back\\";
}

int DeleteFolderFiles(HWND page, const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((folder + L"*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        CSingleton<CGlobal>::GetInstance().ShowLastError(page);
        return 0;
    }
    do {
        const std::wstring name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            const std::wstring inner = folder + name + L"\\";
            if (name != L"." && name != L".." && inner.size() < MAX_PATH) {
                DeleteFolderFiles(page, inner);
            }
        } else {
            ::DeleteFileW((folder + name).c_str());
        }
    } while (::FindNextFileW(search, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        ::SetLastError(error);
        CSingleton<CGlobal>::GetInstance().ShowLastError(page);
        return 0;
    }
    return 1;
}

CDlgEnv2::CDlgEnv2(HINSTANCE instance)
    : CDlgEnvPage(instance, L"IDD_ENVIRONMENT2", L"バックアップ", IDC_ENV_BACKUP, IDC_ENV_DELETE_BACKUPS)
{
}

void CDlgEnv2::EnableBackupControls(bool enable)
{
    ::EnableWindow(::GetDlgItem(hDlg, IDC_ENV_BACKUP_INTERVAL), enable);
    ::EnableWindow(::GetDlgItem(hDlg, IDC_ENV_COMMON_NAME), enable);
}

void CDlgEnv2::OnInitPage()
{
    if (!record) {
        return;
    }
    ::CheckDlgButton(hDlg, IDC_ENV_BACKUP, record->backupOn ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextW(hDlg, IDC_ENV_BACKUP_INTERVAL, std::to_wstring(record->backupInterval).c_str());
    ::CheckDlgButton(hDlg, IDC_ENV_COMMON_NAME, record->commonBackupName ? BST_CHECKED : BST_UNCHECKED);
    EnableBackupControls(record->backupOn != 0);
    ::SetFocus(::GetDlgItem(hDlg, IDC_ENV_BACKUP));
}

void CDlgEnv2::OnInterval()
{
    wchar_t text[kIntervalChars] = {};
    ::GetDlgItemTextW(hDlg, IDC_ENV_BACKUP_INTERVAL, text, kIntervalChars);
    // A text that is no number counts as 0; the box keeps what was typed.
    const long typed = std::wcstol(text, nullptr, 10);
    const int minutes = static_cast<int>(std::clamp<long>(typed, kMinInterval, kMaxInterval));
    if (typed != record->backupInterval) {
        record->backupInterval = minutes;
    }
}

void CDlgEnv2::OpenFolder()
{
    const std::wstring folder = BackupFolder();
    const HINSTANCE result = CSystemCalls::Get().ShellExecuteW(hDlg, L"explore", folder.c_str(), nullptr, nullptr,
                                                               SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32) {
        CSingleton<CGlobal>::GetInstance().ShowLastError(hDlg);
        CSystemCalls::Get().MessageBoxW(hDlg, L"エラー：フォルダが開けませんでした", BoxCaption(), MB_OK);
    }
}

void CDlgEnv2::EmptyFolder()
{
    const std::wstring folder = BackupFolder();
    const std::wstring question = folder + L"\nフォルダ内のファイルを全て削除します\nよろしいですか";
    if (CSystemCalls::Get().MessageBoxW(hDlg, question.c_str(), BoxCaption(), MB_YESNO) != IDYES) {
        return;
    }
    if (DeleteFolderFiles(hDlg, folder)) {
        CSystemCalls::Get().MessageBoxW(hDlg, L"ファイルを削除しました", BoxCaption(), MB_OK);
    }
}

void CDlgEnv2::OnCommand(int id)
{
    if (!record) {
        return;
    }
    switch (id) {
    case IDC_ENV_BACKUP:
        if (StoreCheck(IDC_ENV_BACKUP, record->backupOn)) {
            EnableBackupControls(record->backupOn != 0);
        }
        break;
    case IDC_ENV_BACKUP_INTERVAL:
        OnInterval();
        break;
    case IDC_ENV_COMMON_NAME:
        StoreCheck(IDC_ENV_COMMON_NAME, record->commonBackupName);
        break;
    case IDC_ENV_OPEN_BACKUPS:
        OpenFolder();
        break;
    case IDC_ENV_DELETE_BACKUPS:
        EmptyFolder();
        break;
    default:
        break;
    }
}
