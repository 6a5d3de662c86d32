#include "settings_ui/FmtPageControls.h"

#include <cwchar>

void ShowCheck(HWND page, int id, int value)
{
    ::CheckDlgButton(page, id, value ? BST_CHECKED : BST_UNCHECKED);
}

void ShowNumber(HWND page, int id, int value)
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"%d", value);
    ::SetDlgItemTextW(page, id, text);
}

void EnableControls(HWND page, std::initializer_list<int> ids, bool enable)
{
    for (int id : ids) {
        ::EnableWindow(::GetDlgItem(page, id), enable ? TRUE : FALSE);
    }
}
