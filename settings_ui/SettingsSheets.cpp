#include "settings_ui/SettingsSheets.h"

#include <memory>
#include <new>
#include <vector>

#include "core/CD2DContext.h"
#include "core/CEditDoc.h"
#include "core/MemoryError.h"
#include "core/UpdateFlags.h"
#include "search/CDlgSearch.h"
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
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "view/CEditView.h"
#include "win/CPropertySheet.h"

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

constexpr MemoryErrorCode kFormatPagesMemoryError = 2201;

using PageList = std::vector<std::unique_ptr<CPropertyPage>>;

// The pages of the format settings sheet in their tab order: 基本面, 外観, 動作, 動作２, キー操作,
// キー操作２, ツールバー, 部品表示, 署名, マクロ登録, 画面色設計, 色彩設計, 強調表示, 単語補完,
// 単語補完＋, クイックヒント, 検索, 描画モード. The renderer page's preview context starts with
// the rendering values of settings.
PageList MakeFormatPages(HINSTANCE instance, const CFmtSettings& settings)
{
    PageList pages;
    pages.push_back(std::make_unique<CDlgFmt1>(instance));
    pages.push_back(std::make_unique<CDlgFmt2>(instance));
    pages.push_back(std::make_unique<CDlgFmt3>(instance));
    pages.push_back(std::make_unique<CDlgFmt4>(instance));
    pages.push_back(std::make_unique<CDlgFmt5>(instance));
    pages.push_back(std::make_unique<CDlgFmt17>(instance));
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
    renderer->TakeRenderingValues(settings);
    pages.push_back(std::move(renderer));
    return pages;
}

// The Direct2D renderer takes the rendering values only while it is the chosen renderer.
void ApplyRenderingValues(CApp& app)
{
    const CFmtSettings& settings = app.fmt;
    if (settings.renderer != 0 || !app.d2d) {
        return;
    }
    app.d2d->renderingMode = static_cast<UINT32>(settings.renderingMode);
    app.d2d->gamma = settings.gamma;
    app.d2d->enhancedContrast = settings.contrast;
    app.d2d->clearTypeLevel = settings.clearTypeLevel;
    app.d2d->colorEmoji = static_cast<UINT32>(settings.colorEmoji);
    app.d2d->CreateRenderingParams();
}

// The frame's display flags, and the formats of its documents that take the new settings:
// every document when "書式設定時、初期化" is on, else only the active one of the frame that
// ran the sheet, so the others keep a format of their own (a per-extension one).
void CopyFormatToFrame(CFrameWnd& frame, const CFrameWnd& running)
{
    CApp& app = GetApp();
    const CFmtSettings& settings = app.fmt;
    frame.record->outline = settings.outlineOn;
    frame.record->bookmark = settings.bookmarkOn;
    frame.record->toolbar = settings.toolbar;
    frame.record->statusBar = settings.statusBar;
    for (int tab = 0; tab < frame.TabCount(); ++tab) {
        CEditDoc* document = frame.Document(tab);
        const bool activeTab = &frame == &running && static_cast<size_t>(tab) == running.activeTab;
        if (document && (app.extensionInitOnFormat || activeTab)) {
            document->format.CopyFromGlobal(settings);
        }
    }
}

// Bars, panels, highlight definitions, pane child windows and layouts of the frame follow
// the settings.
void RefreshFrame(CFrameWnd& frame)
{
    frame.ApplyBarSettings();
    for (int tab = 0; tab < frame.TabCount(); ++tab) {
        CEditWnd* editWnd = frame.EditWnd(tab);
        if (!editWnd) {
            continue;
        }
        editWnd->ReloadHighlight();
        for (CEditView* pane : editWnd->panes) {
            if (pane) {
                pane->RecreateChildWindows();
            }
        }
        editWnd->UpdateBits(UPD_REFORMAT | UPD_TOPLINE | UPD_CARET | UPD_REDRAW, 0);
    }
    if (CEditWnd* first = frame.EditWnd(0)) {
        first->UpdateBits(UPD_MENUS | UPD_FITWIDTH | UPD_STYLES, UPDG_ALL);
    }
    frame.OnTabChanged();
}

// Every frame and edit window shows what the format settings hold after the sheet, whether
// they were written, read back or left as edited.
void AfterFormatSettings(const CFrameWnd& running)
{
    CApp& app = GetApp();
    ApplyRenderingValues(app);
    std::vector<CFrameWnd*> frames;
    for (CFrameWnd* frame : app.frames) {
        if (frame && frame->hWnd) {
            frames.push_back(frame);
        }
    }
    for (CFrameWnd* frame : frames) {
        CopyFormatToFrame(*frame, running);
    }
    for (CFrameWnd* frame : frames) {
        RefreshFrame(*frame);
    }
    for (CFrameWnd* frame : frames) {
        if (CEditWnd* first = frame->EditWnd(0)) {
            first->UpdateBits(UPD_LAYOUT, 0);
        }
    }
    for (CFrameWnd* frame : frames) {
        if (CEditWnd* active = frame->ActiveEditWnd()) {
            active->UpdateBits(UPD_FOCUS, 0);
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

int ShowFormatSettingsSheet(CFrameWnd& frame)
{
    CancelComposition(frame);
    CApp& app = GetApp();
    for (CFrameWnd* each : app.frames) {
        each->HidePopups();
    }
    auto sheet = std::make_unique<CPropertySheet>(app, L"書式設定", frame.hWnd, app.lastFormatPage);
    if (!sheet->Create()) {
        return 0;
    }
    PageList pages;
    try {
        pages = MakeFormatPages(frame.hInstance, app.fmt);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(frame.hWnd, kFormatPagesMemoryError);
    }
    for (const auto& page : pages) {
        page->hOwner = sheet->hWnd;
        sheet->AddPage(page.get());
    }
    ::SetWindowLongPtrW(sheet->hWnd, 0, reinterpret_cast<LONG_PTR>(&app.fmt));
    const int last = sheet->DoModal();
    if (last >= 0 && last < kNotEndedByButton) {
        app.lastFormatPage = last;
    }
    AfterFormatSettings(frame);
    pages.clear();
    sheet.reset();
    return 0;
}

int ShowUserSettingsSheet(CFrameWnd& frame)
{
    CancelComposition(frame);
    CApp& app = GetApp();
    auto sheet = std::make_unique<CPropertySheet>(app, L"ユーザ設定", frame.hWnd, app.lastUserPage);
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
    auto sheet = std::make_unique<CPropertySheet>(app, L"環境設定", frame.hWnd, app.lastEnvPage);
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
