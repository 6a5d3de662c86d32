#include "settings_ui/CDlgFmtKeyPage.h"

#include <memory>
#include <vector>

#include "core/CAccelTable.h"
#include "core/CIniAccel.h"
#include "core/CIniSign.h"
#include "core/CSignTable.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "core/CommandTable.h"
#include "resources/resource.h"

namespace {

constexpr UINT kFirstFamilyCaption = 20001;
constexpr int kFamilyCount = 11;
// The items of family f are the captions kFirstItemCaption + 100 f + i.
constexpr UINT kFirstItemCaption = 20101;
constexpr int kItemsPerFamily = 100;
constexpr int kMenuEntries = 50;
constexpr int kSignatureEntriesOffset = 50;
constexpr int kCaptionChars = 128;
constexpr int kFamilyFontHeight = 12;

// The family whose items are the titles or captions of a table, with the command of its
// first item; 0 for the families of the string table.
WORD FirstCommandOf(int family)
{
    switch (family) {
    case CDlgFmtKeyPage::kSignatureFamily:
        return kCmdFirstSignature;
    case CDlgFmtKeyPage::kMacroFamily:
        return kCmdFirstMacroFile;
    case CDlgFmtKeyPage::kPluginFamily:
        return kCmdFirstPlugin;
    default:
        return 0;
    }
}

bool LoadCaption(HINSTANCE instance, UINT id, std::wstring& caption)
{
    wchar_t text[kCaptionChars] = {};
    if (::LoadStringW(instance, id, text, kCaptionChars) <= 0) {
        return false;
    }
    caption = text;
    return true;
}

UINT ItemCaptionId(int family, int item)
{
    return kFirstItemCaption + static_cast<UINT>(kItemsPerFamily * family + item);
}

WORD CommandOfCaption(UINT captionId)
{
    const CCommandEntry* rows = CommandTable();
    for (int i = 0; i < kCommandTableSize; ++i) {
        if (rows[i].captionId == captionId) {
            return static_cast<WORD>(rows[i].commandId);
        }
    }
    return 0;
}

// The texts of a family's items: the titles of "署名.ini" (read afresh), the plug-in
// captions, or the captions of the string table up to the first missing one.
std::vector<std::wstring> FamilyItems(HINSTANCE instance, int family, const std::vector<std::wstring>& plugins)
{
    std::vector<std::wstring> items;
    if (family == CDlgFmtKeyPage::kSignatureFamily || family == CDlgFmtKeyPage::kMacroFamily) {
        auto signs = std::make_unique<CSignTable>();
        CIniSign().Read(*signs);
        const int first = family == CDlgFmtKeyPage::kMacroFamily ? kSignatureEntriesOffset : 0;
        for (int i = 0; i < kMenuEntries; ++i) {
            items.emplace_back(signs->titles[first + i]);
        }
    } else if (family == CDlgFmtKeyPage::kPluginFamily) {
        for (const std::wstring& caption : plugins) {
            if (static_cast<int>(items.size()) == kMenuEntries) {
                break;
            }
            items.push_back(caption);
        }
    } else {
        std::wstring caption;
        for (int i = 0; i < kItemsPerFamily && LoadCaption(instance, ItemCaptionId(family, i), caption); ++i) {
            items.push_back(caption);
        }
    }
    return items;
}

}  // namespace

