#include "settings_ui/CDlgFmt17.h"

#include <string>

#include "core/CAccelTable.h"
#include "resources/resource.h"

CDlgFmt17::CDlgFmt17(HINSTANCE instance) : CDlgFmtKeyPage(instance, L"IDD_FORMAT17", L"キー操作２", Table()) {}

CAccelTable& CDlgFmt17::Table()
{
    static CAccelTable table;
    return table;
}

void CDlgFmt17::OnInit(HWND dialog)
{
    InitControls(dialog);
    ShowFirstItem(0);
    ::SetFocus(::GetDlgItem(hDlg, IDC_KEY_FAMILY));
}

void CDlgFmt17::ShowFirstItem(int family)
{
    ShowFamily(family);
    SelectItem(0);
    ShowChosenItem();
}

void CDlgFmt17::ShowChosenItem()
{
    shownItem_ = Item();
    SetText(IDC_KEY_ITEM_CAPTION, ItemText(shownItem_).c_str());
    const WORD command = ItemCommand();
    ShowKeyText(command);
    ShowBinding(command);
}

void CDlgFmt17::ShowKeyText(WORD command)
{
    SetText(IDC_KEY_TEXT, command ? table.GetKeyText(command) : L"");
}

void CDlgFmt17::ShowBinding(WORD command)
{
    for (int i = 0; command != 0 && i < table.count; ++i) {
        const ACCEL& entry = table.entries[i];
        if (entry.cmd != command) {
            continue;
        }
        CheckModifiers(entry.fVirt);
        int row = -1;
        for (int k = 0; k < kKeyCount; ++k) {
            if (kKeys[k].code == entry.key) {
                row = k;
            }
        }
        SelectKey(row);
        return;
    }
    CheckModifiers(0);
    SelectKey(-1);
}

void CDlgFmt17::OnFamily()
{
    const int family = Family();
    if (family >= 0 && family != listedFamily) {
        ShowFirstItem(family);
    }
}

void CDlgFmt17::OnItem()
{
    if (Item() != shownItem_) {
        ShowChosenItem();
    }
}

void CDlgFmt17::OnRegister()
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
    ShowKeyText(command);
    ShowBinding(command);
}

void CDlgFmt17::OnDelete()
{
    if (Family() == kOtherFamily) {
        WarnOtherFamily(L"警告：他メニューは削除できません");
        return;
    }
    const int key = ChosenKey();
    if (key >= 0) {
        table.Remove(kKeys[key].code, ChosenFlags());
        SelectKey(-1);
        CheckModifiers(0);
    }
    const WORD command = ItemCommand();
    ShowKeyText(command);
    ShowBinding(command);
}

void CDlgFmt17::OnFocus()
{
    const int family = Family();
    if (family == kSignatureFamily || family == kMacroFamily) {
        ShowFirstItem(family);
    }
}

void CDlgFmt17::OnCommand(int id)
{
    switch (id) {
    case IDC_KEY_FAMILY:
        OnFamily();
        break;
    case IDC_KEY_ITEM:
        OnItem();
        break;
    case IDC_KEY_REGISTER:
        OnRegister();
        break;
    case IDC_KEY_DELETE:
        OnDelete();
        break;
    default:
        break;
    }
}

INT_PTR CDlgFmt17::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return FALSE;
    case WM_SETFOCUS:
        OnFocus();
        return FALSE;
    case WM_COMMAND:
        if (IsOwnControl(LOWORD(wParam), IDC_KEY_DELETE)) {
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
