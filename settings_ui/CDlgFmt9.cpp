#include "settings_ui/CDlgFmt9.h"

#include "core/CSignTable.h"
#include "resources/resource.h"
#include "settings_ui/PageFileChooser.h"

namespace {

constexpr CDlgFmtSignPage::Controls kControls = {IDC_MACRO_LIST, IDC_MACRO_TITLE, IDC_MACRO_PATH, IDC_MACRO_REGISTER,
                                                 IDC_MACRO_DELETE};

}  // namespace

CDlgFmt9::CDlgFmt9(HINSTANCE instance)
    : CDlgFmtSignPage(instance, L"IDD_FORMAT9", L"マクロ登録", Table(), kFirstEntry, kControls, kPathChars)
{
}

CSignTable& CDlgFmt9::Table()
{
    static CSignTable table;
    return table;
}

std::wstring CDlgFmt9::ShownContent(const wchar_t* stored) const
{
    return stored;
}

std::wstring CDlgFmt9::StoredContent(const std::wstring& typed) const
{
    return typed;
}

void CDlgFmt9::ChooseMacroFile()
{
    wchar_t path[MAX_PATH] = {};
    if (ChoosePageFile(hDlg, L"マクロファイル(*.mac)\0*.mac\0All files(*.*)\0*.*\0", L"mac", path)) {
        ::SetDlgItemTextW(hDlg, IDC_MACRO_PATH, path);
    }
}

INT_PTR CDlgFmt9::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_MACRO_OPEN) {
            ChooseMacroFile();
            return TRUE;
        }
        return OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
