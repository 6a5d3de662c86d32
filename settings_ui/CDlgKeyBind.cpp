#include "settings_ui/CDlgKeyBind.h"

#include <commctrl.h>

#include "core/CIniAccel.h"
#include "core/CommandTable.h"
#include "resources/resource.h"

namespace {

constexpr int kColumnWidth = 250;
const wchar_t kNotInMenu[] = L"        -- 非メニュー項目 --";

}  // namespace

CDlgKeyBind::~CDlgKeyBind()
{
    ReleaseFont();
}

void CDlgKeyBind::ReleaseFont()
{
    if (font_) {
        ::DeleteObject(font_);
        font_ = nullptr;
    }
}

std::wstring CDlgKeyBind::Caption(WORD command) const
{
    return CommandCaption(hInstance, command);
}

std::wstring CDlgKeyBind::KeyText(BYTE flags, WORD key)
{
    // The menus put a tab before this text to right-align it; a list view would draw the tab
    // as a box, so the list shows the text alone.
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
    if (const wchar_t* name = CAccelTable::KeyName(key)) {
        text += name;
    }
    return text;
}

WORD CDlgKeyBind::ShownCommand(int index) const
{
    // Windows takes the first binding of a key, so a later one of the same key never runs.
    const ACCEL& binding = bindings.entries[index];
    for (int earlier = 0; earlier < index; ++earlier) {
        const ACCEL& other = bindings.entries[earlier];
        if (other.key == binding.key && other.fVirt == binding.fVirt) {
            return other.cmd;
        }
    }
    return binding.cmd;
}

void CDlgKeyBind::InitList()
{
    list = ::GetDlgItem(hDlg, IDC_KEYBIND_LIST);
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    LOGFONTW face = {};
    face.lfHeight = 13;
    face.lfCharSet = SHIFTJIS_CHARSET;
    face.lfPitchAndFamily = FIXED_PITCH;
    wcscpy_s(face.lfFaceName, L"MS UI Gothic");
    ReleaseFont();
    font_ = ::CreateFontIndirectW(&face);
    if (font_) {
        ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    const wchar_t* const titles[] = {L"コマンド", L"キー割り当て"};
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW info = {};
        info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        info.cx = kColumnWidth;
        info.pszText = const_cast<wchar_t*>(titles[column]);
        info.iSubItem = column;
        ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
    }
}

void CDlgKeyBind::FillList()
{
    CIniAccel().Read(bindings);
    for (int i = 0; i < CAccelTable::kMaxEntries && bindings.entries[i].cmd != 0; ++i) {
        std::wstring caption = Caption(ShownCommand(i));
        if (caption.empty()) {
            caption = kNotInMenu;
        }
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = caption.data();
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        std::wstring key = KeyText(bindings.entries[i].fVirt, bindings.entries[i].key);
        item.iSubItem = 1;
        item.pszText = key.data();
        ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void CDlgKeyBind::OnRun()
{
    chosenCommand = 0;
    const LRESULT row = ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (row >= 0 && row < CAccelTable::kMaxEntries) {
        const WORD command = bindings.entries[row].cmd;
        // Only a command of the menus is run.
        if (command != 0 && !Caption(command).empty()) {
            chosenCommand = command;
        }
    }
}

INT_PTR CDlgKeyBind::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        hDlg = dialog;
        InitList();
        FillList();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnRun();
            ::EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            chosenCommand = 0;
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        // The list uses the font until its window goes.
        ::SendMessageW(list, WM_SETFONT, 0, FALSE);
        ReleaseFont();
        return FALSE;
    default:
        return FALSE;
    }
}
