#include "win/CMenu.h"

int CMenu::EnableItem(UINT item, UINT flags)
{
    const BOOL byPosition = (flags & kByPosition) ? TRUE : FALSE;
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    if (!::GetMenuItemInfoW(hMenu, item, byPosition, &info)) {
        return -1;
    }
    // MFS_GRAYED both disables the item and shows it grey; MF_DISABLED alone would leave an
    // item that looks usable but does nothing.
    if (flags & kDisable) {
        info.fState |= MFS_GRAYED;
    } else {
        info.fState &= ~static_cast<UINT>(MFS_GRAYED);
    }
    if (!::SetMenuItemInfoW(hMenu, item, byPosition, &info)) {
        return -1;
    }
    return static_cast<int>(info.fState);
}
