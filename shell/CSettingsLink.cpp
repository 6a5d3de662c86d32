#include "shell/CSettingsLink.h"

#include "core/CD2DContext.h"
#include "core/CEditDoc.h"
#include "core/UpdateFlags.h"
#include "search/CDlgSearch.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "view/CEditView.h"

namespace {

// Shows the global colours in the tab's document: its own copy and every pane's resources.
void ApplyColors(CEditWnd& editWnd, const CFmtSettings& settings)
{
    editWnd.doc->format.CopyColors(settings);
    for (CEditView* pane : editWnd.panes) {
        if (pane) {
            pane->RefreshSettings();
        }
    }
    editWnd.UpdateBits(UPD_REDRAW, 0);
}

}  // namespace

CModalHost& CSettingsLink::ModalHost()
{
    return app_;
}

CFmtSettings& CSettingsLink::FormatSettings()
{
    return app_.fmt;
}

CEnvSettings& CSettingsLink::EnvSettings()
{
    return app_.env;
}

int& CSettingsLink::LastPage(Sheet sheet)
{
    switch (sheet) {
    case kUserSheet:
        return app_.lastUserPage;
    case kEnvSheet:
        return app_.lastEnvPage;
    case kFormatSheet:
    default:
        return app_.lastFormatPage;
    }
}

int& CSettingsLink::Switch(ExtensionSwitch which)
{
    switch (which) {
    case kReadExtensionFormat:
        return app_.extensionReadFormat;
    case kInitOnFormat:
        return app_.extensionInitOnFormat;
    case kApplyExtensions:
    default:
        return app_.extensionApply;
    }
}

std::vector<std::wstring> CSettingsLink::PluginCaptions() const
{
    std::vector<std::wstring> captions;
    for (const CPluginEntry& entry : app_.plugins.entries) {
        if (entry.caption[0] == L'\0') {
            break;
        }
        captions.emplace_back(entry.caption);
    }
    return captions;
}

CFrameWnd* CSettingsLink::FrameOf(HWND window) const
{
    for (CFrameWnd* frame : app_.frames) {
        if (frame && frame->hWnd == window) {
            return frame;
        }
    }
    return nullptr;
}

std::vector<CFrameWnd*> CSettingsLink::LiveFrames() const
{
    std::vector<CFrameWnd*> frames;
    for (CFrameWnd* frame : app_.frames) {
        if (frame && frame->hWnd) {
            frames.push_back(frame);
        }
    }
    return frames;
}

void CSettingsLink::CancelComposition(HWND window)
{
    CFrameWnd* frame = FrameOf(window);
    if (frame && frame->imeComposing) {
        if (CEditWnd* active = frame->ActiveEditWnd()) {
            active->UpdateBits(UPD_IME_CANCEL, 0);
        }
    }
}

void CSettingsLink::HidePopups()
{
    for (CFrameWnd* each : app_.frames) {
        each->HidePopups();
    }
}

// The Direct2D renderer takes the rendering values only while it is the chosen renderer.
void CSettingsLink::ApplyRenderingValues()
{
    const CFmtSettings& settings = app_.fmt;
    if (settings.renderer != 0 || !app_.d2d) {
        return;
    }
    app_.d2d->renderingMode = static_cast<UINT32>(settings.renderingMode);
    app_.d2d->gamma = settings.gamma;
    app_.d2d->enhancedContrast = settings.contrast;
    app_.d2d->clearTypeLevel = settings.clearTypeLevel;
    app_.d2d->colorEmoji = static_cast<UINT32>(settings.colorEmoji);
    app_.d2d->CreateRenderingParams();
}

// The frame's display flags (with takeSwitches), and the formats of its documents that take
// the new settings: every document when "書式設定時、初期化" is on, else only the active one
// of the frame that ran the sheet, so the others keep a format of their own (a per-extension
// one).
void CSettingsLink::CopyFormatToFrame(CFrameWnd& frame, const CFrameWnd* running, bool takeSwitches)
{
    const CFmtSettings& settings = app_.fmt;
    if (takeSwitches) {
        frame.record->outline = settings.outlineOn;
        frame.record->bookmark = settings.bookmarkOn;
        frame.record->toolbar = settings.toolbar;
        frame.record->statusBar = settings.statusBar;
    }
    for (int tab = 0; tab < frame.TabCount(); ++tab) {
        CEditDoc* document = frame.Document(tab);
        const bool activeTab = &frame == running && static_cast<size_t>(tab) == running->activeTab;
        if (document && (app_.extensionInitOnFormat || activeTab)) {
            document->format.CopyFromGlobal(settings);
        }
    }
}

// Bars, panels, highlight definitions, pane child windows and layouts of the frame follow
// the settings.
void CSettingsLink::RefreshFrame(CFrameWnd& frame)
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

void CSettingsLink::AfterFormatSettings(HWND runningFrame, bool cancelled)
{
    ApplyRenderingValues();
    const CFrameWnd* running = FrameOf(runningFrame);
    const std::vector<CFrameWnd*> frames = LiveFrames();
    for (CFrameWnd* frame : frames) {
        // Cancel changes nothing the user sees: a panel or bar switched with a menu command
        // stays as it is, even where the settings read back from the file say otherwise.
        CopyFormatToFrame(*frame, running, !cancelled);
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

void CSettingsLink::AfterEnvSettings(bool cancelled)
{
    for (CFrameWnd* frame : app_.frames) {
        if (!frame->hWnd) {
            continue;
        }
        // After OK the search dialog takes its text from the (perhaps emptied) history when it
        // opens. Cancel changed nothing, so the text F3 searches for stays.
        if (frame->searchDialog && !cancelled) {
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

bool CSettingsLink::PrepareColorLayout(HWND window)
{
    CFrameWnd* frame = FrameOf(window);
    CEditWnd* active = frame ? frame->ActiveEditWnd() : nullptr;
    if (!active || !active->activePane) {
        return false;
    }
    active->activePane->GetDraw();
    if (frame->imeComposing) {
        active->UpdateBits(UPD_IME_CANCEL, 0);
    }
    return true;
}

void CSettingsLink::AfterColorLayout(HWND runningFrame)
{
    const CFrameWnd* running = FrameOf(runningFrame);
    for (CFrameWnd* each : app_.frames) {
        if (!each->hWnd) {
            continue;
        }
        ::LockWindowUpdate(each->hWnd);
        // The completion list paints with the colours of the layout.
        each->RecreatePopups();
        for (int tab = 0; tab < each->TabCount(); ++tab) {
            CEditWnd* editWnd = each->EditWnd(tab);
            if (!editWnd || !editWnd->doc) {
                continue;
            }
            // The selection colours change with the layout: a selection is dropped everywhere.
            editWnd->doc->selection.ClearSelection();
            const bool activeTab = each == running && static_cast<size_t>(tab) == each->activeTab;
            if (app_.extensionInitOnFormat || activeTab) {
                ApplyColors(*editWnd, app_.fmt);
            }
        }
        ::LockWindowUpdate(nullptr);
    }
}
