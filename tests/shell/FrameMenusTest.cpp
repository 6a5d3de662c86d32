#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CAccelTable.h"
#include "core/CIniAccel.h"
#include "core/CIniSign.h"
#include "core/CSignTable.h"
#include "core/CommandIds.h"
#include "core/CommandTable.h"
#include "shell/CMenuInputs.h"
#include "shell/CMenuLayout.h"
#include "shell/CMenuSourceCache.h"
#include "shell/CPluginManager.h"
#include "shell/FrameMenus.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindows.h"
#include "win/CMenu.h"

namespace {

std::wstring ItemText(HMENU menu, int position)
{
    wchar_t text[400] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 400, MF_BYPOSITION);
    return text;
}

UINT ItemState(HMENU menu, int position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_ID;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return info.fState;
}

bool IsSeparator(HMENU menu, int position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return (info.fType & MFT_SEPARATOR) != 0;
}

struct Item {
    UINT id;
    std::wstring text;
};

std::vector<Item> Items(HMENU menu)
{
    std::vector<Item> items;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        items.push_back({::GetMenuItemID(menu, i), ItemText(menu, i)});
    }
    return items;
}

// A hidden window standing in for the frame, with the sources of the dynamic menu lists.
class FrameMenusTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window_.Create(0, 0, 300, 200));
        ::ShowWindow(window_.hWnd, SW_HIDE);
        accelerators_.AddDefaults();
        sources_.strings = ::GetModuleHandleW(nullptr);
        sources_.accelerators = &accelerators_;
        sources_.signatures = &signatures_;
        sources_.plugins = &plugins_;
    }
    void TearDown() override
    {
        ::SetMenu(window_.hWnd, nullptr);
        if (menuBar_) {
            ::DestroyMenu(menuBar_);
        }
        if (contextMenu_) {
            ::DestroyMenu(contextMenu_);
        }
    }
    int Build() { return BuildFrameMenus(window_.hWnd, layout_, sources_, menuBar_, contextMenu_); }
    // The submenu at the positions given, from the menu bar down.
    HMENU Submenu(std::initializer_list<int> positions) const
    {
        HMENU menu = menuBar_;
        for (int position : positions) {
            menu = ::GetSubMenu(menu, position);
        }
        return menu;
    }
    void AddPlugin(const wchar_t* caption)
    {
        CPluginEntry entry;
        wcsncpy(entry.caption, caption, CPluginEntry::kTextSize - 1);
        entry.functions.push_back(CPluginFunction{});
        plugins_.entries.push_back(entry);
    }

    CRecordingWnd window_;
    CMenuLayout layout_;
    CAccelTable accelerators_;
    CSignTable signatures_;
    CPluginManager plugins_;
    MenuSources sources_;
    HMENU menuBar_ = nullptr;
    HMENU contextMenu_ = nullptr;
};

TEST_F(FrameMenusTest, TheMenuBarCarriesTheTitlesOfTheDefaultLayout)
{
    EXPECT_EQ(1, Build());
    EXPECT_EQ(menuBar_, ::GetMenu(window_.hWnd));
    const std::vector<std::wstring> titles = {L"ファイル(&F)", L"編集(&E)",       L"検索(&S)", L"表示(&V)",
                                              L"ツール(&T)",   L"ウィンドウ(&W)", L"設定(&O)"};
    ASSERT_EQ(static_cast<int>(titles.size()), ::GetMenuItemCount(menuBar_));
    for (size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(titles[i], ItemText(menuBar_, static_cast<int>(i)));
        EXPECT_NE(nullptr, ::GetSubMenu(menuBar_, static_cast<int>(i)));
    }
}

