#pragma once

#include <cstdint>

// The layout from which every frame builds its menu bar (menu 0) and the pane's context menu
// (menu 98) at run time: 100 menus of at most 32 items. An item's code is 0 for a free slot,
// 1 to 99 for a submenu, 1000 for a separator, one of the list commands (kCmdFileHistory,
// kCmdSignature, kCmdMacroFile, kCmdPlugin), which stand for their items, or a command id.
class CMenuLayout {
public:
    static constexpr int kMenus = 100;
    static constexpr int kItems = 32;
    static constexpr int kTitleSize = 80;

    static constexpr int kMenuBar = 0;
    static constexpr int kContextMenu = 98;
    static constexpr int kSettingsMenu = 99;

    static constexpr uint32_t kSeparator = 1000;
    static constexpr uint32_t kSeparatorCaption = 20000;

    // Puts the item into the first free slot of the menu; dropped when all 32 are used.
    void Add(int menu, uint32_t captionId, uint32_t commandId);
    void SetTitle(int menu, const wchar_t* title);
    // Whether the menu bar has no first item (the layout was never filled).
    bool IsEmpty() const;
    // Fills the layout with the program's own menus.
    void SetDefaults();

    static bool IsSubmenu(uint32_t code) { return code >= 1 && code < kMenus; }

    wchar_t titles[kMenus][kTitleSize] = {};
    uint32_t captionIds[kMenus][kItems] = {};
    uint32_t commandIds[kMenus][kItems] = {};
};
