#include "settings_ui/SettingsSheets.h"

#include <memory>
#include <new>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/CFmtSettings.h"
#include "core/MemoryError.h"
#include "settings_ui/CDlgEnv1.h"
#include "settings_ui/CDlgEnv2.h"
#include "settings_ui/CDlgEnv3.h"
#include "settings_ui/CDlgFmt1.h"
#include "settings_ui/CDlgFmt10.h"
#include "settings_ui/CDlgFmt11.h"
#include "settings_ui/CDlgFmt12.h"
#include "settings_ui/CDlgFmt13.h"
#include "settings_ui/CDlgFmt14.h"
#include "settings_ui/CDlgFmt15.h"
#include "settings_ui/CDlgFmt16.h"
#include "settings_ui/CDlgFmt17.h"
#include "settings_ui/CDlgFmt18.h"
#include "settings_ui/CDlgFmt2.h"
#include "settings_ui/CDlgFmt3.h"
#include "settings_ui/CDlgFmt4.h"
#include "settings_ui/CDlgFmt5.h"
#include "settings_ui/CDlgFmt6.h"
#include "settings_ui/CDlgFmt7.h"
#include "settings_ui/CDlgFmt8.h"
#include "settings_ui/CDlgFmt9.h"
#include "settings_ui/CDlgUser1.h"
#include "settings_ui/CSettingsHost.h"
#include "win/CModalHost.h"
#include "win/CPropertySheet.h"

namespace {

// DoModal's answer when the sheet was closed by other means than OK and Cancel.
constexpr int kNotEndedByButton = 32768;
// The result of a sheet ended with Cancel.
constexpr int kSheetCancelled = 2;

constexpr MemoryErrorCode kFormatPagesMemoryError = 2201;

using PageList = std::vector<std::unique_ptr<CPropertyPage>>;

// The pages of the format settings sheet in their tab order: 基本面, 外観, 動作, 動作２, キー操作,
// キー操作２, ツールバー, 部品表示, 署名, マクロ登録, 画面色設計, 色彩設計, 強調表示, 単語補完,
// 単語補完＋, クイックヒント, 検索, 描画モード. The renderer page's preview context starts with
// the rendering values of the format settings; the key pages list the plug-ins
// of the host.
PageList MakeFormatPages(HINSTANCE instance, CSettingsHost& host)
{
    PageList pages;
    pages.push_back(std::make_unique<CDlgFmt1>(instance));
    pages.push_back(std::make_unique<CDlgFmt2>(instance));
    pages.push_back(std::make_unique<CDlgFmt3>(instance));
    pages.push_back(std::make_unique<CDlgFmt4>(instance));
    auto keys = std::make_unique<CDlgFmt5>(instance);
    keys->pluginCaptions = host.PluginCaptions();
    pages.push_back(std::move(keys));
    auto moreKeys = std::make_unique<CDlgFmt17>(instance);
    moreKeys->pluginCaptions = host.PluginCaptions();
    pages.push_back(std::move(moreKeys));
    pages.push_back(std::make_unique<CDlgFmt6>(instance));
    pages.push_back(std::make_unique<CDlgFmt7>(instance));
    pages.push_back(std::make_unique<CDlgFmt8>(instance));
    pages.push_back(std::make_unique<CDlgFmt9>(instance));
    pages.push_back(std::make_unique<CDlgFmt10>(instance));
    pages.push_back(std::make_unique<CDlgFmt11>(instance));
    pages.push_back(std::make_unique<CDlgFmt12>(instance));
    pages.push_back(std::make_unique<CDlgFmt13>(instance));
    pages.push_back(std::make_unique<CDlgFmt14>(instance));
    pages.push_back(std::make_unique<CDlgFmt15>(instance));
    pages.push_back(std::make_unique<CDlgFmt16>(instance));
    auto renderer = std::make_unique<CDlgFmt18>(instance);
    renderer->TakeRenderingValues(host.FormatSettings());
    pages.push_back(std::move(renderer));
    return pages;
}

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

}  // namespace

int ShowFormatSettingsSheet(CSettingsHost& host, HWND frame)
{
    host.CancelComposition(frame);
    host.HidePopups();
    int& lastPage = host.LastPage(CSettingsHost::kFormatSheet);
    auto sheet = std::make_unique<CPropertySheet>(host.ModalHost(), L"書式設定", frame, lastPage);
    if (!sheet->Create()) {
        return 0;
    }
    PageList pages;
    try {
        pages = MakeFormatPages(InstanceOf(frame), host);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(frame, kFormatPagesMemoryError);
    }
    for (const auto& page : pages) {
        page->hOwner = sheet->hWnd;
        sheet->AddPage(page.get());
    }
    ::SetWindowLongPtrW(sheet->hWnd, 0, reinterpret_cast<LONG_PTR>(&host.FormatSettings()));
    const int last = sheet->DoModal();
    if (last >= 0 && last < kNotEndedByButton) {
        lastPage = last;
    }
    host.AfterFormatSettings(frame, sheet->result == kSheetCancelled);
    pages.clear();
    sheet.reset();
    return 0;
}

int ShowUserSettingsSheet(CSettingsHost& host, HWND frame)
{
    host.CancelComposition(frame);
    int& lastPage = host.LastPage(CSettingsHost::kUserSheet);
    auto sheet = std::make_unique<CPropertySheet>(host.ModalHost(), L"ユーザ設定", frame, lastPage);
    if (!sheet->Create()) {
        return 0;
    }
    CDlgUser1 page(InstanceOf(sheet->hWnd));
    page.hOwner = sheet->hWnd;
    sheet->AddPage(&page);
    const int last = sheet->DoModal();
    if (last >= 0 && last < kNotEndedByButton) {
        lastPage = last;
    }
    sheet.reset();
    return 0;
}

int ShowEnvSettingsSheet(CSettingsHost& host, HWND frame)
{
    host.CancelComposition(frame);
    int& lastPage = host.LastPage(CSettingsHost::kEnvSheet);
    auto sheet = std::make_unique<CPropertySheet>(host.ModalHost(), L"環境設定", frame, lastPage);
    if (!sheet->Create()) {
        return 0;
    }
    const HINSTANCE instance = InstanceOf(frame);
    CDlgEnv1 history(instance);
    CDlgEnv2 backup(instance);
    CDlgEnv3 others(instance);
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&history), static_cast<CPropertyPage*>(&backup),
                                static_cast<CPropertyPage*>(&others)}) {
        page->hOwner = sheet->hWnd;
        sheet->AddPage(page);
    }
    ::SetWindowLongPtrW(sheet->hWnd, 0, reinterpret_cast<LONG_PTR>(&host.EnvSettings()));
    const int last = sheet->DoModal();
    if (last >= 0 && last < kNotEndedByButton) {
        lastPage = last;
    }
    host.AfterEnvSettings(sheet->result == kSheetCancelled);
    sheet.reset();
    return 0;
}