TEST_F(FrameMenusTest, CommandItemsShowTheirCaptionAndTheFirstKeyBinding)
{
    Build();
    const HMENU edit = Submenu({1});
    ASSERT_EQ(13, ::GetMenuItemCount(edit));
    EXPECT_EQ(L"元に戻す(&U)\tCtrl+Z", ItemText(edit, 0));
    EXPECT_EQ(kCmdUndo, ::GetMenuItemID(edit, 0));
    EXPECT_EQ(L"やり直す(&R)\tCtrl+Y", ItemText(edit, 1));
    EXPECT_TRUE(IsSeparator(edit, 2));
    EXPECT_EQ(L"切り取り(&T)\tCtrl+X", ItemText(edit, 3));
    EXPECT_EQ(L"選択(&S)", ItemText(edit, 7));
    EXPECT_EQ(L"書き換え禁止(&O)", ItemText(edit, 12));
    EXPECT_EQ(L"全て選択(&A)\tCtrl+A", ItemText(Submenu({1, 7}), 1));
    EXPECT_EQ(L"カーソルより右を削除／改行まで(&R)\tCtrl+]", ItemText(Submenu({1, 9}), 5));
    EXPECT_EQ(L"バージョン情報(&A)...\tAlt+/", ItemText(Submenu({6}), 11));
    EXPECT_EQ(L"名前を付けて保存(&A)...", ItemText(Submenu({0}), 7));
}

TEST_F(FrameMenusTest, EveryMenuOfTheLayoutIsBuiltAsLaidOut)
{
    Build();
    // Menu 2 (編集) item by item against the layout, key texts included.
    const HMENU edit = Submenu({1});
    int position = 0;
    for (int slot = 0; slot < CMenuLayout::kItems && layout_.commandIds[2][slot]; ++slot, ++position) {
        const uint32_t code = layout_.commandIds[2][slot];
        if (code == CMenuLayout::kSeparator) {
            EXPECT_TRUE(IsSeparator(edit, position));
        } else if (CMenuLayout::IsSubmenu(code)) {
            EXPECT_EQ(std::wstring(layout_.titles[code]), ItemText(edit, position));
        } else {
            EXPECT_EQ(CommandCaption(sources_.strings, code) + accelerators_.GetKeyText(static_cast<WORD>(code)),
                      ItemText(edit, position));
            EXPECT_EQ(code, ::GetMenuItemID(edit, position));
        }
    }
    EXPECT_EQ(::GetMenuItemCount(edit), position);
    EXPECT_EQ(18, ::GetMenuItemCount(Submenu({0})));
    EXPECT_EQ(15, ::GetMenuItemCount(Submenu({2})));
    EXPECT_EQ(9, ::GetMenuItemCount(Submenu({0, 10})));  // 読込み直し
    EXPECT_EQ(L"Unicode (UTF7)", ItemText(Submenu({0, 10}), 8));
    EXPECT_EQ(12, ::GetMenuItemCount(Submenu({6})));
}

TEST_F(FrameMenusTest, TheContextMenuHoldsTheRightClickMenu)
{
    Build();
    ASSERT_NE(nullptr, contextMenu_);
    ASSERT_EQ(1, ::GetMenuItemCount(contextMenu_));
    EXPECT_EQ(L"右クリック", ItemText(contextMenu_, 0));
    const HMENU popup = ::GetSubMenu(contextMenu_, 0);
    const std::vector<Item> items = Items(popup);
    ASSERT_EQ(9u, items.size());
    EXPECT_EQ(L"元に戻す(&U)\tCtrl+Z", items[0].text);
    EXPECT_EQ(L"削除(&D)\tDel", items[6].text);
    EXPECT_TRUE(IsSeparator(popup, 7));
    EXPECT_EQ(kCmdSelectAll, items[8].id);
    EXPECT_EQ(L"全て選択(&A)\tCtrl+A", items[8].text);
}

TEST_F(FrameMenusTest, WithoutDynamicEntriesTheListMenusStayEmptyAndGreyed)
{
    Build();
    struct ListMenu {
        HMENU parent;
        int position;
    };
    const ListMenu lists[] = {{Submenu({0}), 8}, {Submenu({4}), 6}, {Submenu({4}), 7}, {Submenu({4}), 8}};
    for (const ListMenu& list : lists) {
        const HMENU submenu = ::GetSubMenu(list.parent, list.position);
        ASSERT_NE(nullptr, submenu);
        EXPECT_TRUE(::IsMenu(submenu));
        EXPECT_EQ(0, ::GetMenuItemCount(submenu));
        EXPECT_EQ(static_cast<UINT>(MFS_GRAYED), ItemState(list.parent, list.position) & MFS_GRAYED);
    }
    EXPECT_EQ(0u, ItemState(Submenu({4}), 0) & MFS_GRAYED);
}

