#include "view/CDlgSelSpecify.h"

#include <algorithm>
#include <utility>

#include "core/CEditDoc.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "view/CCaret.h"
#include "view/CView.h"
#include "view/CView_Move.h"

bool CDlgSelSpecify::Run(HINSTANCE instance, HWND owner)
{
    hInstance = instance;
    templateName = L"IDD_SEL_SPECIFY";
    hOwner = owner;
    const INT_PTR result = ::DialogBoxParamW(instance, templateName, owner, CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    return result == IDOK;
}

void CDlgSelSpecify::ShowCounts(HWND dialog, int logical)
{
    const CEditDoc& doc = *move->view->doc;
    WriteLineNumber(dialog, IDC_SEL_START, 1);
    WriteLineNumber(dialog, IDC_SEL_END, logical ? doc.linesTotal : doc.rowsTotal);
}

INT_PTR CDlgSelSpecify::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        logicalButton_ = ::GetDlgItem(dialog, IDC_SEL_LOGICAL);
        physicalButton_ = ::GetDlgItem(dialog, IDC_SEL_PHYSICAL);
        startEdit_ = ::GetDlgItem(dialog, IDC_SEL_START);
        endEdit_ = ::GetDlgItem(dialog, IDC_SEL_END);
        ::CheckRadioButton(dialog, IDC_SEL_LOGICAL, IDC_SEL_PHYSICAL, IDC_SEL_LOGICAL);
        ShowCounts(dialog, 1);
        // The user types the first line first; its number is selected so that typing replaces it.
        ::SetFocus(startEdit_);
        ::SendMessageW(startEdit_, EM_SETSEL, 0, -1);
        startIme_.Detach(startEdit_);
        endIme_.Detach(endEdit_);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SEL_LOGICAL:
            ShowCounts(dialog, 1);
            return TRUE;
        case IDC_SEL_PHYSICAL:
            ShowCounts(dialog, 0);
            return TRUE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            startIme_.Restore();
            endIme_.Restore();
            ::EndDialog(dialog, -1);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void CDlgSelSpecify::OnOk(HWND dialog)
{
    int first = ReadLineNumber(dialog, IDC_SEL_START);
    int last = ReadLineNumber(dialog, IDC_SEL_END);
    if (first > last) {
        std::swap(first, last);
    }
    startLine = std::max(0, first - 1);
    endLine = std::max(0, last - 1);
    mode = ::IsDlgButtonChecked(dialog, IDC_SEL_LOGICAL) == BST_CHECKED ? 1 : 0;
    SelectLines();
    startIme_.Restore();
    endIme_.Restore();
    ::EndDialog(dialog, IDOK);
}

void CDlgSelSpecify::SelectLines()
{
    CCaret& caret = *move->view->caret;
    caret.index = 0;
    caret.rowOffset = 0;
    caret.column = 0;
    caret.columnDeficit = 0;
    caret.pixelDeficit = 0.0f;
    caret.screenColumn = -move->view->scrollColumn;
    if (mode == 0) {
        SelectRows();
    } else {
        SelectLogicalLines();
    }
    UpdateFlags dropped = 0;
    move->EnsureCaretVisible(0, &dropped);
    move->AnchorAndExtend();
}

void CDlgSelSpecify::SelectRows()
{
    CCaret& caret = *move->view->caret;
    const int lastRow = std::max(0, move->view->doc->rowsTotal - 1);
    const int first = std::clamp(startLine, 0, lastRow);
    const int last = std::clamp(endLine, first, lastRow);
    while (first <= caret.row && move->MoveNormal(kCmdUp)) {
    }
    while (caret.row < first && move->MoveNormal(kCmdDown)) {
    }
    // Home from a column other than 0 goes to the row start.
    caret.column = 1;
    move->MovePage(kCmdLineStart);
    move->UpdateCaretX();
    UpdateFlags dropped = 0;
    move->EnsureCaretVisible(0, &dropped);
    move->AnchorAndExtend();
    while (caret.row <= last && move->MoveNormal(kCmdExtendDown)) {
    }
    caret.column = 1;
    move->MovePage(kCmdExtendLineStart);
    move->UpdateCaretX();
    if (last == lastRow) {
        move->MovePage(kCmdExtendLineEnd);
        move->UpdateCaretX();
    }
}

void CDlgSelSpecify::SelectLogicalLines()
{
    CCaret& caret = *move->view->caret;
    const int lastLine = std::max(0, move->view->doc->linesTotal - 1);
    const int first = std::clamp(startLine, 0, lastLine);
    const int last = std::clamp(endLine, first, lastLine);
    while (first <= caret.line && move->MoveNormal(kCmdUp)) {
    }
    while (caret.line < first && move->MoveNormal(kCmdDown)) {
    }
    caret.index = 0;
    move->UpdateCaretX();
    UpdateFlags dropped = 0;
    move->EnsureCaretVisible(0, &dropped);
    move->AnchorAndExtend();
    while (caret.line <= last && move->MoveNormal(kCmdExtendDown)) {
    }
    if (last == lastLine) {
        move->MovePage(kCmdExtendLineEnd);
    } else {
        caret.index = 0;
    }
    move->UpdateCaretX();
}
