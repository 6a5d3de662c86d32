#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "win/CPropertyPage.h"
#include "win/ControlFont.h"

class CAccelTable;

// What the two key pages of the format settings share: they name commands as the menus do,
// by a menu family and an item of it, and edit their own copy of the key bindings of
// "書式設定.ini", which OK writes and Cancel reads back.
class CDlgFmtKeyPage : public CPropertyPage {
public:
    static constexpr int kSignatureFamily = 5;
    static constexpr int kMacroFamily = 6;
    static constexpr int kPluginFamily = 7;
    static constexpr int kOtherFamily = 9;

    // The keys of the key list in list order: the name shown and the virtual-key code.
    struct KeyRow {
        const wchar_t* name;
        WORD code;
    };
    static constexpr int kKeyCount = 62;
    static const KeyRow kKeys[kKeyCount];

    // The menu family and item of a command; false when the command belongs to none.
    static bool FamilyOf(WORD command, int& family, int& item);

    // The captions of the plug-in family's items, as the application lists its plug-ins.
    std::vector<std::wstring> pluginCaptions;

protected:
    CDlgFmtKeyPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title, CAccelTable& table);

    // Reads the table, fills the family and key lists and sets the family list's font.
    void InitControls(HWND dialog);
    // Selects the family and lists its items, none of them selected.
    void ShowFamily(int family);
    int Family() const;
    int Item() const;
    void SelectItem(int item);
    std::wstring ItemText(int item) const;
    // The command that registering the chosen item binds; 0 when nothing may be bound (after
    // a warning for the family "他メニュー").
    WORD ResolveCommand() const;
    // The command of the chosen item without any message; 0 for none.
    WORD ItemCommand() const;
    // The row of the key list chosen, or -1.
    int ChosenKey() const;
    void SelectKey(int row);
    // FVIRTKEY and the modifiers checked.
    BYTE ChosenFlags() const;
    void CheckModifiers(BYTE flags);
    void SetText(int id, const wchar_t* text) const;
    // Tells that the family "他メニュー" cannot take the change.
    void WarnOtherFamily(const wchar_t* text) const;
    // Carries out PSN_APPLY and PSN_RESET over the table; true for those two.
    bool OnSheetNote(LPARAM lParam);
    bool IsOwnControl(int id, int lastId) const { return id >= IDC_KEY_FAMILY && id <= lastId; }

    CAccelTable& table;
    // The family whose items are listed, -1 before the first.
    int listedFamily = -1;

private:
    void FillFamilies();
    void FillKeys();
    void FillItems(int family);
    void ReleaseFont();

    CFontHandle font_;
};
