#include "settings_ui/CDlgFmt3.h"

#include <cwchar>

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

namespace {

constexpr int kMaxMargin = 3;

const FmtCheckBinding kChecks[] = {
    {IDC_FMT3_FREE_CURSOR, &CFmtSettings::freeCursor},
    {IDC_FMT3_INDENT_CURSOR, &CFmtSettings::indentCursor},
    {IDC_FMT3_VIRTUAL_INDENT, &CFmtSettings::virtualIndent},
    {IDC_FMT3_FREE_TAB, &CFmtSettings::freeCursorTab},
    {IDC_FMT3_KINSOKU, &CFmtSettings::kinsoku},
};

const wchar_t* const kAutoIndentItems[] = {
    L"しない",
    L"ブロック（タブ・半角空白）",
    L"ブロック（全角空白も含む）",
    L"Ｃ／Ｃ＋＋",
};

}  // namespace

CDlgFmt3::CDlgFmt3(HINSTANCE instance)
    : CDlgFmtPage(instance, L"IDD_FORMAT3", L"動作", IDC_FMT3_FREE_CURSOR, IDC_FMT3_MARGIN_TOP_BOTTOM)
{
}

void CDlgFmt3::EnableIndentPlace()
{
    EnableControls(hDlg, {IDC_FMT3_INDENT_BEFORE, IDC_FMT3_INDENT_AFTER}, record->indentCursor != 0);
}

void CDlgFmt3::EnableKinsokuTexts()
{
    EnableControls(hDlg, {IDC_FMT3_KINSOKU_LINE_END, IDC_FMT3_KINSOKU_LINE_START}, record->kinsoku != 0);
}

void CDlgFmt3::OnInitPage()
{
    const HWND autoIndent = ::GetDlgItem(hDlg, IDC_FMT3_AUTO_INDENT);
    for (const wchar_t* item : kAutoIndentItems) {
        ::SendMessageW(autoIndent, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    if (!record) {
        return;
    }
    const CFmtSettings& settings = *record;
    ShowChecks(hDlg, kChecks, settings);
    ::CheckRadioButton(hDlg, IDC_FMT3_INDENT_BEFORE, IDC_FMT3_INDENT_AFTER,
                       settings.beforeIndent ? IDC_FMT3_INDENT_BEFORE : IDC_FMT3_INDENT_AFTER);
    ::SendMessageW(autoIndent, CB_SETCURSEL, static_cast<WPARAM>(settings.autoIndent), 0);
    ::SetDlgItemTextW(hDlg, IDC_FMT3_KINSOKU_LINE_END, settings.kinsokuLineEnd);
    ::SetDlgItemTextW(hDlg, IDC_FMT3_KINSOKU_LINE_START, settings.kinsokuLineStart);
    ShowNumber(hDlg, IDC_FMT3_MARGIN_LEFT, settings.marginLeft);
    ShowNumber(hDlg, IDC_FMT3_MARGIN_RIGHT, settings.marginRight);
    ShowNumber(hDlg, IDC_FMT3_MARGIN_TOP_BOTTOM, settings.marginTopBottom);
    EnableIndentPlace();
    EnableKinsokuTexts();
    ::SetFocus(::GetDlgItem(hDlg, IDC_FMT3_FREE_CURSOR));
}

void CDlgFmt3::OnAutoIndent()
{
    int selection = static_cast<int>(::SendDlgItemMessageW(hDlg, IDC_FMT3_AUTO_INDENT, CB_GETCURSEL, 0, 0));
    if (selection < 0 || selection > 3) {
        selection = 0;
    }
    if (selection != record->autoIndent) {
        record->autoIndent = selection;
    }
}

void CDlgFmt3::StoreText(int id, wchar_t* field)
{
    wchar_t text[CFmtSettings::kTextSize] = {};
    ::GetDlgItemTextW(hDlg, id, text, CFmtSettings::kTextSize);
    if (wcscmp(text, field) != 0) {
        wcscpy(field, text);
    }
}

void CDlgFmt3::OnCommand(int id)
{
    if (const FmtCheckBinding* check = FindCheck(kChecks, id)) {
        if (StoreCheck(id, record->*check->field)) {
            if (id == IDC_FMT3_INDENT_CURSOR) {
                EnableIndentPlace();
            } else if (id == IDC_FMT3_KINSOKU) {
                EnableKinsokuTexts();
            }
        }
        return;
    }
    switch (id) {
    case IDC_FMT3_INDENT_BEFORE:
    case IDC_FMT3_INDENT_AFTER:
        if (::IsDlgButtonChecked(hDlg, id) == BST_CHECKED) {
            const int before = id == IDC_FMT3_INDENT_BEFORE ? 1 : 0;
            if (before != record->beforeIndent) {
                record->beforeIndent = before;
            }
        }
        break;
    case IDC_FMT3_AUTO_INDENT:
        OnAutoIndent();
        break;
    case IDC_FMT3_KINSOKU_LINE_END:
        StoreText(id, record->kinsokuLineEnd);
        break;
    case IDC_FMT3_KINSOKU_LINE_START:
        StoreText(id, record->kinsokuLineStart);
        break;
    case IDC_FMT3_MARGIN_LEFT:
        StoreNumber(id, 0, kMaxMargin, record->marginLeft);
        break;
    case IDC_FMT3_MARGIN_RIGHT:
        StoreNumber(id, 0, kMaxMargin, record->marginRight);
        break;
    case IDC_FMT3_MARGIN_TOP_BOTTOM:
        StoreNumber(id, 0, kMaxMargin, record->marginTopBottom);
        break;
    default:
        break;
    }
}