TEST_F(FrameMenusTest, DynamicListsShowRecentFilesSignaturesMacrosAndPlugins)
{
    wcscpy(signatures_.titles[0], L"署名(&S)");
    wcscpy(signatures_.titles[3], L"三番");
    wcscpy(signatures_.titles[50], L"マクロによる署名(&M)");
    accelerators_.Add(10604, VK_F9, FVIRTKEY);
    AddPlugin(L"版(&V)");
    sources_.recentFiles = {L"C:\\a.txt", L"", L"C:\\c.txt"};
    Build();

    const std::vector<Item> recent = Items(Submenu({0, 8}));
    ASSERT_EQ(2u, recent.size());
    EXPECT_EQ(kCmdFirstRecentFile, recent[0].id);
    EXPECT_EQ(L"C:\\a.txt", recent[0].text);
    EXPECT_EQ(10112u, recent[1].id);
    EXPECT_EQ(0u, ItemState(Submenu({0}), 8) & MFS_GRAYED);

    const std::vector<Item> signs = Items(Submenu({4, 6}));
    ASSERT_EQ(2u, signs.size());
    EXPECT_EQ(kCmdFirstSignature, signs[0].id);
    EXPECT_EQ(L"署名(&S)", signs[0].text);
    EXPECT_EQ(10604u, signs[1].id);
    EXPECT_EQ(L"三番\tF9", signs[1].text);

    const std::vector<Item> macros = Items(Submenu({4, 7}));
    ASSERT_EQ(1u, macros.size());
    EXPECT_EQ(kCmdFirstMacroFile, macros[0].id);
    EXPECT_EQ(L"マクロによる署名(&M)", macros[0].text);

    const std::vector<Item> plugins = Items(Submenu({4, 8}));
    ASSERT_EQ(1u, plugins.size());
    EXPECT_EQ(kCmdFirstPlugin, plugins[0].id);
    EXPECT_EQ(L"版(&V)\tF7", plugins[0].text);
}

TEST_F(FrameMenusTest, ARebuildAfterAFileWasAddedToTheHistoryListsIt)
{
    Build();
    const HMENU oldBar = menuBar_;
    EXPECT_EQ(0, ::GetMenuItemCount(Submenu({0, 8})));
    sources_.recentFiles = {L"C:\\new.txt"};
    EXPECT_EQ(1, Build());
    EXPECT_NE(oldBar, menuBar_);
    EXPECT_FALSE(::IsMenu(oldBar));
    EXPECT_EQ(menuBar_, ::GetMenu(window_.hWnd));
    const std::vector<Item> recent = Items(Submenu({0, 8}));
    ASSERT_EQ(1u, recent.size());
    EXPECT_EQ(L"C:\\new.txt", recent[0].text);
}

