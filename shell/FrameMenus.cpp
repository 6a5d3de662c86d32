#include "shell/FrameMenus.h"

#include <cwchar>
#include <string>
#include <vector>

#include "core/CAccelTable.h"
#include "core/CSignTable.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "shell/CMenuInputs.h"
#include "shell/CMenuLayout.h"
#include "shell/CPluginManager.h"
#include "win/CMenu.h"

namespace {

constexpr int kCaptionChars = 79;
constexpr int kSignaturesPerList = 50;

std::wstring Clipped(std::wstring text, size_t chars)
{
    if (text.size() > chars) {
        text.resize(chars);
    }
    return text;
}

// The caption string of a caption id, at most 79 characters; false when it does not exist.
bool LoadCaption(HINSTANCE strings, uint32_t captionId, std::wstring& caption)
{
    wchar_t text[kCaptionChars + 1] = {};
    if (::LoadStringW(strings, captionId, text, kCaptionChars + 1) <= 0) {
        return false;
    }
    caption = text;
    return true;
}

class MenuBuilder {
public:
    MenuBuilder(CMenuLayout& layout, const MenuSources& sources) : layout_(layout), sources_(sources) {}

    // Makes the menus of the layout, fills them and the bar; false when one could not be
    // made (every menu made so far is destroyed again).
    bool Build(HMENU bar)
    {
        MarkReachable();
        // Menu 0 is built as the menu bar itself; its popup twin would only duplicate it.
        for (int m = 1; m < CMenuLayout::kMenus; ++m) {
            if (!reachable_[m]) {
                continue;
            }
            menus_[m] = ::CreatePopupMenu();
            if (!menus_[m]) {
                DestroyAll();
                return false;
            }
        }
        for (int m = 1; m < CMenuLayout::kMenus; ++m) {
            if (reachable_[m]) {
                Fill(m);
            }
        }
        FillBar(bar);
        GreyEmptySubmenus(bar);
        for (int m = 1; m < CMenuLayout::kMenus; ++m) {
            if (menus_[m]) {
                GreyEmptySubmenus(menus_[m]);
            }
        }
        DestroyUnheldMenus();
        return true;
    }

    HMENU Menu(int m) const { return menus_[m]; }

private:
    // The menus that the bar or the context menu leads to, through their submenus; no one
    // could open the others, so they are not made.
    void MarkReachable()
    {
        std::vector<int> pending = {CMenuLayout::kMenuBar, CMenuLayout::kContextMenu};
        reachable_[CMenuLayout::kMenuBar] = true;
        reachable_[CMenuLayout::kContextMenu] = true;
        while (!pending.empty()) {
            const int m = pending.back();
            pending.pop_back();
            for (int slot = 0; slot < CMenuLayout::kItems; ++slot) {
                const uint32_t code = layout_.commandIds[m][slot];
                // The bar ends at its first free slot, as FillBar reads it.
                if (m == CMenuLayout::kMenuBar && code == 0 && layout_.captionIds[m][slot] == 0) {
                    break;
                }
                if (CMenuLayout::IsSubmenu(code) && !reachable_[code]) {
                    reachable_[code] = true;
                    pending.push_back(static_cast<int>(code));
                }
            }
        }
    }

    // Appends the items of menu 0 to the bar, up to its first free slot.
    void FillBar(HMENU bar)
    {
        for (int slot = 0; slot < CMenuLayout::kItems; ++slot) {
            const uint32_t captionId = layout_.captionIds[0][slot];
            const uint32_t code = layout_.commandIds[0][slot];
            if (captionId == 0 && code == 0) {
                break;
            }
            if (CMenuLayout::IsSubmenu(code)) {
                AppendPopup(bar, code);
                continue;
            }
            std::wstring caption;
            if (code >= kCmdFirstSignature && code < kCmdFirstSignature + 2 * kSignaturesPerList) {
                if (sources_.signatures && captionId < 100 && sources_.signatures->titles[captionId][0]) {
                    caption = sources_.signatures->titles[captionId];
                }
            } else {
                LoadCaption(sources_.strings, captionId, caption);
            }
            if (!caption.empty()) {
                ::AppendMenuW(bar, MF_STRING, code, caption.c_str());
            }
        }
    }

    void Fill(int m)
    {
        for (int slot = 0; slot < CMenuLayout::kItems; ++slot) {
            const uint32_t captionId = layout_.captionIds[m][slot];
            const uint32_t code = layout_.commandIds[m][slot];
            if (captionId == 0 && code == 0) {
                continue;
            }
            if (CMenuLayout::IsSubmenu(code)) {
                AppendPopup(menus_[m], code);
                hasItems_[m] = true;
            } else if (code == CMenuLayout::kSeparator) {
                ::AppendMenuW(menus_[m], MF_SEPARATOR, 0, nullptr);
                hasItems_[m] = true;
            } else if (code == kCmdSignature) {
                AppendSignatures(m, 0, kCmdFirstSignature);
            } else if (code == kCmdMacroFile) {
                AppendSignatures(m, kSignaturesPerList, kCmdFirstMacroFile);
            } else if (code == kCmdFileHistory) {
                AppendRecentFiles(m);
            } else if (code == kCmdPlugin) {
                AppendPlugins(m);
            } else {
                std::wstring caption;
                if (LoadCaption(sources_.strings, captionId, caption)) {
                    caption += KeyText(code);
                    ::AppendMenuW(menus_[m], MF_STRING, code, caption.c_str());
                    hasItems_[m] = true;
                }
            }
        }
    }

