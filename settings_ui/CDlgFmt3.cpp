#include "settings_ui/CDlgFmt3.h"

#include <cwchar>

#include "core/CFmtSettings.h"
#include "resources/resource.h"
#include "settings_ui/FmtPageControls.h"

CFmtSettings* CDlgFmt3::record_ = nullptr;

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

CDlgFmt3::CDlgFmt3(HINSTANCE instance) : CDlgFmtPage(instance, L"IDD_FORMAT3", L"動作") {}

void CDlgFmt3::EnableIndentPlace()
{
    EnableControls(hDlg, {IDC_FMT3_INDENT_BEFORE, IDC_FMT3_INDENT_AFTER}, record_->indentCursor != 0);
}

void CDlgFmt3::EnableKinsokuTexts()
{
    EnableControls(hDlg, {IDC_FMT3_KINSOKU_LINE_END, IDC_FMT3_KINSOKU_LINE_START}, record_->kinsoku != 0);
}

void CDlgFmt3::OnInit()
{
    const HWND autoIndent = ::GetDlgItem(hDlg, IDC_FMT3_AUTO_INDENT);
    for (const wchar_t* item : kAutoIndentItems) {
        ::SendMessageW(autoIndent, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    if (!record_) {
        return;
    }
    const CFmtSettings& record = *record_;
    ShowChecks(hDlg, kChecks, record);
    ::CheckRadioButton(hDlg, IDC_FMT3_INDENT_BEFORE, IDC_FMT3_INDENT_AFTER,
                       record.beforeIndent ? IDC_FMT3_INDENT_BEFORE : IDC_FMT3_INDENT_AFTER);
    ::SendMessageW(autoIndent, CB_SETCURSEL, static_cast<WPARAM>(record.autoIndent), 0);
    ::SetDlgItemTextW(hDlg, IDC_FMT3_KINSOKU_LINE_END, record.kinsokuLineEnd);
    ::SetDlgItemTextW(hDlg, IDC_FMT3_KINSOKU_LINE_START, record.kinsokuLineStart);
    ShowNumber(hDlg, IDC_FMT3_MARGIN_LEFT, record.marginLeft);
    ShowNumber(hDlg, IDC_FMT3_MARGIN_RIGHT, record.marginRight);
    ShowNumber(hDlg, IDC_FMT3_MARGIN_TOP_BOTTOM, record.marginTopBottom);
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
    if (selection != record_->autoIndent) {
        record_->autoIndent = selection;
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
        if (StoreCheck(id, record_->*check->field)) {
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
            if (before != record_->beforeIndent) {
                record_->beforeIndent = before;
            }
        }
        break;
    case IDC_FMT3_AUTO_INDENT:
        OnAutoIndent();
        break;
    case IDC_FMT3_KINSOKU_LINE_END:
        StoreText(id, record_->kinsokuLineEnd);
        break;
    case IDC_FMT3_KINSOKU_LINE_START:
        StoreText(id, record_->kinsokuLineStart);
        break;
    case IDC_FMT3_MARGIN_LEFT:
        StoreNumber(id, 0, kMaxMargin, record_->marginLeft);
        break;
    case IDC_FMT3_MARGIN_RIGHT:
        StoreNumber(id, 0, kMaxMargin, record_->marginRight);
        break;
    case IDC_FMT3_MARGIN_TOP_BOTTOM:
        StoreNumber(id, 0, kMaxMargin, record_->marginTopBottom);
        break;
    default:
        break;
    }
}

INT_PTR CDlgFmt3::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        record_ = SheetRecord(dialog);
        OnInit();
        // The focus was put on the free cursor box.
        return FALSE;
    case WM_COMMAND:
        if (record_ && LOWORD(wParam) >= IDC_FMT3_FREE_CURSOR && LOWORD(wParam) <= IDC_FMT3_MARGIN_TOP_BOTTOM) {
            OnCommand(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam, record_) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}
