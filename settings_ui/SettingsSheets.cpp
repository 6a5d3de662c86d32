#include "settings_ui/SettingsSheets.h"

#include <memory>

#include "core/UpdateFlags.h"
#include "search/CDlgSearch.h"
#include "settings_ui/CDlgEnv1.h"
#include "settings_ui/CDlgEnv2.h"
#include "settings_ui/CDlgEnv3.h"
#include "settings_ui/CDlgUser1.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "shell/CPropertySheet.h"

namespace {

// DoModal's answer when the sheet was closed by other means than OK and Cancel.
constexpr int kNotEndedByButton = 32768;

// A composition running in the frame is dropped before a sheet opens.
void CancelComposition(CFrameWnd& frame)
{
    if (frame.imeComposing) {
        if (CEditWnd* active = frame.ActiveEditWnd()) {
            active->UpdateBits(UPD_IME_CANCEL, 0);
        }
    }
}

// Every frame follows the environment settings as they stand after the sheet.
void AfterEnvSettings()
{
    for (CFrameWnd* frame : GetApp().frames) {
        if (!frame->hWnd) {
            continue;
        }
        // The search dialog takes its text from the (perhaps emptied) history when it opens.
        if (frame->searchDialog) {
            frame->searchDialog->searchText[0] = L'\0';
        }
        for (int tab = 0; tab < frame->TabCount(); ++tab) {
            frame->EditWnd(tab)->InitOutlineAndBackupTimer();
        }
        if (CEditWnd* first = frame->EditWnd(0)) {
            first->UpdateBits(UPD_CAPTION | UPD_MENUS | UPD_MENUSTATE | UPD_LINENUMBERS, UPDG_ALL);
        }
    }
}

}  // namespace

int ShowUserSettingsSheet(CFrameWnd& frame)
{
    CancelComposition(frame);
    CApp& app = GetApp();
    auto sheet = std::make_unique<CPropertySheet>(L"ユーザ設定", frame.hWnd, app.lastUserPage);
    if (!sheet->Create()) {
        return 0;
    }
    CDlgUser1 page(reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(sheet->hWnd, GWLP_HINSTANCE)));
    page.hOwner = sheet->hWnd;
    sheet->AddPage(&page);
    const int last = sheet->DoModal();
    if (last >= 0 && last < kNotEndedByButton) {
        app.lastUserPage = last;
    }
    sheet.reset();
    return 0;
}

int ShowEnvSettingsSheet(CFrameWnd& frame)
{
    CancelComposition(frame);
    CApp& app = GetApp();
    auto sheet = std::make_unique<CPropertySheet>(L"環境設定", frame.hWnd, app.lastEnvPage);
    if (!sheet->Create()) {
        return 0;
    }
    CDlgEnv1 history(frame.hInstance);
    CDlgEnv2 backup(frame.hInstance);
    CDlgEnv3 others(frame.hInstance);
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&history), static_cast<CPropertyPage*>(&backup),
                                static_cast<CPropertyPage*>(&others)}) {
        page->hOwner = sheet->hWnd;
        sheet->AddPage(page);
    }
    ::SetWindowLongPtrW(sheet->hWnd, 0, reinterpret_cast<LONG_PTR>(&app.env));
    const int last = sheet->DoModal();
    if (last >= 0 && last < kNotEndedByButton) {
        app.lastEnvPage = last;
    }
    AfterEnvSettings();
    sheet.reset();
    return 0;
}
