#include "settings_ui/ColorLayout.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "core/CEditDoc.h"
#include "core/CGlobal.h"
#include "core/CIniFmt.h"
#include "core/CSystemCalls.h"
#include "core/UpdateFlags.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "view/CEditView.h"

namespace {

// The open dialog for a colour layout; the chosen path, or empty when it was cancelled.
std::wstring ChooseColorLayout(HWND owner)
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    wchar_t path[MAX_PATH] = {};
    wchar_t title[MAX_PATH] = {};
    static const wchar_t kFilter[] = L"カラーレイアウト(*.color)\0*.color\0All files(*.*)\0*.*\0";
    OPENFILENAMEW block = {};
    block.lStructSize = sizeof(block);
    block.hwndOwner = owner;
    block.lpstrFilter = kFilter;
    block.lpstrFile = path;
    block.nMaxFile = MAX_PATH;
    block.lpstrFileTitle = title;
    block.nMaxFileTitle = MAX_PATH;
    block.lpstrInitialDir = folder;
    block.lpstrTitle = L"ファイルを開く";
    block.lpstrDefExt = L"color";
    block.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!CSystemCalls::Get().GetOpenFileNameW(&block)) {
        return std::wstring();
    }
    return path;
}

// Shows the global colours in the tab's document: its own copy and every pane's resources.
void ApplyColors(CEditWnd& editWnd)
{
    editWnd.doc->format.CopyColors(GetApp().fmt);
    for (CEditView* pane : editWnd.panes) {
        if (pane) {
            pane->RefreshSettings();
        }
    }
    editWnd.UpdateBits(UPD_REDRAW, 0);
}

void WriteColors(const CFmtSettings& settings)
{
    const CIniFmt settingsFile;
    wchar_t key[32] = {};
    for (int slot = 0; slot < CFmtSettings::kDisplayColors; ++slot) {
        swprintf(key, 32, L"色(%d)", slot);
        settingsFile.PutInt(key, static_cast<int>(settings.colors[slot]));
    }
    for (int slot = 0; slot < CFmtSettings::kHighlightColors; ++slot) {
        swprintf(key, 32, L"印刷色(%d)", slot);
        settingsFile.PutInt(key, static_cast<int>(settings.highlightColors[slot]));
    }
}

}  // namespace

int LoadColorLayout(CFrameWnd& frame)
{
    CEditWnd* active = frame.ActiveEditWnd();
    if (!active || !active->activePane) {
        return 0;
    }
    active->activePane->GetDraw();
    if (frame.imeComposing) {
        active->UpdateBits(UPD_IME_CANCEL, 0);
    }
    CApp& app = GetApp();
    const std::wstring path = ChooseColorLayout(frame.hWnd);
    if (path.empty()) {
        CSystemCalls::Get().MessageBoxW(frame.hWnd, L"読み込みませんでした", L"情報", MB_OK);
    } else {
        CIniFmt layout;
        layout.SetPath(path.c_str());
        layout.ReadColors(app.fmt);
    }
    const CFrameWnd* running = &frame;
    for (CFrameWnd* each : app.frames) {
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
            if (app.extensionInitOnFormat || activeTab) {
                ApplyColors(*editWnd);
            }
        }
        ::LockWindowUpdate(nullptr);
    }
    WriteColors(app.fmt);
    return 0;
}
