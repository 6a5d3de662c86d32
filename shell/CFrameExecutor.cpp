#include "shell/CFrameExecutor.h"

#include <cwchar>
#include <string>
#include <vector>

#include "core/CGlobal.h"
#include "core/CIni.h"
#include "core/CIniFmt.h"
#include "core/CSingleton.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "settings_ui/CDlgExtTyp.h"
#include "settings_ui/CDlgKeyBind.h"
#include "settings_ui/ColorLayout.h"
#include "settings_ui/SettingsSheets.h"
#include "shell/CApp.h"
#include "shell/CDlgAbout.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "win/CDialog.h"
#include "win/CModalHost.h"

namespace {

constexpr size_t kMaxArrangedFrames = 50;
constexpr int kCascadePlaces = 10;

const wchar_t* AppTitle()
{
    return GetApp().title;
}

}  // namespace

LRESULT CFrameExecutor::Run(WPARAM wParam, LPARAM lParam)
{
    const WORD command = LOWORD(wParam);
    switch (command) {
    case kCmdExit:
        ::SendMessageW(frame_.hWnd, WM_CLOSE, 0, 0);
        break;
    case kCmdExitAll:
        CloseAllFrames();
        return 0;
    case kCmdNextTab:
        if (frame_.activeTab + 1 < frame_.editWnds.size()) {
            frame_.tabStrip.SetCurSelNotify(static_cast<int>(frame_.activeTab + 1));
            ::SendMessageW(frame_.hWnd, WM_SETFOCUS, 0, 0);
        }
        break;
    case kCmdPreviousTab:
        if (frame_.activeTab > 0 && frame_.activeTab < frame_.editWnds.size()) {
            frame_.tabStrip.SetCurSelNotify(static_cast<int>(frame_.activeTab - 1));
            ::SendMessageW(frame_.hWnd, WM_SETFOCUS, 0, 0);
        }
        break;
    case kCmdCloseTab:
        frame_.CloseTab();
        break;
    case kCmdArrangeVertical:
    case kCmdArrangeHorizontal:
    case kCmdCascade:
    case kCmdTile:
        ArrangeWindows(command);
        break;
    case kCmdTopmost:
        ToggleTopmost();
        break;
    case kCmdAbout:
        ShowAbout();
        break;
    case kCmdOutlinePage:
        frame_.ToggleOutlinePage();
        break;
    case kCmdBookmarkPage:
        frame_.ToggleBookmarkPage();
        break;
    case kCmdToolbar:
        ToggleToolbar();
        break;
    case kCmdStatusBar:
        ToggleStatusBar();
        break;
    case kCmdMacroRecord:
        ToggleMacroRecording();
        break;
    case kCmdMacroPlay:
        PlayMacro();
        break;
    case kCmdMacroSave:
        SaveMacro();
        break;
    case kCmdMacroLoad:
        LoadMacroFile();
        break;
    case kCmdUpgradeSettings:
        UpgradeSettingsFile();
        break;
    case kCmdKeyBindList:
        ShowKeyBindList();
        return 0;
    case kCmdExtensionSettings:
        ShowExtensionSettings();
        break;
    case kCmdFormatSettings:
        ShowFormatSettingsSheet(GetApp().settingsLink, frame_.hWnd);
        break;
    case kCmdUserSettings:
        ShowUserSettingsSheet(GetApp().settingsLink, frame_.hWnd);
        break;
    case kCmdEnvSettings:
        ShowEnvSettingsSheet(GetApp().settingsLink, frame_.hWnd);
        break;
    case kCmdColorLayout:
        LoadColorLayout(GetApp().settingsLink, frame_.hWnd);
        break;
    case kCmdTabMode:
        if (!CDialog::ModelessEntries().empty()) {
            // The modeless dialogs belong to frames that the switch destroys.
            CSystemCalls::Get().MessageBoxW(frame_.hWnd,
                                            L"モードレスダイアログを開いている時は\nタブモード切替出来ません",
                                            AppTitle(), MB_OK);
            break;
        }
        // The switch runs in the first frame, whichever frame the command came from.
        if (!GetApp().frames.empty() && GetApp().frames.front()->hWnd) {
            ::SendMessageW(GetApp().frames.front()->hWnd, WM_COMMAND, kCmdSwitchTabMode, 0);
        }
        break;
    case kCmdSwitchTabMode:
        SwitchTabMode();
        break;
    case kCmdRendererD2D:
    case kCmdRendererGdi:
    case kCmdRendererWeb:
    case kCmdSplitTopBottom:
    case kCmdSplitLeftRight:
        if (CEditWnd* active = frame_.ActiveEditWnd()) {
            ::SendMessageW(active->hWnd, WM_COMMAND, wParam, lParam);
        }
        break;
    default:
        return frame_.ToActivePane(WM_COMMAND, wParam, lParam);
    }
    return 0;
}