// The menus are built from the files as read once; a key assignment or a signature saved to its
// file shows in the menus built after it.
TEST_F(FrameMenusTest, AKeyAssignmentAndASignatureSavedToTheirFilesShowInTheNextMenus)
{
    TempFolder folder;
    CIniAccel accelFile;
    accelFile.SetPath(folder.Path(L"キー割り当て.ini").c_str());
    CIniSign signFile;
    signFile.SetPath(folder.Path(L"署名.ini").c_str());
    CMenuSourceCache cache;
    HACCEL handle = nullptr;
    cache.Refresh(handle, accelFile, signFile);
    ASSERT_NE(nullptr, handle);
    sources_.accelerators = &cache.Accelerators();
    sources_.signatures = &cache.Signatures();
    Build();
    ASSERT_EQ(2u, Items(Submenu({4, 6})).size());
    EXPECT_EQ(L"署名(&S)", Items(Submenu({4, 6}))[0].text);

    EXPECT_STREQ(L"\tCtrl+F", cache.Accelerators().GetKeyText(kCmdFind));
    // Nothing changed on disk: the tables and the handle are kept.
    const HACCEL first = handle;
    cache.Refresh(handle, accelFile, signFile);
    EXPECT_EQ(first, handle);

    CAccelTable saved;
    saved.Add(10604, VK_F9, FVIRTKEY);
    accelFile.Write(saved);
    ::WritePrivateProfileStringW(L"署名", L"タイトル：3", L"三番", signFile.GetPath());
    cache.Refresh(handle, accelFile, signFile);
    EXPECT_NE(nullptr, handle);
    sources_.accelerators = &cache.Accelerators();
    sources_.signatures = &cache.Signatures();
    Build();
    const std::vector<Item> signs = Items(Submenu({4, 6}));
    ASSERT_EQ(3u, signs.size());
    EXPECT_EQ(10604u, signs[2].id);
    EXPECT_EQ(L"三番\tF9", signs[2].text);
    // The key of the default table that the file no longer holds is gone from the menus.
    EXPECT_STREQ(L"", cache.Accelerators().GetKeyText(kCmdFind));
    ::DestroyAcceleratorTable(handle);
}

// A frame refreshes its menus after every new tab and settings change: menus built from the
// same inputs are kept, marks included, and a change of any one input shows in the next menus.
TEST_F(FrameMenusTest, ARefreshKeepsTheMenusUntilSomethingTheyAreBuiltFromChanges)
{
    CMenuInputs builtFrom;
    const auto refresh = [&] {
        return RefreshFrameMenus(window_.hWnd, layout_, sources_, builtFrom, menuBar_, contextMenu_);
    };
    wchar_t recentPath[MAX_PATH] = L"C:\\a.txt";
    sources_.recentFiles = {recentPath};
    ASSERT_EQ(1, refresh());
    HMENU bar = menuBar_;
    HMENU context = contextMenu_;
    ::CheckMenuItem(bar, kCmdSelectAll, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(1, refresh());
    EXPECT_EQ(bar, menuBar_);
    EXPECT_EQ(context, contextMenu_);
    EXPECT_EQ(bar, ::GetMenu(window_.hWnd));
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), ::GetMenuState(bar, kCmdSelectAll, MF_BYCOMMAND) & MF_CHECKED);

    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<bool()> shown;
    };
    const auto lists = [&](std::initializer_list<int> positions, const std::wstring& text) {
        for (const Item& item : Items(Submenu(positions))) {
            if (item.text == text) {
                return true;
            }
        }
        return false;
    };
    const uint32_t firstEditCaption = layout_.captionIds[2][0];
    const uint32_t firstEditCommand = layout_.commandIds[2][0];
    const Change changes[] = {
        {"a recent file changed in place", [&] { wcscpy(recentPath, L"C:\\b.txt"); },
         [&] {
             return lists({0, 8}, L"C:\\b.txt") && !lists({0, 8}, L"C:\\a.txt");
         }},
        {"a recent file added", [&] { sources_.recentFiles.push_back(L"C:\\c.txt"); },
         [&] {
             return lists({0, 8}, L"C:\\c.txt");
         }},
        {"a key bound", [&] { accelerators_.Add(kCmdSaveAs, VK_F12, FVIRTKEY); },
         [&] { return ItemText(Submenu({0}), 7) == L"名前を付けて保存(&A)...\tF12"; }},
        {"a signature title", [&] { wcscpy(signatures_.titles[3], L"三番"); },
         [&] {
             return lists({4, 6}, L"三番");
         }},
        {"a macro file title", [&] { wcscpy(signatures_.titles[50], L"マクロ(&M)"); },
         [&] {
             return lists({4, 7}, L"マクロ(&M)");
         }},
        {"a plug-in", [&] { AddPlugin(L"版(&V)"); },
         [&] {
             return lists({4, 8}, std::wstring(L"版(&V)") + accelerators_.GetKeyText(kCmdFirstPlugin));
         }},
        {"a menu title", [&] { layout_.SetTitle(2, L"へんしゅう(&E)"); },
         [&] { return ItemText(menuBar_, 1) == L"へんしゅう(&E)"; }},
        {"a menu item", [&] { layout_.Add(2, firstEditCaption, firstEditCommand); },
         [&] { return ::GetMenuItemCount(Submenu({1})) == 14; }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(1, refresh()) << change.what;
        EXPECT_NE(bar, menuBar_) << change.what;
        EXPECT_FALSE(::IsMenu(bar)) << change.what;
        EXPECT_EQ(menuBar_, ::GetMenu(window_.hWnd)) << change.what;
        EXPECT_TRUE(change.shown()) << change.what;
        bar = menuBar_;
        EXPECT_EQ(1, refresh()) << change.what;
        EXPECT_EQ(bar, menuBar_) << change.what;
    }

    // A frame that lost its menu bar gets new menus though nothing changed.
    ::SetMenu(window_.hWnd, nullptr);
    EXPECT_EQ(1, refresh());
    EXPECT_NE(bar, menuBar_);
    EXPECT_EQ(menuBar_, ::GetMenu(window_.hWnd));
}