    void AppendPopup(HMENU menu, uint32_t submenu)
    {
        ::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menus_[submenu]),
                      Clipped(layout_.titles[submenu], kCaptionChars).c_str());
        held_[submenu] = true;
    }

    void AppendSignatures(int m, int firstEntry, UINT firstCommand)
    {
        if (!sources_.signatures) {
            return;
        }
        for (int k = 0; k < kSignaturesPerList; ++k) {
            const wchar_t* title = sources_.signatures->titles[firstEntry + k];
            if (!title[0]) {
                continue;
            }
            const UINT command = firstCommand + static_cast<UINT>(k);
            const std::wstring caption = Clipped(title + KeyText(command), kCaptionChars);
            ::AppendMenuW(menus_[m], MF_STRING, command, caption.c_str());
            hasItems_[m] = true;
        }
    }

    void AppendRecentFiles(int m)
    {
        for (size_t k = 0; k < sources_.recentFiles.size(); ++k) {
            const wchar_t* path = sources_.recentFiles[k];
            if (!path || !path[0]) {
                continue;
            }
            ::AppendMenuW(menus_[m], MF_STRING, kCmdFirstRecentFile + k, path);
            hasItems_[m] = true;
        }
    }

    void AppendPlugins(int m)
    {
        if (!sources_.plugins) {
            return;
        }
        for (size_t k = 0; k < sources_.plugins->entries.size(); ++k) {
            const UINT command = kCmdFirstPlugin + static_cast<UINT>(k);
            const std::wstring caption = Clipped(sources_.plugins->entries[k].caption, kCaptionChars) +
                                         KeyText(command);
            ::AppendMenuW(menus_[m], MF_STRING, command, caption.c_str());
            hasItems_[m] = true;
        }
    }

    std::wstring KeyText(uint32_t command)
    {
        return sources_.accelerators ? sources_.accelerators->GetKeyText(static_cast<WORD>(command)) : L"";
    }

    // A submenu that got no item stays, empty and greyed, so that the item leading to it
    // never names a destroyed menu.
    void GreyEmptySubmenus(HMENU menu)
    {
        const int count = ::GetMenuItemCount(menu);
        for (int position = 0; position < count; ++position) {
            const HMENU submenu = ::GetSubMenu(menu, position);
            if (submenu && ::GetMenuItemCount(submenu) == 0) {
                CMenu(menu).EnableItem(static_cast<UINT>(position), CMenu::kByPosition | CMenu::kDisable);
            }
        }
    }

    // Menus that no item and no context menu holds would only leak.
    void DestroyUnheldMenus()
    {
        for (int m = 0; m < CMenuLayout::kMenus; ++m) {
            if (menus_[m] && !held_[m] && m != CMenuLayout::kContextMenu) {
                ::DestroyMenu(menus_[m]);
                menus_[m] = nullptr;
            }
        }
    }

    void DestroyAll()
    {
        for (HMENU& menu : menus_) {
            if (menu) {
                ::DestroyMenu(menu);
                menu = nullptr;
            }
        }
    }

    CMenuLayout& layout_;
    const MenuSources& sources_;
    HMENU menus_[CMenuLayout::kMenus] = {};
    bool hasItems_[CMenuLayout::kMenus] = {};
    bool held_[CMenuLayout::kMenus] = {};
    bool reachable_[CMenuLayout::kMenus] = {};
};

void ShowMenuBarFailure()
{
    CSystemCalls::Get().MessageBoxW(nullptr, L"エラー：メニューバーの作成に失敗しました", L"タルベルエディタ", MB_OK);
}

}  // namespace

int BuildFrameMenus(HWND frame, CMenuLayout& layout, const MenuSources& sources, HMENU& menuBar, HMENU& contextMenu)
{
    if (layout.IsEmpty()) {
        layout.SetDefaults();
    }
    // The new bar takes the old one's place in one step: a frame left without a bar between
    // the two would change its size twice, and each change lays out and repaints every tab.
    const HMENU old = menuBar;
    menuBar = nullptr;
    const auto dropOld = [&] {
        if (frame) {
            ::SetMenu(frame, nullptr);
        }
        if (old) {
            ::DestroyMenu(old);
        }
    };
    const HMENU bar = ::CreateMenu();
    if (!bar) {
        dropOld();
        ShowMenuBarFailure();
        return 0;
    }
    MenuBuilder builder(layout, sources);
    if (!builder.Build(bar)) {
        ::DestroyMenu(bar);
        dropOld();
        ShowMenuBarFailure();
        return 0;
    }
    menuBar = bar;
    if (frame) {
        ::SetMenu(frame, menuBar);
    }
    if (old) {
        ::DestroyMenu(old);
    }
    if (contextMenu) {
        ::DestroyMenu(contextMenu);
        contextMenu = nullptr;
    }
    contextMenu = ::CreatePopupMenu();
    if (!contextMenu) {
        ::DestroyMenu(builder.Menu(CMenuLayout::kContextMenu));
        return 0;
    }
    ::AppendMenuW(contextMenu, MF_POPUP | MF_STRING,
                  reinterpret_cast<UINT_PTR>(builder.Menu(CMenuLayout::kContextMenu)),
                  layout.titles[CMenuLayout::kContextMenu]);
    return 1;
}

int RefreshFrameMenus(HWND frame, CMenuLayout& layout, const MenuSources& sources, CMenuInputs& builtFrom,
                      HMENU& menuBar, HMENU& contextMenu)
{
    if (layout.IsEmpty()) {
        layout.SetDefaults();
    }
    const bool held = menuBar && contextMenu && (!frame || ::GetMenu(frame) == menuBar);
    if (held && builtFrom.Same(layout, sources)) {
        return 1;
    }
    builtFrom.Forget();
    const int result = BuildFrameMenus(frame, layout, sources, menuBar, contextMenu);
    if (result == 1) {
        builtFrom.Take(layout, sources);
    }
    return result;
}
