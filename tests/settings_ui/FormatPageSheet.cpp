#include "tests/settings_ui/FormatPageSheet.h"

#include "core/CIniFmt.h"
#include "shell/CApp.h"
#include "tests/support/ModalDriver.h"
#include "win/CPropertySheet.h"

void FormatPageSheet::SetUp()
{
    ::DeleteFileW(formatFile_.Path().c_str());
    ASSERT_TRUE(owner.Create(50, 50, 500, 400));
}

void FormatPageSheet::TearDown()
{
    EXPECT_FALSE(TakeQuitMessage());
}

int FormatPageSheet::RunPage(CPropertyPage& page, const std::function<void(HWND)>& work, int button)
{
    CPropertySheet sheet(GetApp(), L"書式設定", owner.hWnd, 0);
    EXPECT_EQ(1, sheet.Create());
    sheet.AddPage(&page);
    ::SetWindowLongPtrW(sheet.hWnd, 0, reinterpret_cast<LONG_PTR>(&record));
    CModalDriver driver({[&] {
        if (!sheet.hCurrentPage || !::IsWindowVisible(sheet.hWnd)) {
            return false;
        }
        work(sheet.hCurrentPage);
        ::SendMessageW(::GetDlgItem(sheet.hWnd, button), BM_CLICK, 0, 0);
        return true;
    }});
    const int last = sheet.DoModal();
    bailedOut = driver.bailedOut;
    EXPECT_FALSE(bailedOut);
    EXPECT_TRUE(driver.Done());
    return last;
}

void FormatPageSheet::Click(HWND page, int id)
{
    ::SendDlgItemMessageW(page, id, BM_CLICK, 0, 0);
}

void FormatPageSheet::SetText(HWND page, int id, const wchar_t* text)
{
    ::SetDlgItemTextW(page, id, text);
}

std::wstring FormatPageSheet::Text(HWND page, int id)
{
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(page, id, text, 1024);
    return text;
}

void FormatPageSheet::Choose(HWND page, int id, int index)
{
    const HWND list = ::GetDlgItem(page, id);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

std::vector<std::wstring> FormatPageSheet::Items(HWND page, int id)
{
    const HWND list = ::GetDlgItem(page, id);
    std::vector<std::wstring> items;
    const LRESULT count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[1024] = {};
        ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        items.push_back(item);
    }
    return items;
}

int FormatPageSheet::Selection(HWND page, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0));
}

bool FormatPageSheet::Enabled(HWND page, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(page, id)) != 0;
}

CFmtSettings FormatPageSheet::ReadFile()
{
    CFmtSettings read;
    CIniFmt().Read(read);
    return read;
}
