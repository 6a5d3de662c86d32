#pragma once

#include <windows.h>

// The callback given to SHBrowseForFolderW: once the browser is up it selects the folder whose
// path came as the callback data, so the browser opens there. Returns 0.
int CALLBACK BrowseFolderCallback(HWND browser, UINT message, LPARAM lParam, LPARAM path);
