#include "settings_ui/CDlgFmt15.h"

#include <string>

#include "core/CFmtSettings.h"
#include "settings_ui/PageFileChooser.h"

namespace {

constexpr int kFontHeight = 12;
constexpr int kMinHintHeight = 12;
constexpr int kMaxHintHeight = 16;

}  // namespace

CFmtSettings* CDlgFmt15::record = nullptr;

CDlgFmt15::CDlgFmt15(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT15", L"クイックヒント") {}

void CDlgFmt15::EnableControls(bool enable)
{
    for (int id = kAutoId; id <= kFontHeightId; ++id) {
        ::EnableWindow(::GetDlgItem(hDlg, id), enable);
    }
}

void CDlgFmt15::OnInit()
{
    ::CheckDlgButton(hDlg, kUseId, record->hintsOn ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, kAutoId, record->hintsAuto ? BST_CHECKED : BST_UNCHECKED);
    dictionaries_.Init(hDlg, record->hintDicts);
    ::SetDlgItemTextW(hDlg, kFontHeightId, std::to_wstring(record->hintFontHeight).c_str());
    SetControlFont(::GetDlgItem(hDlg, kPathId), font_, kFontHeight, L"ＭＳ ゴシック");
    EnableControls(record->hintsOn != 0);
    ::SetFocus(::GetDlgItem(hDlg, kUseId));
}

void CDlgFmt15::ChooseDictionary()
{
    static const wchar_t kFilter[] = L"ＱＨ辞書ファイル(*.qhdic)\0*.qhdic\0All files(*.*)\0*.*\0";
    wchar_t chosen[MAX_PATH] = {};
    if (ChoosePageFile(hDlg, kFilter, L"qhdic", chosen)) {
        dictionaries_.SetPath(chosen);
    }
}

void CDlgFmt15::OnCommand(int id)
{
    switch (id) {
    case kUseId:
        if (StoreCheck(kUseId, record->hintsOn)) {
            EnableControls(record->hintsOn != 0);
        }
        break;
    case kAutoId:
        StoreCheck(kAutoId, record->hintsAuto);
        break;
    case kSlotId:
        dictionaries_.OnSlotChosen();
        break;
    case kOpenId:
        ChooseDictionary();
        break;
    case kClearId:
        dictionaries_.Clear();
        break;
    case kPathId:
        dictionaries_.OnPathChanged();
        break;
    case kFontHeightId:
        StoreNumber(kFontHeightId, kMinHintHeight, kMaxHintHeight, record->hintFontHeight);
        break;
    default:
        break;
    }
}

INT_PTR CDlgFmt15::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        record = SheetRecord(dialog);
        if (record) {
            OnInit();
        }
        return FALSE;
    case WM_COMMAND:
        if (record && LOWORD(wParam) >= kUseId && LOWORD(wParam) <= kFontHeightId) {
            OnCommand(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        if (OnSheetNote(lParam, record)) {
            font_.Reset();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
