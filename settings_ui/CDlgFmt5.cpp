#include "settings_ui/CDlgFmt5.h"

#include <string>

#include "core/CAccelTable.h"
#include "core/CSystemCalls.h"
#include "resources/resource.h"

namespace {

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

}  // namespace

CDlgFmt5::CDlgFmt5(HINSTANCE instance) : CDlgFmtKeyPage(instance, L"IDD_FORMAT5", L"キー操作", Table()) {}

CAccelTable& CDlgFmt5::Table()
{
    static CAccelTable table;
    return table;
}

void CDlgFmt5::OnInit(HWND dialog)
{
    InitControls(dialog);
    ShowFamily(0);
    SelectItem(0);
    SetText(IDC_KEY_ITEM_CAPTION, L"");
    SetText(IDC_KEY_TEXT, L"");
    ::SetFocus(::GetDlgItem(hDlg, IDC_KEY_FAMILY));
}

std::wstring CDlgFmt5::ChosenCaption() const
{
    std::wstring caption = ItemText(Item());
    const int family = Family();
    if (caption.empty() && (family == kSignatureFamily || family == kMacroFamily || family == kPluginFamily)) {
        caption = L"不明";
    }
    return caption;
}

void CDlgFmt5::OnFamily()
{
    const int family = Family();
    if (family >= 0 && family != listedFamily) {
        ShowFamily(family);
    }
}

void CDlgFmt5::OnKey()
{
    const int key = ChosenKey();
    const BYTE flags = ChosenFlags();
    std::wstring text;
    if (flags & FSHIFT) {
        text += L"Shift+";
    }
    if (flags & FCONTROL) {
        text += L"Ctrl+";
    }
    if (flags & FALT) {
        text += L"Alt+";
    }
    if (key >= 0) {
        if (const wchar_t* name = CAccelTable::KeyName(kKeys[key].code)) {
            text += name;
        }
    }
    SetText(IDC_KEY_TEXT, text.c_str());
    ShowBoundCommand(key, flags);
}

void CDlgFmt5::ShowBoundCommand(int key, BYTE flags)
{
    WORD command = 0;
    // An empty table has no first binding.
    if (key >= 0 && table.entries[0].cmd != 0) {
        for (const ACCEL& entry : table.entries) {
            if (entry.key == kKeys[key].code && (entry.fVirt & kModifiers) == (flags & kModifiers)) {
                command = entry.cmd;
                break;
            }
        }
    }
    int family = 0;
    int item = 0;
    if (command == 0 || !FamilyOf(command, family, item)) {
        SetText(IDC_KEY_ITEM_CAPTION, L"");
        SelectItem(-1);
        return;
    }
    ShowFamily(family);
    SelectItem(item);
    SetText(IDC_KEY_ITEM_CAPTION, ChosenCaption().c_str());
}

void CDlgFmt5::OnRegister()
{
    const int key = ChosenKey();
    if (key < 0) {
        return;
    }
    const WORD command = ResolveCommand();
    if (command == 0) {
        return;
    }
    const BYTE flags = ChosenFlags();
    if (table.Change(command, kKeys[key].code, flags) < 0) {
        table.Add(command, kKeys[key].code, flags);
    }
    SetText(IDC_KEY_ITEM_CAPTION, ChosenCaption().c_str());
}

void CDlgFmt5::ClearKey()
{
    SelectKey(-1);
    CheckModifiers(0);
    SetText(IDC_KEY_ITEM_CAPTION, L"");
    SetText(IDC_KEY_TEXT, L"");
}

void CDlgFmt5::OnDelete()
{
    if (Family() == kOtherFamily) {
        WarnOtherFamily(L"警告：他メニューは削除できません");
        return;
    }
    const int key = ChosenKey();
    if (key >= 0) {
        table.Remove(kKeys[key].code, ChosenFlags());
    }
    ClearKey();
}

void CDlgFmt5::OnReset()
{
    if (CSystemCalls::Get().MessageBoxW(hDlg, L"本当にキーを初期化しますか？", BoxCaption(), MB_YESNO) != IDYES) {
        return;
    }
    table.Clear();
    CSystemCalls::Get().MessageBoxW(
        hDlg,
        L"キー情報を全て消しました\nこの後、キーを何も追加しないで書式設定を「ＯＫ」で閉じれば\n"
        L"標準のキーに戻ります",
        BoxCaption(), MB_OK);
    ShowFamily(0);
    ClearKey();
}

void CDlgFmt5::OnCommand(int id)
{
    switch (id) {
    case IDC_KEY_FAMILY:
        OnFamily();
        break;
    case IDC_KEY_LIST:
    case IDC_KEY_ALT:
    case IDC_KEY_CTRL:
    case IDC_KEY_SHIFT:
        OnKey();
        break;
    case IDC_KEY_REGISTER:
        OnRegister();
        break;
    case IDC_KEY_DELETE:
        OnDelete();
        break;
    case IDC_KEY_RESET:
        OnReset();
        break;
    default:
        break;
    }
}

INT_PTR CDlgFmt5::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return FALSE;
    case WM_COMMAND:
        if (IsOwnControl(LOWORD(wParam), IDC_KEY_RESET)) {
            OnCommand(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
