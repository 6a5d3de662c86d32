#include "settings_ui/CDlgFmtPage.h"

#include <stdlib.h>
#include <algorithm>

#include "core/CFmtSettings.h"
#include "core/CIniFmt.h"
#include "settings_ui/COpenedRecord.h"
#include "win/CPropertySheet.h"

CDlgFmtPage::CDlgFmtPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title, int firstControl,
                         int lastControl)
    : firstControl_(firstControl), lastControl_(lastControl)
{
    page.hInstance = instance;
    page.pszTemplate = templateName;
    page.pszTitle = title;
}

INT_PTR CDlgFmtPage::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        hDlg = dialog;
        record = reinterpret_cast<CFmtSettings*>(::GetWindowLongPtrW(::GetParent(dialog), 0));
        OpenedRecord().Keep(dialog, record);
        OnInitPage();
        // The page has put the focus on its first control.
        return FALSE;
    case WM_COMMAND:
        return record && OnControl(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY:
        return OnSheetNote(lParam) ? TRUE : FALSE;
    default:
        return OnPageMessage(message, wParam, lParam);
    }
}

bool CDlgFmtPage::OnControl(int id)
{
    if (id < firstControl_ || id > lastControl_) {
        return false;
    }
    OnCommand(id);
    return true;
}

INT_PTR CDlgFmtPage::OnPageMessage(UINT, WPARAM, LPARAM)
{
    return FALSE;
}

bool CDlgFmtPage::OnSheetNote(LPARAM lParam)
{
    const auto* note = reinterpret_cast<const NMHDR*>(lParam);
    if (!note || !record) {
        return false;
    }
    if (note->code == static_cast<UINT>(PSN_APPLY)) {
        // The sheet tells its pages in tab order: the first page over the record has every
        // page store its part and writes the file once for them all.
        const std::vector<CDlgFmtPage*> pages = PagesOverRecord();
        if (pages.front() == this) {
            for (CDlgFmtPage* each : pages) {
                each->BeforeApply();
            }
            CIniFmt().Write(*record);
        }
        AfterSheetEnd(true);
        return true;
    }
    if (note->code == static_cast<UINT>(PSN_RESET)) {
        if (PagesOverRecord().front() == this) {
            OpenedRecord().Restore(hDlg, record);
        }
        AfterSheetEnd(false);
        return true;
    }
    return false;
}

COpenedRecord<CFmtSettings>& CDlgFmtPage::OpenedRecord()
{
    static COpenedRecord<CFmtSettings> opened;
    return opened;
}

std::vector<CDlgFmtPage*> CDlgFmtPage::PagesOverRecord()
{
    std::vector<CDlgFmtPage*> pages;
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(::GetParent(hDlg)));
    if (sheet) {
        for (size_t i = 0; i < sheet->pages.size() && i < sheet->pageWindows.size(); ++i) {
            auto* page = dynamic_cast<CDlgFmtPage*>(sheet->pages[i]);
            if (sheet->pageWindows[i] && page && page->record == record) {
                pages.push_back(page);
            }
        }
    }
    if (std::find(pages.begin(), pages.end(), this) == pages.end()) {
        // A page outside a sheet of this kind ends on its own.
        pages.insert(pages.begin(), this);
    }
    return pages;
}

bool CDlgFmtPage::StoreCheck(int id, int& value) const
{
    const int checked = ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? 1 : 0;
    if (checked == value) {
        return false;
    }
    value = checked;
    return true;
}

bool CDlgFmtPage::StoreNumber(int id, int low, int high, int& value) const
{
    wchar_t text[32] = {};
    ::GetDlgItemTextW(hDlg, id, text, 32);
    const int number = std::clamp(::_wtoi(text), low, high);
    if (number == value) {
        return false;
    }
    value = number;
    return true;
}