// A menu is shown wherever the bar or the right-click menu leads to it, however deep; a menu
// that only a menu nothing leads to names is never seen.
TEST_F(FrameMenusTest, MenusAreReachedThroughTheBarAndTheContextMenuAtAnyDepth)
{
    layout_.SetDefaults();
    const uint32_t caption = layout_.captionIds[2][0];
    const uint32_t command = layout_.commandIds[2][0];
    layout_.SetTitle(40, L"奥(&D)");
    layout_.SetTitle(41, L"更に奥(&E)");
    layout_.SetTitle(42, L"見えない(&I)");
    layout_.Add(CMenuLayout::kContextMenu, 40, 40);
    layout_.Add(40, 41, 41);
    layout_.Add(41, caption, command);
    // Menu 42 is named only by menu 43, which nothing leads to, and leads back to 41.
    layout_.Add(43, 42, 42);
    layout_.Add(42, 41, 41);
    layout_.Add(1, 41, 41);
    ASSERT_EQ(1, Build());
    const HMENU popup = ::GetSubMenu(contextMenu_, 0);
    const int count = ::GetMenuItemCount(popup);
    ASSERT_GT(count, 0);
    EXPECT_EQ(L"奥(&D)", ItemText(popup, count - 1));
    const HMENU deep = ::GetSubMenu(::GetSubMenu(popup, count - 1), 0);
    ASSERT_NE(nullptr, deep);
    EXPECT_EQ(1, ::GetMenuItemCount(deep));
    EXPECT_EQ(command, ::GetMenuItemID(deep, 0));
    const HMENU file = Submenu({0});
    const int fileCount = ::GetMenuItemCount(file);
    EXPECT_EQ(L"更に奥(&E)", ItemText(file, fileCount - 1));
    EXPECT_EQ(deep, ::GetSubMenu(file, fileCount - 1));
}

TEST_F(FrameMenusTest, ItemsWithoutACaptionStringAreLeftOut)
{
    layout_.SetDefaults();
    layout_.Add(99, 29999, 10999);
    Build();
    EXPECT_EQ(12, ::GetMenuItemCount(Submenu({6})));
}

TEST(MenuLayoutTest, AddTakesTheFirstFreeSlotAndDropsTheThirtyThird)
{
    CMenuLayout layout;
    EXPECT_TRUE(layout.IsEmpty());
    for (uint32_t i = 0; i < 33; ++i) {
        layout.Add(5, 20000 + i, 10000 + i);
    }
    EXPECT_EQ(10031u, layout.commandIds[5][31]);
    EXPECT_EQ(0u, layout.commandIds[6][0]);
    EXPECT_TRUE(layout.IsEmpty());
    layout.Add(0, 0, 1);
    EXPECT_FALSE(layout.IsEmpty());
}

