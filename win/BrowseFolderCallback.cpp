#include "win/BrowseFolderCallback.h"

#include <shlobj.h>

int CALLBACK BrowseFolderCallback(HWND browser, UINT message, LPARAM, LPARAM path)
{
    if (message == BFFM_INITIALIZED) {
        ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, path);
    }
    return 0;
}
