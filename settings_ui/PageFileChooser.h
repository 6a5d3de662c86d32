#pragma once

#include <windows.h>

// The open-file dialog of the settings pages and dialogs, titled "ファイルを開く": filter is a
// list of description and pattern pairs ending in an empty string, defaultExtension may be null.
// On confirmation path (MAX_PATH characters) holds the chosen file and the result is true; a
// cancel shows "読み込みませんでした" and leaves path empty.
bool ChoosePageFile(HWND owner, const wchar_t* filter, const wchar_t* defaultExtension, wchar_t* path);