TEST(CommandTableTest, RowsPairCaptionsWithCommands)
{
    const CCommandEntry* table = CommandTable();
    EXPECT_EQ(20001u, table[0].captionId);
    EXPECT_EQ(0u, table[0].commandId);
    EXPECT_EQ(21109u, table[kCommandTableUsed - 1].captionId);
    EXPECT_EQ(kCmdAbout, table[kCommandTableUsed - 1].commandId);
    EXPECT_EQ(0u, table[kCommandTableUsed].captionId);
    EXPECT_EQ(21106u, FindCommandCaptionId(kCmdUpgradeSettings));
    EXPECT_EQ(20302u, FindCommandCaptionId(kCmdFindNext));
    EXPECT_EQ(0u, FindCommandCaptionId(kCmdTypeText));
    const HINSTANCE strings = ::GetModuleHandleW(nullptr);
    EXPECT_EQ(L"設定ファイルの更新(&V)", CommandCaption(strings, kCmdUpgradeSettings));
    EXPECT_EQ(L"キー割り当て一覧(&K)...", CommandCaption(strings, kCmdKeyBindList));
    EXPECT_EQ(L"前を置換(&M)", CommandCaption(strings, kCmdReplacePrevious));
    EXPECT_EQ(L"", CommandCaption(strings, kCmdBackSpace));
}

TEST(MenuTest, EnableItemGreysAndEnablesByCommandOrPosition)
{
    const HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, kCmdUndo, L"元に戻す(&U)");
    ::AppendMenuW(handle, MF_STRING, kCmdRedo, L"やり直す(&R)");
    CMenu menu(handle);
    EXPECT_EQ(static_cast<int>(MFS_GRAYED), menu.EnableItem(kCmdRedo, CMenu::kDisable));
    EXPECT_EQ(static_cast<UINT>(MFS_GRAYED), ItemState(handle, 1));
    EXPECT_EQ(0, menu.EnableItem(1, CMenu::kByPosition));
    EXPECT_EQ(0u, ItemState(handle, 1));
    EXPECT_EQ(static_cast<int>(MFS_GRAYED), menu.EnableItem(0, CMenu::kByPosition | CMenu::kDisable));
    EXPECT_EQ(-1, menu.EnableItem(10999, CMenu::kDisable));
    ::DestroyMenu(handle);
}

TEST(SignDefaultsTest, AMissingFileGetsTheThreeDefaultEntries)
{
    TempFolder folder;
    CIniSign file;
    file.SetPath(folder.Path(L"署名.ini").c_str());
    CSignTable table;
    EXPECT_EQ(1, file.WriteDefaults(table));
    EXPECT_STREQ(L"署名(&S)", table.titles[0]);
    EXPECT_STREQ(L"関数", table.functions[1]);
    EXPECT_STREQ(L"マクロによる署名(&M)", table.titles[50]);
    EXPECT_STREQ(L"", table.titles[2]);

    CSignTable read;
    file.Read(read);
    EXPECT_STREQ(L"署名(&S)", read.titles[0]);
    EXPECT_STREQ(L"M署名", read.functions[50]);
    EXPECT_EQ(std::wstring(L".\\surface\\署名.mac"), read.contents[50].c_str());
    EXPECT_EQ(std::wstring(L"//\\n//  関数: ()\\n//\\n//  目的: 。\\n//\\n//  コメント:\\n//\\n"),
              read.contents[1].c_str());
    EXPECT_EQ(std::wstring(L"//---------------------------------------------//\\n// 名　前：\\n// メール：\\n"
                           L"// ＵＲＬ：\\n//---------------------------------------------//\\n"),
              read.contents[0].c_str());
    wchar_t value[16] = {L'x'};
    ::GetPrivateProfileStringW(L"署名", L"タイトル：99", L"<absent>", value, 16, file.GetPath());
    EXPECT_STREQ(L"", value);

    CSignTable again;
    EXPECT_EQ(0, file.WriteDefaults(again));
    EXPECT_STREQ(L"", again.titles[0]);
}

}  // namespace