const CDlgFmtKeyPage::KeyRow CDlgFmtKeyPage::kKeys[kKeyCount] = {
    {L"0", '0'},
    {L"1", '1'},
    {L"2", '2'},
    {L"3", '3'},
    {L"4", '4'},
    {L"5", '5'},
    {L"6", '6'},
    {L"7", '7'},
    {L"8", '8'},
    {L"9", '9'},
    {L"A", 'A'},
    {L"B", 'B'},
    {L"C", 'C'},
    {L"D", 'D'},
    {L"E", 'E'},
    {L"F", 'F'},
    {L"G", 'G'},
    {L"H", 'H'},
    {L"I", 'I'},
    {L"J", 'J'},
    {L"K", 'K'},
    {L"L", 'L'},
    {L"M", 'M'},
    {L"N", 'N'},
    {L"O", 'O'},
    {L"P", 'P'},
    {L"Q", 'Q'},
    {L"R", 'R'},
    {L"S", 'S'},
    {L"T", 'T'},
    {L"U", 'U'},
    {L"V", 'V'},
    {L"W", 'W'},
    {L"X", 'X'},
    {L"Y", 'Y'},
    {L"Z", 'Z'},
    {L"VK_F1", VK_F1},
    {L"VK_F2", VK_F2},
    {L"VK_F3", VK_F3},
    {L"VK_F4", VK_F4},
    {L"VK_F5", VK_F5},
    {L"VK_F6", VK_F6},
    {L"VK_F7", VK_F7},
    {L"VK_F8", VK_F8},
    {L"VK_F9", VK_F9},
    {L"VK_F10", VK_F10},
    {L"VK_F11", VK_F11},
    {L"VK_F12", VK_F12},
    {L"VK_BACK", VK_BACK},
    {L"VK_TAB", VK_TAB},
    {L"VK_RETURN", VK_RETURN},
    {L"VK_ESCAPE", VK_ESCAPE},
    {L"VK_SPACE", VK_SPACE},
    {L"VK_PRIOR", VK_PRIOR},
    {L"VK_NEXT", VK_NEXT},
    {L"VK_END", VK_END},
    {L"VK_HOME", VK_HOME},
    {L"VK_INSERT", VK_INSERT},
    {L"VK_DELETE", VK_DELETE},
    {L"/", VK_OEM_2},
    {L"[", VK_OEM_4},
    {L"]", VK_OEM_6},
};

CDlgFmtKeyPage::CDlgFmtKeyPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title,
                               CAccelTable& table)
    : table(table)
{
    page.hInstance = instance;
    page.pszTemplate = templateName;
    page.pszTitle = title;
}

bool CDlgFmtKeyPage::FamilyOf(WORD command, int& family, int& item)
{
    for (int f : {kSignatureFamily, kMacroFamily, kPluginFamily}) {
        const WORD first = FirstCommandOf(f);
        if (command >= first && command < first + kMenuEntries) {
            family = f;
            item = command - first;
            return true;
        }
    }
    const uint32_t caption = command ? FindCommandCaptionId(command) : 0;
    if (caption < kFirstItemCaption) {
        return false;
    }
    family = static_cast<int>((caption - kFirstFamilyCaption) / kItemsPerFamily) - 1;
    item = static_cast<int>(caption % kItemsPerFamily) - 1;
    return family < kFamilyCount && item >= 0;
}

void CDlgFmtKeyPage::InitControls(HWND dialog)
{
    hDlg = dialog;
    CIniAccel().Read(table);
    listedFamily = -1;
    SetControlFont(::GetDlgItem(hDlg, IDC_KEY_FAMILY), font_, kFamilyFontHeight, L"ＭＳ ゴシック");
    FillFamilies();
    FillKeys();
}

void CDlgFmtKeyPage::FillFamilies()
{
    const HWND list = ::GetDlgItem(hDlg, IDC_KEY_FAMILY);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    std::wstring caption;
    for (int f = 0; f < kFamilyCount && LoadCaption(hInstance, kFirstFamilyCaption + f, caption); ++f) {
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    }
}

void CDlgFmtKeyPage::FillKeys()
{
    const HWND list = ::GetDlgItem(hDlg, IDC_KEY_LIST);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const KeyRow& key : kKeys) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key.name));
    }
}

void CDlgFmtKeyPage::FillItems(int family)
{
    const HWND list = ::GetDlgItem(hDlg, IDC_KEY_ITEM);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& text : FamilyItems(hInstance, family, pluginCaptions)) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    listedFamily = family;
}

void CDlgFmtKeyPage::ShowFamily(int family)
{
    ::SendDlgItemMessageW(hDlg, IDC_KEY_FAMILY, CB_SETCURSEL, static_cast<WPARAM>(family), 0);
    FillItems(family);
}