void CFrameExecutor::CloseAllFrames()
{
    const std::vector<HWND> windows = CFrameWnd::WindowSnapshot();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (::IsWindow(*it)) {
            ::SendMessageW(*it, WM_CLOSE, 0, 0);
        }
    }
}

void CFrameExecutor::SwitchTabMode()
{
    CApp& app = GetApp();
    if (frame_.imeComposing) {
        if (CEditWnd* active = frame_.ActiveEditWnd()) {
            active->UpdateBits(UPD_IME_COMMIT, 0);
        }
    }
    // Moving tabs destroys and makes frames: the frames of the start are walked by window.
    const std::vector<HWND> windows = CFrameWnd::WindowSnapshot();
    auto frameOf = [&app](HWND window) -> CFrameWnd* {
        for (CFrameWnd* frame : app.frames) {
            if (frame->hWnd == window && ::IsWindow(window)) {
                return frame;
            }
        }
        return nullptr;
    };
    if (!frame_.TabMode()) {
        for (const HWND window : windows) {
            CFrameWnd* other = frameOf(window);
            if (!other || other == &frame_ || other->TabCount() == 0) {
                continue;
            }
            other->ActivateTab(0);
            const int before = frame_.TabCount();
            other->MoveTabOut(frame_.hWnd);
            if (frame_.TabCount() == before) {
                break;
            }
        }
        app.fmt.tabMode = 1;
        ::ShowWindow(frame_.tabStrip.hWnd, SW_SHOW);
        frame_.ActivateTab(0);
        ::SetForegroundWindow(frame_.hWnd);
        RECT client = {};
        ::GetClientRect(frame_.hWnd, &client);
        ::SendMessageW(frame_.hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        frame_.OnTabChanged();
        if (CEditWnd* active = frame_.ActiveEditWnd()) {
            active->UpdateBits(UPD_FOCUS, 0);
        }
        // A frame whose tab could not be moved keeps its window; the others are gone.
    } else {
        bool failed = false;
        for (const HWND window : windows) {
            CFrameWnd* frame = frameOf(window);
            while (frame && !failed && frame->TabCount() > 1) {
                const int before = frame->TabCount();
                frame->ActivateTab(1);
                frame->MoveTabOut(nullptr);
                failed = frame->TabCount() == before;
            }
            if (frame && frame->TabCount() > 0) {
                frame->ActivateTab(0);
            }
            if (failed) {
                break;
            }
        }
        if (!failed) {
            app.fmt.tabMode = 0;
            for (CFrameWnd* frame : app.frames) {
                if (!frame->hWnd || !::IsWindow(frame->hWnd)) {
                    continue;
                }
                ::ShowWindow(frame->tabStrip.hWnd, SW_HIDE);
                RECT client = {};
                ::GetClientRect(frame->hWnd, &client);
                ::SendMessageW(frame->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
            }
        }
        for (CFrameWnd* frame : app.frames) {
            if (frame->hWnd && ::IsWindow(frame->hWnd)) {
                frame->OnTabChanged();
            }
        }
    }
    wchar_t mode[16] = {};
    swprintf(mode, 16, L"%d", app.fmt.tabMode);
    CIni settingsFile(L"書式設定.ini");
    ::WritePrivateProfileStringW(L"標準", L"タブモード", mode, settingsFile.GetPath());
}

void CFrameExecutor::ShowAbout()
{
    // The about box leaves the other frames enabled.
    CDlgAbout about;
    about.hInstance = frame_.hInstance;
    about.templateName = MAKEINTRESOURCEW(IDD_ABOUT);
    about.hOwner = frame_.hWnd;
    ::DialogBoxParamW(about.hInstance, about.templateName, about.hOwner, &CDialog::StaticDlgProc,
                      reinterpret_cast<LPARAM>(&about));
}

void CFrameExecutor::ToggleToolbar()
{
    frame_.record->toolbar = frame_.record->toolbar ? 0 : 1;
    if (frame_.record->toolbar) {
        frame_.CreateToolbar();
    } else {
        frame_.DestroyToolbar();
    }
    frame_.SendClientSize();
    if (CEditWnd* active = frame_.ActiveEditWnd()) {
        active->UpdateBits(UPD_CAPTION | UPD_IME_CANCEL | UPD_MENUSTATE | UPD_LINENUMBERS,
                           UPDG_READONLY | UPDG_TOOLBAR);
    }
}

void CFrameExecutor::ToggleStatusBar()
{
    frame_.record->statusBar = frame_.record->statusBar ? 0 : 1;
    if (frame_.record->statusBar) {
        frame_.CreateStatusBar();
    } else {
        frame_.DestroyStatusBar();
    }
    frame_.SendClientSize();
    if (CEditWnd* active = frame_.ActiveEditWnd()) {
        active->UpdateBits(UPD_MENUSTATE, UPDG_STATUSBAR);
    }
}

void CFrameExecutor::ToggleMacroRecording()
{
    CApp& app = GetApp();
    if (!app.macro) {
        return;
    }
    if (app.macro->IsRecording()) {
        app.macro->StopRecord();
    } else {
        app.macro->StartRecord();
    }
    app.UpdateAllFrames(UPDG_MACRO);
}

void CFrameExecutor::PlayMacro()
{
    CMacro* macro = GetApp().macro;
    if (macro && !macro->IsRecording()) {
        macro->Run();
    }
}

void CFrameExecutor::CancelComposition()
{
    if (frame_.imeComposing) {
        if (CEditWnd* active = frame_.ActiveEditWnd()) {
            active->UpdateBits(UPD_IME_CANCEL, 0);
        }
    }
}

void CFrameExecutor::SaveMacro()
{
    if (CMacro* macro = GetApp().macro) {
        CancelComposition();
        macro->SaveAs();
    }
}

void CFrameExecutor::LoadMacroFile()
{
    if (CMacro* macro = GetApp().macro) {
        CancelComposition();
        macro->Load();
    }
}

void CFrameExecutor::UpgradeSettingsFile()
{
    const HWND owner = frame_.hWnd;
    CIniFmt settingsFile;
    settingsFile.Upgrade({1206, 1206, 1400}, GetApp().fmt, [owner](const wchar_t* text, UINT type) {
        return CSystemCalls::Get().MessageBoxW(owner, text, AppTitle(), type);
    });
}

void CFrameExecutor::ShowExtensionSettings()
{
    CApp& app = GetApp();
    CDlgExtTyp dialog(app.settingsLink);
    dialog.hInstance = frame_.hInstance;
    dialog.templateName = CDlgExtTyp::kTemplateName;
    dialog.hOwner = frame_.hWnd;
    {
        CModalHost::WindowsDisabled disabled(app);
        ::DialogBoxParamW(dialog.hInstance, dialog.templateName, dialog.hOwner, &CDialog::StaticDlgProc,
                          reinterpret_cast<LPARAM>(&dialog));
    }
    if (CEditWnd* active = frame_.ActiveEditWnd()) {
        active->UpdateBits(UPD_FOCUS, 0);
    }
}

void CFrameExecutor::ShowKeyBindList()
{
    // The list leaves the other frames enabled.
    CDlgKeyBind list;
    list.hInstance = frame_.hInstance;
    list.templateName = CDlgKeyBind::kTemplateName;
    list.hOwner = frame_.hWnd;
    ::DialogBoxParamW(list.hInstance, list.templateName, list.hOwner, &CDialog::StaticDlgProc,
                      reinterpret_cast<LPARAM>(&list));
    const WORD chosen = list.chosenCommand;
    if (chosen != 0 && chosen != kCmdKeyBindList) {
        ::SendMessageW(frame_.hWnd, WM_COMMAND, chosen, 0);
    }
}

void CFrameExecutor::ToggleTopmost()
{
    frame_.record->topmost = frame_.record->topmost ? 0 : 1;
    ::SetWindowPos(frame_.hWnd, frame_.record->topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE);
    if (CEditWnd* active = frame_.ActiveEditWnd()) {
        active->UpdateBits(UPD_MENUSTATE | UPD_IME_COMMIT, UPDG_TOPMOST);
    }
}

void CFrameExecutor::ArrangeWindows(int command)
{
    std::vector<HWND> windows = CFrameWnd::WindowSnapshot();
    if (windows.size() > kMaxArrangedFrames) {
        windows.resize(kMaxArrangedFrames);
    }
    const int n = static_cast<int>(windows.size());
    if (n == 0) {
        return;
    }
    RECT work = {};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        CSingleton<CGlobal>::GetInstance().ShowLastError(frame_.hWnd);
    }
    // Places count from the screen's origin, not from the work area's corner.
    const int width = work.right - work.left;
    const int height = work.bottom - work.top;
    int columns = 1;
    while (columns * columns < n) {
        ++columns;
    }
    const int rows = (n + columns - 1) / columns;
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);
    for (int i = 0; i < n; ++i) {
        const HWND window = windows[static_cast<size_t>(i)];
        if (!::IsWindow(window)) {
            continue;
        }
        ::ShowWindow(window, SW_SHOWNORMAL);
        switch (command) {
        case kCmdArrangeVertical:
            ::MoveWindow(window, 0, i * (height / n), width, height / n, TRUE);
            break;
        case kCmdArrangeHorizontal:
            ::MoveWindow(window, i * (width / n), 0, width / n, height, TRUE);
            break;
        case kCmdCascade: {
            const int place = (i % kCascadePlaces) * step;
            ::SetWindowPos(window, nullptr, place, place, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
            ::SetForegroundWindow(window);
            break;
        }
        case kCmdTile:
            ::MoveWindow(window, (i % columns) * (width / columns), (i / columns) * (height / rows), width / columns,
                         height / rows, TRUE);
            break;
        default:
            CSystemCalls::Get().MessageBoxW(frame_.hWnd, L"ＰＧエラー：指定されたウィンドウの並べ方はありません",
                                            AppTitle(), MB_OK);
            return;
        }
    }
}
