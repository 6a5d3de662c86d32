#include "settings_ui/CDlgFmt15.h"

#include <string>

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/PageFileChooser.h"

namespace {

constexpr int kFontHeight = 12;
constexpr int kMinHintHeight = 12;
constexpr int kMaxHintHeight = 16;

}  // namespace

CDlgFmt15::CDlgFmt15(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT15", L"クイックヒント", IDC_FMT_HINT_USE, IDC_FMT_HINT_FONT_HEIGHT)
{
}

void CDlgFmt15::EnableControls(bool enable)
{
    for (int id = IDC_FMT_HINT_AUTO; id <= IDC_FMT_HINT_FONT_HEIGHT; ++id) {
        ::EnableWindow(::GetDlgItem(hDlg, id), enable);
    }
}

void CDlgFmt15::OnInitPage()
{
    if (!record) {
        return;
    }
    ::CheckDlgButton(hDlg, IDC_FMT_HINT_USE, record->hintsOn ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, IDC_FMT_HINT_AUTO, record->hintsAuto ? BST_CHECKED : BST_UNCHECKED);
    dictionaries_.Init(hDlg, record->hintDicts);
    ::SetDlgItemTextW(hDlg, IDC_FMT_HINT_FONT_HEIGHT, std::to_wstring(record->hintFontHeight).c_str());
    SetControlFont(::GetDlgItem(hDlg, IDC_FMT_HINT_DICT_PATH), font_, kFontHeight, L"ＭＳ ゴシック");
    EnableControls(record->hintsOn != 0);
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT_HINT_USE));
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
    case IDC_FMT_HINT_USE:
        if (StoreCheck(IDC_FMT_HINT_USE, record->hintsOn)) {
            EnableControls(record->hintsOn != 0);
        }
        break;
    case IDC_FMT_HINT_AUTO:
        StoreCheck(IDC_FMT_HINT_AUTO, record->hintsAuto);
        break;
    case IDC_FMT_HINT_DICT_SLOT:
        dictionaries_.OnSlotChosen();
        break;
    case IDC_FMT_HINT_DICT_OPEN:
        ChooseDictionary();
        break;
    case IDC_FMT_HINT_DICT_CLEAR:
        dictionaries_.Clear();
        break;
    case IDC_FMT_HINT_DICT_PATH:
        dictionaries_.OnPathChanged();
        break;
    case IDC_FMT_HINT_FONT_HEIGHT:
        StoreNumber(IDC_FMT_HINT_FONT_HEIGHT, kMinHintHeight, kMaxHintHeight, record->hintFontHeight);
        break;
    default:
        break;
    }
}
