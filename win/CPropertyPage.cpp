#include "win/CPropertyPage.h"

#include "win/CModalHost.h"

CPropertyPage::CPropertyPage() : page()
{
    page.dwSize = sizeof(page);
    page.pfnDlgProc = &CDialog::StaticDlgProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
}

CPropertyPage::~CPropertyPage()
{
    if (hDlg && ::IsWindow(hDlg)) {
        ::DestroyWindow(hDlg);
    }
}

INT_PTR CPropertyPage::DlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

const wchar_t* CPropertyPage::BoxCaption() const
{
    return host ? host->BoxCaption() : L"";
}
