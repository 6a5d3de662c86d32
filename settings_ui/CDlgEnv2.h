#pragma once

#include <string>

#include "settings_ui/CDlgEnvPage.h"

// "バックアップ": the periodic backup, its interval and common name; opens and empties the
// backup folder.
class CDlgEnv2 : public CDlgEnvPage {
public:
    explicit CDlgEnv2(HINSTANCE instance);

private:
    void OnInitPage() override;
    void EnableBackupControls(bool enable);
    void OnCommand(int id) override;
    void OnInterval();
    void OpenFolder();
    void EmptyFolder();
};

// The backup folder: "back\" in the program folder.
std::wstring BackupFolder();
// Deletes every file of folder (ending in a backslash) and of its subfolders, which stay;
// 1 when the whole folder was walked, 0 after an error that was shown, owned by page.
int DeleteFolderFiles(HWND page, const std::wstring& folder);
