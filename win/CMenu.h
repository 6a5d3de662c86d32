#pragma once

#include <windows.h>

// A wrapper of one menu handle; it does not own the menu, which goes with the menu bar or
// context menu that holds it.
class CMenu {
public:
    static constexpr UINT kByPosition = MF_BYPOSITION;
    static constexpr UINT kDisable = 0x2;

    CMenu() = default;
    explicit CMenu(HMENU menu) : hMenu(menu) {}

    // Greys (flags with kDisable) or enables the item, named by its command id or, with
    // kByPosition, by its position; the item's new state, or -1 when it could not be set.
    int EnableItem(UINT item, UINT flags);

    HMENU hMenu = nullptr;
};