int CDlgFmtKeyPage::Family() const
{
    return static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_KEY_FAMILY, CB_GETCURSEL, 0, 0));
}

int CDlgFmtKeyPage::Item() const
{
    return static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_KEY_ITEM, LB_GETCURSEL, 0, 0));
}

void CDlgFmtKeyPage::SelectItem(int item)
{
    ::SendDlgItemMessageW(hDlg, IDC_KEY_ITEM, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

std::wstring CDlgFmtKeyPage::ItemText(int item) const
{
    const HWND list = ::GetDlgItem(hDlg, IDC_KEY_ITEM);
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
    if (item < 0 || length == LB_ERR) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

WORD CDlgFmtKeyPage::ItemCommand() const
{
    const int family = Family();
    const int item = Item();
    if (family < 0 || item < 0) {
        return 0;
    }
    if (const WORD first = FirstCommandOf(family)) {
        return ItemText(item).empty() ? 0 : static_cast<WORD>(first + item);
    }
    std::wstring caption;
    if (!LoadCaption(hInstance, ItemCaptionId(family, item), caption)) {
        return 0;
    }
    return CommandOfCaption(ItemCaptionId(family, item));
}

WORD CDlgFmtKeyPage::ResolveCommand() const
{
    if (Family() == kOtherFamily) {
        WarnOtherFamily(L"警告：他メニューには登録できません");
        return 0;
    }
    // A binding of command 0 would end the saved list and drop every later binding, so an
    // item without a command is never bound.
    return ItemCommand();
}

int CDlgFmtKeyPage::ChosenKey() const
{
    const int row = static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_KEY_LIST, LB_GETCURSEL, 0, 0));
    return row >= 0 && row < kKeyCount ? row : -1;
}

void CDlgFmtKeyPage::SelectKey(int row)
{
    ::SendDlgItemMessageW(hDlg, IDC_KEY_LIST, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

BYTE CDlgFmtKeyPage::ChosenFlags() const
{
    BYTE flags = FVIRTKEY;
    if (::IsDlgButtonChecked(hDlg, IDC_KEY_SHIFT) == BST_CHECKED) {
        flags |= FSHIFT;
    }
    if (::IsDlgButtonChecked(hDlg, IDC_KEY_CTRL) == BST_CHECKED) {
        flags |= FCONTROL;
    }
    if (::IsDlgButtonChecked(hDlg, IDC_KEY_ALT) == BST_CHECKED) {
        flags |= FALT;
    }
    return flags;
}

void CDlgFmtKeyPage::CheckModifiers(BYTE flags)
{
    ::CheckDlgButton(hDlg, IDC_KEY_SHIFT, (flags & FSHIFT) ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, IDC_KEY_CTRL, (flags & FCONTROL) ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, IDC_KEY_ALT, (flags & FALT) ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgFmtKeyPage::SetText(int id, const wchar_t* text) const
{
    ::SetDlgItemTextW(hDlg, id, text);
}

void CDlgFmtKeyPage::WarnOtherFamily(const wchar_t* text) const
{
    CSystemCalls::Get().MessageBoxW(nullptr, text, BoxCaption(), MB_OK);
}

void CDlgFmtKeyPage::ReleaseFont()
{
    // The list must not draw with a deleted font in the moment before it goes.
    ::SendDlgItemMessageW(hDlg, IDC_KEY_FAMILY, WM_SETFONT, 0, FALSE);
    font_.Reset();
}

bool CDlgFmtKeyPage::OnSheetNote(LPARAM lParam)
{
    const auto* note = reinterpret_cast<const NMHDR*>(lParam);
    if (!note) {
        return false;
    }
    if (note->code == static_cast<UINT>(PSN_APPLY)) {
        CIniAccel().Write(table);
    } else if (note->code == static_cast<UINT>(PSN_RESET)) {
        CIniAccel().Read(table);
    } else {
        return false;
    }
    ReleaseFont();
    return true;
}
