#include "tests/settings_ui/FormatPageRunner.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <memory>

#include "shell/CApp.h"
#include "tests/support/ModalDriver.h"
#include "win/CPropertyPage.h"
#include "win/CPropertySheet.h"

FormatPageRunner::FormatPageRunner()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    EXPECT_TRUE(owner.Create(100, 100, 300, 200));
}

bool FormatPageRunner::Run(CPropertyPage& page, void* record, const std::function<void(HWND page)>& work, int button)
{
    return RunTabs({&page}, record, {{0, work}}, button);
}

bool FormatPageRunner::RunTabs(const std::vector<CPropertyPage*>& pages, void* record,
                               const std::vector<TabWork>& works, int button)
{
    auto sheet = std::make_unique<CPropertySheet>(GetApp(), L"書式設定", owner.hWnd, 0);
    if (sheet->Create() != 1) {
        return false;
    }
    for (CPropertyPage* page : pages) {
        sheet->AddPage(page);
    }
    ::SetWindowLongPtrW(sheet->hWnd, 0, reinterpret_cast<LONG_PTR>(record));
    std::vector<std::function<bool()>> steps;
    steps.push_back([&] { return sheet->hCurrentPage != nullptr && FindThreadWindow(CPropertySheet::kClassName); });
    for (size_t i = 0; i < works.size(); ++i) {
        steps.push_back([&, i] {
            sheet->tab.SetCurSelNotify(works[i].tab);
            works[i].work(sheet->hCurrentPage);
            return true;
        });
    }
    steps.push_back([&] {
        ::SendMessageW(::GetDlgItem(sheet->hWnd, button), BM_CLICK, 0, 0);
        return true;
    });
    CModalDriver driver(std::move(steps));
    sheet->DoModal();
    const bool ran = !driver.bailedOut && driver.Done();
    TakeQuitMessage();
    return ran;
}

namespace fmtpage {

void ClickItem(HWND page, int id)
{
    ::SendDlgItemMessageW(page, id, BM_CLICK, 0, 0);
}

void ChooseComboRow(HWND page, int id, int row)
{
    ::SendDlgItemMessageW(page, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
}

void ChooseListRow(HWND page, int id, int row)
{
    ::SendDlgItemMessageW(page, id, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
}

void SetCheck(HWND page, int id, bool checked)
{
    if ((::IsDlgButtonChecked(page, id) == BST_CHECKED) != checked) {
        ClickItem(page, id);
    }
}

std::wstring ItemTextOf(HWND page, int id)
{
    wchar_t text[4096] = {};
    ::GetDlgItemTextW(page, id, text, 4096);
    return text;
}

std::wstring ComboRowText(HWND page, int id, int row)
{
    wchar_t text[512] = {};
    if (::SendDlgItemMessageW(page, id, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text)) ==
        CB_ERR) {
        return L"<none>";
    }
    return text;
}

std::wstring ListRowText(HWND page, int id, int row)
{
    wchar_t text[512] = {};
    if (::SendDlgItemMessageW(page, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text)) ==
        LB_ERR) {
        return L"<none>";
    }
    return text;
}

int ComboSelection(HWND page, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0));
}

int ListSelection(HWND page, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(page, id, LB_GETCURSEL, 0, 0));
}

int ListCount(HWND page, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(page, id, LB_GETCOUNT, 0, 0));
}

}  // namespace fmtpage
