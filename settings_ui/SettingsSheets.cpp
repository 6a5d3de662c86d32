#include "settings_ui/SettingsSheets.h"

#include <memory>

#include "core/UpdateFlags.h"
#include "settings_ui/CDlgUser1.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "shell/CPropertySheet.h"

namespace {

// DoModal's answer when the sheet was closed by other means than OK and Cancel.
constexpr int kNotEndedByButton = 32768;

}  // namespace

int ShowUserSettingsSheet(CFrameWnd& frame)
{
    if (frame.imeComposing) {
        if (CEditWnd* active = frame.ActiveEditWnd()) {
            active->UpdateBits(UPD_IME_CANCEL, 0);
        }
    }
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
