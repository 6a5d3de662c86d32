#include "shell/CFrameWnd.h"

#include <commctrl.h>
#include <commdlg.h>
#include <imm.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "core/CAccelTable.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CMyString.h"
#include "core/CSignTable.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "core/FilePath.h"
#include "core/MemoryError.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CDlgSearch.h"
#include "search/CPanel.h"
#include "search/CPanelBook.h"
#include "shell/AppMessages.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameExecutor.h"
#include "shell/CFrameRecord.h"
#include "shell/CHandOver.h"
#include "shell/FrameLayout.h"
#include "shell/FrameMenus.h"
#include "shell/StatusBarTexts.h"
#include "shell/ToolbarLayout.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_File.h"
#include "view/CView_Move.h"

int CFrameWnd::newTabsMade = 0;
std::vector<std::wstring> CFrameWnd::handOversReceived;

namespace {

constexpr MemoryErrorCode kConstructionMemoryError = 4211;
constexpr MemoryErrorCode kDocumentListMemoryError = 4212;
constexpr MemoryErrorCode kTabListMemoryError = 4213;
constexpr MemoryErrorCode kPanelMemoryError = 4214;
constexpr MemoryErrorCode kNewTabMemoryError = 4215;

constexpr int kMinPanelWidth = 50;
// Marks the composition message that the update step sends itself to end a composition.
constexpr LPARAM kOwnCompositionMark = 0x10000;
constexpr int kMaxPanelWidth = 400;

// Posted to a frame when the frames are enabled again and a hand-over waits.
constexpr UINT WM_APP_OPEN_PENDING = WM_APP + 3;

// The text of a hand-over that arrived while a modal dialog ran; opened when it ends.
std::wstring& PendingHandOver()
{
    static std::wstring text;
    return text;
}

const wchar_t* AppTitle()
{
    return GetApp().title;
}

// Sets a style only when it changes: every set sends the window its style messages, and a new
// tab applies the styles to the panes of every tab.
void SetStyle(HWND window, int index, LONG_PTR style)
{
    if (::GetWindowLongPtrW(window, index) != style) {
        ::SetWindowLongPtrW(window, index, style);
    }
}

}  // namespace

CFrameWnd::CFrameWnd() : preview(GetApp()), complement(GetApp()), quickHint(GetApp())
{
    CApp& app = GetApp();
    hInstance = app.hInstance;
    record.reset(new (std::nothrow) CFrameRecord(app.fmt));
    searchDialog.reset(new (std::nothrow) CDlgSearch(&app.env, &app));
    if (!record || !searchDialog) {
        FatalMemoryError(nullptr, kConstructionMemoryError);
    }
    const HWND window = ::CreateWindowExW(0, L"VINTREL", app.title,
                                          WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CW_USEDEFAULT,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance,
                                          this);
    if (!window) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"フレームウィンドウを作成出来ませんでした", app.title, MB_OK);
        return;
    }
    InitControls();
}

CFrameWnd::~CFrameWnd()
{
    // The windows went with WM_DESTROY; the search dialog forgets its edit window before the
    // edit windows go, and they go before the documents they show.
    DestroyPreview();
    searchDialog.reset();
    panel.reset();
    editWnds.clear();
    record.reset();
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

int CFrameWnd::InitControls()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);

    constexpr DWORD kStripStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    tabStrip.hInstance = hInstance;
    tabStrip.hParent = hWnd;
    tabStrip.hWnd = ::CreateWindowExW(WS_EX_COMPOSITED, WC_TABCONTROLW, nullptr, kStripStyle, 0, 100, 100, 10, hWnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabStripId)), hInstance, nullptr);
    if (!tabStrip.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"タブコントロールを作成出来ませんでした", L"", MB_OK);
    } else {
        tabStrip.Attach(kTabStripId, 0, 100, 100, 10, kStripStyle);
        tabStrip.SetFont(L"ＭＳ Ｐゴシック");
        if (!TabMode()) {
            ::ShowWindow(tabStrip.hWnd, SW_HIDE);
        }
    }
    CreatePanel();
    RebuildMenus();
    if (record->toolbar) {
        CreateToolbar();
    }
    if (record->statusBar) {
        CreateStatusBar();
    }
    if (GetApp().fmt.completionOn || GetApp().fmt.hintsOn) {
        RecreatePopups();
    }
    return 1;
}

void CFrameWnd::RecreatePopups()
{
    CApp& app = GetApp();
    if (complement.hWnd) {
        ::DestroyWindow(complement.hWnd);
        complement.hWnd = nullptr;
    }
    if (app.fmt.completionOn) {
        complement.hInstance = hInstance;
        complement.hParent = hWnd;
        const HWND popup = ::CreateWindowExW(0, app.windowClassNames[CApp::kComplementClass], L"単語補完",
                                             WS_POPUP | WS_THICKFRAME, 0, 0, 200, 176, hWnd, nullptr, hInstance,
                                             &complement);
        if (!popup) {
            CSystemCalls::Get().MessageBoxW(nullptr, L"エラー：単語補完ウィンドウの作成に失敗しました", app.title,
                                            MB_OK);
        } else {
            complement.hWnd = popup;
            complement.CreateListBox();
            complement.wordList = &app.wordList;
        }
    }
    LoadWordList();
    if (!app.fmt.hintsOn && quickHint.hWnd) {
        ::DestroyWindow(quickHint.hWnd);
        quickHint.hWnd = nullptr;
    }
    if (app.fmt.hintsOn && !quickHint.hWnd) {
        quickHint.hInstance = hInstance;
        quickHint.hParent = hWnd;
        quickHint.groups = &app.quickHintGroups;
        ::CreateWindowExW(WS_EX_COMPOSITED, app.windowClassNames[CApp::kQuickHintClass], L"クイックヒント",
                          WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, hWnd, nullptr, hInstance, &quickHint);
    }
    LoadQuickHints();
}

void CFrameWnd::LoadQuickHints()
{
    CApp& app = GetApp();
    if (!app.fmt.hintsOn) {
        return;
    }
    // Every frame's hint shows an entry of the groups, which are about to change.
    for (CFrameWnd* frame : app.frames) {
        frame->quickHint.Hide();
    }
    for (CQuickHintGroup& group : app.quickHintGroups) {
        group.entries.clear();
        group.found = -1;
    }
    quickHint.groups = &app.quickHintGroups;
    CGlobal& global = CSingleton<CGlobal>::GetInstance();
    for (const wchar_t* name : app.fmt.hintDicts) {
        wchar_t path[MAX_PATH] = {};
        global.GetFullPath(path, name);
        quickHint.LoadDictionary(path);
    }
    quickHint.SetFont(app.fmt.hintFontHeight);
    complement.hintGap = app.fmt.hintFontHeight + 2;
}

void CFrameWnd::HidePopups()
{
    complement.Hide();
    quickHint.Hide();
}

void CFrameWnd::LoadWordList()
{
    CApp& app = GetApp();
    if (!app.fmt.completionOn) {
        return;
    }
    CWordList& words = app.wordList;
    // The lists of every frame point into the word list, which is about to change.
    app.ForgetCompletionWords();
    words.SetExtraWordChars(app.fmt.completionWordChars);
    words.entries.clear();
    CGlobal& global = CSingleton<CGlobal>::GetInstance();
    for (const wchar_t* name : app.fmt.completionDicts) {
        wchar_t path[MAX_PATH] = {};
        global.GetFullPath(path, name);
        words.LoadWordFile(path);
    }
    for (const wchar_t* name : app.fmt.autoDictFiles) {
        wchar_t path[MAX_PATH] = {};
        global.GetFullPath(path, name);
        if (words.LoadAutoDictionaryFile(path) && complement.listBox.hWnd) {
            ::SendMessageW(complement.listBox.hWnd, LB_SETCURSEL, 0, 0);
        }
    }
    complement.ResetFilter();
}

void CFrameWnd::CreatePanel()
{
    const auto& frames = GetApp().frames;
    const bool firstFrame = frames.empty() || frames.front() == this;
    if (!record->outline && !(record->bookmark && firstFrame)) {
        return;
    }
    panel.reset(new (std::nothrow) CPanel(this));
    if (!panel) {
        FatalMemoryError(hWnd, kPanelMemoryError);
    }
    panel->SetEditWnd(ActiveEditWnd());
}

// ---------------------------------------------------------------------------------------
// Menus and bars

int CFrameWnd::RebuildMenus()
{
    CApp& app = GetApp();
    app.menuSources.Refresh(app.accelerators);
    return BuildMenus(app.menuSources.Accelerators(), app.menuSources.Signatures());
}

int CFrameWnd::BuildMenus(CAccelTable& accelerators, const CSignTable& signatures)
{
    CApp& app = GetApp();
    MenuSources sources;
    sources.strings = app.hInstance;
    sources.accelerators = &accelerators;
    sources.signatures = &signatures;
    for (const auto& path : app.env.fileHistory) {
        sources.recentFiles.push_back(path);
    }
    sources.plugins = &app.plugins;
    return RefreshFrameMenus(hWnd, app.menuLayout, sources, menuInputs_, menuBar, contextMenu);
}

int CFrameWnd::CreateToolbar()
{
    CFmtSettings& settings = GetApp().fmt;
    if (record->toolbar) {
        InstallDefaultToolbarLayout(settings.toolButtons);
    }
    toolBar.buttons.clear();
    AddToolbarButtons(settings.toolButtons, toolBar);
    if (toolBar.buttons.empty()) {
        return 0;
    }
    constexpr int kToolbarId = 207;
    const HWND window = ::CreateWindowExW(WS_EX_COMPOSITED, TOOLBARCLASSNAMEW, nullptr,
                                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | TBSTYLE_TOOLTIPS, 0, 0,
                                          0, 0, hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolbarId)),
                                          hInstance, nullptr);
    if (!window) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"ツールバーコントロールを作成出来ませんでした", L"", MB_OK);
        if (!toolBar.hWnd) {
            CSystemCalls::Get().MessageBoxW(hWnd, L"ツールバーを作成できませんでした", AppTitle(), MB_OK);
            return 0;
        }
    } else {
        toolBar.hWnd = window;
    }
    toolBar.hInstance = hInstance;
    toolBar.hParent = hWnd;
    const bool large = settings.largeToolbar != 0;
    ::SendMessageW(toolBar.hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    const SIZE size = large ? SIZE{32, 32} : SIZE{16, 16};
    toolBar.SetSizes(size, size);
    toolBar.AddImages(hInstance, large ? 110 : 109, CToolBarEx::kImageCount);
    ::SendMessageW(toolBar.hWnd, TB_ADDBUTTONSW, toolBar.buttons.size(),
                   reinterpret_cast<LPARAM>(toolBar.buttons.data()));
    toolBar.SetSizes(size, size);
    const CMacro* macro = GetApp().macro;
    toolBar.ShowRecording(macro && macro->IsRecording());
    return 1;
}

void CFrameWnd::CreateStatusBar()
{
    constexpr int kStatusBarId = 208;
    statusBar.hWnd = ::CreateWindowExW(WS_EX_COMPOSITED, STATUSCLASSNAMEW, nullptr,
                                       WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, 0, 0, 0, 0, hWnd,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBarId)), hInstance, nullptr);
    if (!statusBar.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"ステータスバーを作成出来ませんでした", L"", MB_OK);
        return;
    }
    statusBar.hInstance = hInstance;
    statusBar.hParent = hWnd;
    statusBar.Attach(kStatusBarId);
    ::SendMessageW(statusBar.hWnd, SB_SIMPLE, FALSE, 0);
    ::SendMessageW(statusBar.hWnd, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"ステータスバー"));
    int edges[StatusBarTexts::kParts];
    std::copy(std::begin(StatusBarTexts::kPartEdges), std::end(StatusBarTexts::kPartEdges), edges);
    ::SendMessageW(statusBar.hWnd, SB_SETPARTS, StatusBarTexts::kParts, reinterpret_cast<LPARAM>(edges));
}

void CFrameWnd::SetStatusBarTexts(const StatusBarTexts& texts)
{
    if (!statusBar.hWnd) {
        return;
    }
    // A part is set only when its text changes: each set paints the part again, and a
    // keystroke changes the position parts alone.
    bool changed[StatusBarTexts::kParts] = {};
    for (int part = 0; part < StatusBarTexts::kParts; ++part) {
        const std::wstring& text = texts.parts[part];
        const LRESULT held = ::SendMessageW(statusBar.hWnd, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
        if (static_cast<size_t>(LOWORD(held)) == text.size()) {
            std::wstring current(text.size() + 1, L'\0');
            ::SendMessageW(statusBar.hWnd, SB_GETTEXTW, static_cast<WPARAM>(part),
                           reinterpret_cast<LPARAM>(current.data()));
            if (std::wcscmp(current.c_str(), text.c_str()) == 0) {
                continue;
            }
        }
        changed[part] = true;
    }
    statusBar.SetPartTexts(texts.parts, changed, StatusBarTexts::kParts);
}

void CFrameWnd::UpdateStatusBar()
{
    if (!statusBar.hWnd) {
        return;
    }
    // Before the edit window has placed its caret there is nothing to show.
    const CEditWnd* active = ActiveEditWnd();
    if (!active || !active->doc || !active->activePane || !active->activePane->view ||
        !active->activePane->view->caret) {
        return;
    }
    const CCaret& caret = *active->activePane->view->caret;
    StatusBarCaret place;
    place.line = caret.line;
    place.globalRow = caret.row;
    place.column = caret.column;
    place.indexInLine = caret.index;
    place.currentLine = active->currentLine;
    const CApp& app = GetApp();
    SetStatusBarTexts(MakeStatusBarTexts(*active->doc, place, app.readOnlyMode, app.insertMode));
}

// ---------------------------------------------------------------------------------------
// Tabs

CEditDoc* CFrameWnd::Document(int tab) const
{
    if (tab < 0 || static_cast<size_t>(tab) >= record->documents.size()) {
        return nullptr;
    }
    return record->documents[static_cast<size_t>(tab)].get();
}

CEditDoc* CFrameWnd::ActiveDocument() const
{
    return Document(static_cast<int>(activeTab));
}

CEditWnd* CFrameWnd::EditWnd(int tab) const
{
    if (tab < 0 || static_cast<size_t>(tab) >= editWnds.size()) {
        return nullptr;
    }
    return editWnds[static_cast<size_t>(tab)].get();
}

CEditWnd* CFrameWnd::ActiveEditWnd() const
{
    return EditWnd(static_cast<int>(activeTab));
}

bool CFrameWnd::TabMode() const
{
    return GetApp().fmt.tabMode != 0;
}

void CFrameWnd::AddDocument(CEditDoc* document)
{
    try {
        record->documents.emplace_back(document);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hWnd, kDocumentListMemoryError);
    }
}

void CFrameWnd::AddEditWnd(CEditWnd* editWnd)
{
    try {
        editWnds.emplace_back(editWnd);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hWnd, kTabListMemoryError);
    }
}

int CFrameWnd::NewTab()
{
    CApp& app = GetApp();
    // The tabs open now are counted, not the tabs made in the run: after closing tabs a person
    // can open files again, and a refusal always says why.
    if (const wchar_t* refusal = NewTabRefusal(app.openEditWindows, TabsOpen())) {
        CSystemCalls::Get().MessageBoxW(hWnd, refusal, AppTitle(), MB_OK);
        return 0;
    }
    std::unique_ptr<CEditDoc> document(new (std::nothrow) CEditDoc(app.fmt, app.d2d));
    std::unique_ptr<CEditWnd> editWnd(new (std::nothrow) CEditWnd(this));
    if (!document || !editWnd) {
        FatalMemoryError(hWnd, kNewTabMemoryError);
    }
    // A tab without its window could never be shown or closed: nothing of it is kept.
    if (!editWnd->Create()) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"エディットウィンドウを作成出来ませんでした", AppTitle(), MB_OK);
        return 0;
    }
    editWnd->InitOutlineAndBackupTimer();

    ++newTabsMade;
    const std::wstring number = std::to_wstring(newTabsMade);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(number.c_str());
    const int count = static_cast<int>(::SendMessageW(tabStrip.hWnd, TCM_GETITEMCOUNT, 0, 0));
    ::SendMessageW(tabStrip.hWnd, TCM_INSERTITEMW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item));
    document->serial = newTabsMade;

    CMyString empty;
    document->SetText(empty);
    document->InitLineStates();

    CEditWnd* tab = editWnd.get();
    tab->record = record.get();
    tab->doc = document.get();
    AddDocument(document.release());
    AddEditWnd(editWnd.release());

    tab->CreateView(0);
    tab->UpdateBits(UPD_MENUS, 0);
    OnTabChanged();
    ApplyWindowStyles();
    // Only the active tab is seen; a caller that wants the new tab in front selects it.
    if (tab == ActiveEditWnd()) {
        ::ShowWindow(tab->hWnd, SW_SHOW);
        ::UpdateWindow(tab->hWnd);
    }
    LayOutForTabs();
    if (app.fmt.rememberClientSize) {
        tab->UpdateBits(UPD_FITWIDTH, 0);
    }
    return 1;
}

const wchar_t* CFrameWnd::NewTabRefusal(int editWindowsOpen, int tabsOpen)
{
    if (editWindowsOpen >= CApp::kMaxEditWindows) {
        return L"これ以上、ウィンドウを開けません";
    }
    if (tabsOpen >= kMaxTabs) {
        return L"これ以上、ファイルは開けません";
    }
    return nullptr;
}

int CFrameWnd::TabsOpen()
{
    int tabs = 0;
    for (const CFrameWnd* frame : GetApp().frames) {
        tabs += frame->TabCount();
    }
    return tabs;
}

int CFrameWnd::OnTabChanged()
{
    CApp& app = GetApp();
    const int index = app.FrameIndex(this);
    if (index >= 0) {
        app.activeFrame = index;
    }
    CEditWnd* active = ActiveEditWnd();
    if (app.macro) {
        app.macro->data.targetEditWnd = active;
    }
    if (searchDialog) {
        searchDialog->editWnd = active;
    }
    if (panel) {
        panel->SetEditWnd(active);
    }
    if (!active) {
        return 0;
    }
    return active->UpdateBits(UPD_CAPTION | UPD_ALLCAPTIONS | UPD_MENUSTATE | UPD_LINENUMBERS | UPD_STATUSBAR,
                              UPDG_ALL);
}

void CFrameWnd::ApplyWindowStyles()
{
    LONG_PTR style = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
    if (GetApp().fmt.fixedWindowSize) {
        style &= ~static_cast<LONG_PTR>(WS_THICKFRAME | WS_MAXIMIZEBOX);
    } else {
        style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    }
    SetStyle(hWnd, GWL_STYLE, style);
    for (const auto& editWnd : editWnds) {
        for (CEditView* pane : editWnd->panes) {
            if (!pane || !pane->hWnd) {
                continue;
            }
            const CDocFormat& format = editWnd->doc->format;
            LONG_PTR paneStyle = ::GetWindowLongPtrW(pane->hWnd, GWL_STYLE);
            paneStyle = format.borderLine ? (paneStyle | WS_BORDER) : (paneStyle & ~static_cast<LONG_PTR>(WS_BORDER));
            SetStyle(pane->hWnd, GWL_STYLE, paneStyle);
            LONG_PTR exStyle = ::GetWindowLongPtrW(pane->hWnd, GWL_EXSTYLE);
            exStyle = format.extendedEdge ? (exStyle | WS_EX_CLIENTEDGE)
                                          : (exStyle & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
            SetStyle(pane->hWnd, GWL_EXSTYLE, exStyle);
        }
    }
}

void CFrameWnd::RemoveTab(size_t tab)
{
    // The edit window goes before its document: its panes read the document to the end.
    std::unique_ptr<CEditDoc> document = std::move(record->documents[tab]);
    record->documents.erase(record->documents.begin() + static_cast<ptrdiff_t>(tab));
    std::unique_ptr<CEditWnd> editWnd = std::move(editWnds[tab]);
    editWnds.erase(editWnds.begin() + static_cast<ptrdiff_t>(tab));
    if (editWnd->hWnd) {
        ::DestroyWindow(editWnd->hWnd);
    }
    // The search dialog and the panel must not work on a tab that is gone.
    if (searchDialog && searchDialog->editWnd == editWnd.get()) {
        searchDialog->editWnd = nullptr;
    }
    if (panel && panel->editWnd == editWnd.get()) {
        panel->SetEditWnd(nullptr);
    }
    editWnd.reset();
    document.reset();
    ::SendMessageW(tabStrip.hWnd, TCM_DELETEITEM, tab, 0);
}

void CFrameWnd::ActivateTab(size_t tab)
{
    activeTab = tab;
    CEditWnd* active = ActiveEditWnd();
    for (const auto& editWnd : editWnds) {
        if (editWnd.get() != active && editWnd->hWnd) {
            ::ShowWindow(editWnd->hWnd, SW_HIDE);
        }
    }
    if (active && active->hWnd) {
        ::ShowWindow(active->hWnd, SW_SHOW);
        ::UpdateWindow(active->hWnd);
    }
    ::SendMessageW(tabStrip.hWnd, TCM_SETCURSEL, tab, 0);
}

int CFrameWnd::CloseTab()
{
    CEditWnd* active = ActiveEditWnd();
    if (!active) {
        return 0;
    }
    if (imeComposing) {
        active->UpdateBits(UPD_IME_CANCEL, 0);
    }
    if (AskToSave(*active) == -1) {
        return -1;
    }
    RemoveTab(activeTab);
    if (!editWnds.empty()) {
        // The tab on the left takes the place; after the first tab the next one does.
        ActivateTab(activeTab > 0 ? activeTab - 1 : 0);
        OnTabChanged();
        LayOutForTabs();
        ::SendMessageW(hWnd, WM_SETFOCUS, 0, 0);
        return 0;
    }
    activeTab = 0;
    ::DestroyWindow(hWnd);
    GetApp().QueueFrameDestroy(this);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Window procedure

LRESULT CFrameWnd::DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // A modal dialog of the program runs: closing now would skip its save questions.
        return 0;
    case WM_QUERYENDSESSION:
        return FALSE;
    case WM_DESTROY:
        return OnDestroy();
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_APP_TAB:
        return SentByOwnThread() ? OnTabMessage(wParam, lParam) : 0;
    case WM_APP_CMDLINE:
        OnCommandLineHandOver();
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CFrameWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_DESTROY:
            return OnDestroy();
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_SETFOCUS:
            GetApp().activeFrame = std::max(GetApp().FrameIndex(this), 0);
            if (GetApp().macro) {
                GetApp().macro->data.targetEditWnd = ActiveEditWnd();
            }
            if (ActiveDocument()) {
                ToActivePane(message, wParam, lParam);
            }
            return 0;
        case WM_LBUTTONDOWN:
            BeginSplitterDrag(GET_X_LPARAM(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnSplitterMouseMove(GET_X_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            EndSplitterDrag(GET_X_LPARAM(lParam), true);
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the mouse: the drag ends where it began.
            EndSplitterDrag(0, false);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN) {
                ToActivePane(message, wParam, lParam);
                return 0;
            }
            if (wParam == VK_CONTROL) {
                OnControlKey(true, lParam);
                return 0;
            }
            return ::DefWindowProcW(window, message, wParam, lParam);
        case WM_KEYUP:
            if (wParam == VK_CONTROL) {
                OnControlKey(false, lParam);
                return 0;
            }
            return ::DefWindowProcW(window, message, wParam, lParam);
        case WM_CHAR:
            ToActivePane(message, wParam, lParam);
            return 0;
        case WM_IME_STARTCOMPOSITION:
            return OnImeStartComposition(wParam, lParam);
        case WM_IME_ENDCOMPOSITION:
            imeComposing = 0;
            return ::DefWindowProcW(window, message, wParam, lParam);
        case WM_IME_COMPOSITION:
            if (!editWnds.empty()) {
                OnImeComposition(wParam, lParam);
            }
            return 0;
        case WM_IME_CHAR:
            // The composed text came with WM_IME_COMPOSITION.
            return 0;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_MOUSEWHEEL:
            if (CEditWnd* active = ActiveEditWnd()) {
                ::SendMessageW(active->hWnd, message, wParam, lParam);
            }
            return 0;
        case WM_KILLFOCUS:
            ::DestroyCaret();
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_QUERYENDSESSION:
            return OnQueryEndSession() ? TRUE : FALSE;
        case WM_NOTIFY:
            return OnNotify(lParam);
        case WM_COMMAND:
            return CFrameExecutor(*this).Run(wParam, lParam);
        case WM_ENABLE:
            if (wParam && !PendingHandOver().empty()) {
                ::PostMessageW(window, WM_APP_OPEN_PENDING, 0, 0);
            }
            return 0;
        case WM_APP_TAB:
            // Its parameters are pointers and handles: honoured only from this thread.
            return SentByOwnThread() ? OnTabMessage(wParam, lParam) : 0;
        case WM_PLUGIN_TEXT:
            // Its lParam is a pointer: honoured only from a plug-in function the host runs.
            return CPluginManager::AcceptsPluginText() ? ToActivePane(message, wParam, lParam) : 0;
        case WM_APP_CMDLINE:
            OnCommandLineHandOver();
            return 0;
        case WM_APP_OPEN_PENDING:
            OpenPendingHandOver();
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
    } catch (const wchar_t*) {
        // A part the renderer lacks ends the message.
        return 0;
    }
}

void CFrameWnd::OnCreate()
{
    activeTab = 0;
    ::DragAcceptFiles(hWnd, TRUE);
    // What shows of the frame itself is the gap beside the side panel: it takes the colour of
    // the bars around it.
    if (backBuffer_.EnsureDesktopSized(hWnd)) {
        RECT whole = {};
        ::GetClientRect(::GetDesktopWindow(), &whole);
        ::FillRect(backBuffer_.Dc(), &whole, ::GetSysColorBrush(COLOR_BTNFACE));
    }
}

void CFrameWnd::DestroyPreview()
{
    // The preview gives the document its own layout back, so it goes before the documents.
    if (preview.hWnd && ::IsWindow(preview.hWnd)) {
        ::DestroyWindow(preview.hWnd);
    }
}

int CFrameWnd::OnDestroy()
{
    DestroyPreview();
    // The bookmark page lives only in the first frame: the others show it as off now.
    CApp& app = GetApp();
    if (!app.frames.empty() && app.frames.front() == this) {
        for (const HWND window : WindowSnapshot()) {
            const auto found = std::find_if(app.frames.begin(), app.frames.end(),
                                            [window](const CFrameWnd* frame) { return frame->hWnd == window; });
            if (window == hWnd || !::IsWindow(window) || found == app.frames.end()) {
                continue;
            }
            CFrameWnd* other = *found;
            other->record->bookmark = 0;
            if (CEditWnd* first = other->EditWnd(0)) {
                first->UpdateBits(UPD_MENUSTATE, UPDG_PANELS);
            }
        }
    }
    if (tabStrip.hWnd) {
        ::DestroyWindow(tabStrip.hWnd);
    }
    if (panel && panel->hWnd) {
        ::DestroyWindow(panel->hWnd);
    }
    for (const auto& editWnd : editWnds) {
        if (editWnd->hWnd && ::IsWindow(editWnd->hWnd)) {
            ::DestroyWindow(editWnd->hWnd);
        }
    }
    backBuffer_.Reset();
    if (dragDc_) {
        ::ReleaseDC(hWnd, dragDc_);
        dragDc_ = nullptr;
        ::LockWindowUpdate(nullptr);
    }
    if (GetApp().openEditWindows == 0) {
        ::PostQuitMessage(0);
    }
    return 0;
}

void CFrameWnd::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(hWnd, &paint);
    const HDC offscreenDc = backBuffer_.Dc();
    if (dc && offscreenDc) {
        const RECT& area = paint.rcPaint;
        ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, offscreenDc, area.left,
                 area.top, SRCCOPY);
    }
    ::EndPaint(hWnd, &paint);
}

void CFrameWnd::OnSize(int width, int height)
{
    LayOut(width, height, true);
}

void CFrameWnd::LayOutForTabs()
{
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    LayOut(client.right, client.bottom, false);
}

void CFrameWnd::LayOut(int width, int height, bool placeFront)
{
    if (width == 0 && height == 0) {
        return;
    }
    FrameLayoutInput input;
    input.clientWidth = width;
    input.clientHeight = height;
    if (record->toolbar && toolBar.hWnd) {
        toolBar.AutoSize();
        input.toolbarHeight = toolBar.height;
    }
    input.tabMode = TabMode() && tabStrip.hWnd;
    if (panel && panel->hWnd) {
        input.panelWidth = GetApp().fmt.panelWidth;
        input.panelLeft = GetApp().fmt.sideViews[0] < 0;
    }
    statusBar.height = 0;
    if (statusBar.hWnd) {
        ::SendMessageW(statusBar.hWnd, WM_SIZE, 0, 0);
        RECT client = {};
        ::GetClientRect(statusBar.hWnd, &client);
        statusBar.height = client.bottom;
        input.statusBarHeight = client.bottom;
    }
    const FrameLayout layout = ComputeFrameLayout(input);
    if (input.tabMode) {
        const RECT& strip = layout.tabStrip;
        // Sized taller first so that the control lays its row out, then to its own height.
        ::MoveWindow(tabStrip.hWnd, strip.left, strip.top, strip.right, strip.bottom + 10, TRUE);
        ::MoveWindow(tabStrip.hWnd, strip.left, strip.top, strip.right, strip.bottom, TRUE);
    }
    if (input.panelWidth > 0) {
        const RECT& place = layout.panel;
        ::MoveWindow(panel->hWnd, place.left, place.top, place.right, place.bottom, TRUE);
    }
    editArea_ = layout.editArea;
    const CEditWnd* active = ActiveEditWnd();
    for (const auto& editWnd : editWnds) {
        if (!editWnd->hWnd) {
            continue;
        }
        // Laying out a hidden tab again at the size it already has changes nothing a person
        // sees, and with many tabs open it is most of the time of a frame's resize: it waits
        // until the tab is shown. When only a tab came or went, nothing of the others changed
        // that a layout at the same size would follow, the tab in front included.
        const bool shown = editWnd.get() == active || (::GetWindowLongPtrW(editWnd->hWnd, GWL_STYLE) & WS_VISIBLE);
        if (!shown && HasEditArea(*editWnd)) {
            editWnd->sizePending = editWnd->sizePending || placeFront;
            continue;
        }
        if (shown && !placeFront && !editWnd->sizePending && HasEditArea(*editWnd)) {
            continue;
        }
        PlaceEditWnd(*editWnd);
    }
    if (CEditWnd* focused = ActiveEditWnd()) {
        focused->UpdateBits(UPD_FOCUS, 0);
    }
}

bool CFrameWnd::HasEditArea(const CEditWnd& editWnd) const
{
    RECT place = {};
    ::GetWindowRect(editWnd.hWnd, &place);
    ::MapWindowPoints(HWND_DESKTOP, hWnd, reinterpret_cast<POINT*>(&place), 2);
    return place.left == editArea_.left && place.top == editArea_.top && place.right - place.left == editArea_.right &&
           place.bottom - place.top == editArea_.bottom;
}

void CFrameWnd::PlaceEditWnd(CEditWnd& editWnd)
{
    editWnd.sizePending = false;
    const RECT& area = editArea_;
    RECT held = {};
    ::GetWindowRect(editWnd.hWnd, &held);
    ::MoveWindow(editWnd.hWnd, area.left, area.top, area.right, area.bottom, TRUE);
    // Moving a window to another size tells it its size already; one that keeps its size is
    // told here, so that it lays its panes out again.
    if (held.right - held.left == area.right && held.bottom - held.top == area.bottom) {
        ::SendMessageW(editWnd.hWnd, WM_SIZE, 0, MAKELPARAM(area.right, area.bottom));
    }
}

void CFrameWnd::OnClose()
{
    if (editWnds.empty()) {
        ::DestroyWindow(hWnd);
        GetApp().QueueFrameDestroy(this);
        return;
    }
    while (!editWnds.empty()) {
        tabStrip.SetCurSelNotify(0);
        if (activeTab != 0) {
            ActivateTab(0);
        }
        if (CEditWnd* first = ActiveEditWnd()) {
            first->SetTitle();
            first->SetTabCaption(0);
        }
        if (CloseTab() == -1) {
            return;
        }
    }
}

int CFrameWnd::AskToSave(CEditWnd& editWnd)
{
    CEditDoc* document = editWnd.doc;
    if (!document || !document->undoList.IsModified()) {
        return 0;
    }
    // Only the file part can ask; a modified document is never dropped without the question.
    if (!editWnd.activePane) {
        return -1;
    }
    const int answer = editWnd.activePane->GetFile()->QuerySave();
    if (answer == 1) {
        document->undoList.MarkSaved(*document);
    }
    return answer;
}

bool CFrameWnd::OnQueryEndSession()
{
    // Logging off ends the process without WM_CLOSE: every modified document is asked about
    // now, in front, and Cancel keeps the session.
    for (size_t tab = 0; tab < editWnds.size(); ++tab) {
        CEditWnd* editWnd = editWnds[tab].get();
        if (!editWnd->doc || !editWnd->doc->undoList.IsModified()) {
            continue;
        }
        if (tab != activeTab) {
            tabStrip.SetCurSelNotify(static_cast<int>(tab));
        }
        if (AskToSave(*editWnd) == -1) {
            return false;
        }
    }
    return true;
}

LRESULT CFrameWnd::OnNotify(LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->hwndFrom == tabStrip.hWnd && header->code == TCN_SELCHANGE) {
        OnTabSelChange();
    }
    if (header && header->code == TTN_GETDISPINFOW && toolBar.hWnd &&
        (header->hwndFrom == toolBar.hWnd ||
         header->hwndFrom == reinterpret_cast<HWND>(::SendMessageW(toolBar.hWnd, TB_GETTOOLTIPS, 0, 0)))) {
        auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        toolTipText_ = CToolBarEx::TipText(GetApp().hInstance, static_cast<int>(header->idFrom));
        tip->lpszText = toolTipText_.data();
        tip->hinst = nullptr;
    }
    return 0;
}

void CFrameWnd::OnTabSelChange()
{
    if (activeTab < editWnds.size()) {
        CEditWnd* old = ActiveEditWnd();
        old->UpdateBits(UPD_IME_CANCEL, 0);
        ::ShowWindow(old->hWnd, SW_HIDE);
    }
    const LRESULT selected = ::SendMessageW(tabStrip.hWnd, TCM_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<size_t>(selected) >= editWnds.size()) {
        return;
    }
    activeTab = static_cast<size_t>(selected);
    CEditWnd* active = ActiveEditWnd();
    ::ShowWindow(active->hWnd, SW_SHOW);
    ::UpdateWindow(active->hWnd);
    OnTabChanged();
}

std::vector<HWND> CFrameWnd::WindowSnapshot()
{
    std::vector<HWND> windows;
    for (const CFrameWnd* frame : GetApp().frames) {
        if (frame && frame->hWnd) {
            windows.push_back(frame->hWnd);
        }
    }
    return windows;
}

LRESULT CFrameWnd::ToActivePane(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Editing commands are the pane's: its input router turns them into edits.
    CEditWnd* active = ActiveEditWnd();
    if (!active || !active->activePane) {
        return 0;
    }
    return active->activePane->OnMessage(hWnd, message, wParam, lParam);
}

LRESULT CFrameWnd::OnTabMessage(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case CMD_TAB_REORDER:
        return ReorderTab(LOWORD(lParam), HIWORD(lParam));
    case CMD_TAB_MOVE_OUT:
        return MoveTabOut(reinterpret_cast<HWND>(lParam));
    case CMD_TAB_APPEND:
        OnTabAppend(lParam);
        return 0;
    default:
        return 0;
    }
}

int CFrameWnd::ReorderTab(int from, int to)
{
    ::SendMessageW(hWnd, WM_SETFOCUS, 0, 0);
    const int count = TabCount();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) {
        return 0;
    }
    const auto fromIndex = static_cast<size_t>(from);
    const auto toIndex = static_cast<size_t>(to);
    std::unique_ptr<CEditWnd> editWnd = std::move(editWnds[fromIndex]);
    editWnds.erase(editWnds.begin() + from);
    editWnds.insert(editWnds.begin() + to, std::move(editWnd));
    std::unique_ptr<CEditDoc> document = std::move(record->documents[fromIndex]);
    record->documents.erase(record->documents.begin() + from);
    record->documents.insert(record->documents.begin() + to, std::move(document));

    wchar_t text[261] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM | TCIF_STATE;
    item.pszText = text;
    item.cchTextMax = 260;
    item.dwStateMask = static_cast<DWORD>(-1);
    ::SendMessageW(tabStrip.hWnd, TCM_GETITEMW, fromIndex, reinterpret_cast<LPARAM>(&item));
    ::SendMessageW(tabStrip.hWnd, TCM_DELETEITEM, fromIndex, 0);
    ::SendMessageW(tabStrip.hWnd, TCM_INSERTITEMW, toIndex, reinterpret_cast<LPARAM>(&item));
    activeTab = toIndex;
    ::UpdateWindow(ActiveEditWnd()->hWnd);
    ::SendMessageW(tabStrip.hWnd, TCM_SETCURSEL, toIndex, 0);
    ::UpdateWindow(tabStrip.hWnd);
    return 0;
}

int CFrameWnd::MoveTabOut(HWND target)
{
    CEditWnd* moving = ActiveEditWnd();
    if (!moving) {
        return 0;
    }
    if (imeComposing) {
        moving->UpdateBits(UPD_IME_COMMIT, 0);
    }
    CApp& app = GetApp();
    int targetIndex = -1;
    for (size_t i = 0; i < app.frames.size(); ++i) {
        if (target && app.frames[i] != this && app.frames[i]->hWnd == target) {
            targetIndex = static_cast<int>(i);
        }
    }
    const size_t tab = activeTab;
    CEditDoc* document = record->documents[tab].get();
    if (!app.MoveTabToFrame(targetIndex, document, moving)) {
        return 0;
    }
    CFrameWnd* destination = targetIndex >= 0 ? app.frames[static_cast<size_t>(targetIndex)] : app.frames.back();
    // The destination owns them now.
    (void)editWnds[tab].release();
    editWnds.erase(editWnds.begin() + static_cast<ptrdiff_t>(tab));
    (void)record->documents[tab].release();
    record->documents.erase(record->documents.begin() + static_cast<ptrdiff_t>(tab));

    wchar_t text[261] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = 260;
    ::SendMessageW(tabStrip.hWnd, TCM_GETITEMW, tab, reinterpret_cast<LPARAM>(&item));
    ::SendMessageW(tabStrip.hWnd, TCM_DELETEITEM, tab, 0);
    ::SendMessageW(destination->hWnd, WM_APP_TAB, CMD_TAB_APPEND, reinterpret_cast<LPARAM>(&item));

    if (!editWnds.empty()) {
        ActivateTab(0);
        OnTabChanged();
    }
    ::SetForegroundWindow(destination->hWnd);
    RECT client = {};
    ::GetClientRect(destination->hWnd, &client);
    ::SendMessageW(destination->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (editWnds.empty()) {
        ::DestroyWindow(hWnd);
        app.QueueFrameDestroy(this);
    }
    return 0;
}

void CFrameWnd::OnTabAppend(LPARAM lParam)
{
    const auto* source = reinterpret_cast<const TCITEMW*>(lParam);
    if (!source || editWnds.empty()) {
        return;
    }
    TCITEMW item = *source;
    const int count = static_cast<int>(::SendMessageW(tabStrip.hWnd, TCM_GETITEMCOUNT, 0, 0));
    ::SendMessageW(tabStrip.hWnd, TCM_INSERTITEMW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item));
    ActivateTab(editWnds.size() - 1);
    OnTabChanged();
}

// ---------------------------------------------------------------------------------------
// Side-panel splitter

bool CFrameWnd::PanelOnLeft() const
{
    return GetApp().fmt.sideViews[0] < 0;
}

int CFrameWnd::SplitterX() const
{
    if (PanelOnLeft()) {
        return GetApp().fmt.panelWidth;
    }
    RECT client = {};
    if (const CEditWnd* active = ActiveEditWnd()) {
        ::GetClientRect(active->hWnd, &client);
    }
    return client.right;
}

bool CFrameWnd::OnSplitter(int x) const
{
    if (!panel || !panel->hWnd) {
        return false;
    }
    const int splitter = SplitterX();
    return x >= splitter && x < splitter + FrameLayout::kPanelGap;
}

void CFrameWnd::DrawSplitterBar(int x)
{
    if (!dragDc_ || x == kNoBar) {
        return;
    }
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    // Inverting twice puts back what was there: the same call erases the bar.
    ::PatBlt(dragDc_, x, 0, FrameLayout::kPanelGap, client.bottom, DSTINVERT);
}

void CFrameWnd::BeginSplitterDrag(int x)
{
    if (!OnSplitter(x)) {
        return;
    }
    ::SetCapture(hWnd);
    splitterDrag_ = 1;
    ::LockWindowUpdate(hWnd);
    dragDc_ = ::GetDCEx(hWnd, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (CEditWnd* active = ActiveEditWnd()) {
        ::ShowWindow(active->hWnd, SW_HIDE);
    }
    ::ShowWindow(tabStrip.hWnd, SW_HIDE);
    ::ShowWindow(panel->hWnd, SW_HIDE);
    dragX_ = kNoBar;
}

void CFrameWnd::OnSplitterMouseMove(int x)
{
    if (!splitterDrag_) {
        if (OnSplitter(x)) {
            ::SetCursor(GetApp().cursors[CApp::kSizeWECursor]);
        }
        return;
    }
    DrawSplitterBar(dragX_);
    dragX_ = x;
    DrawSplitterBar(dragX_);
    ::InvalidateRect(hWnd, nullptr, FALSE);
}

void CFrameWnd::EndSplitterDrag(int x, bool apply)
{
    if (!splitterDrag_) {
        return;
    }
    DrawSplitterBar(dragX_);
    if (apply) {
        RECT client = {};
        ::GetClientRect(hWnd, &client);
        const int width = PanelOnLeft() ? x : client.right - x - FrameLayout::kPanelGap;
        GetApp().fmt.panelWidth = std::clamp(width, kMinPanelWidth, kMaxPanelWidth);
    }
    // Cleared first: giving up the capture reports a capture change.
    splitterDrag_ = 0;
    ::ReleaseCapture();
    CEditWnd* active = ActiveEditWnd();
    if (active) {
        ::ShowWindow(active->hWnd, SW_SHOW);
    }
    if (TabMode()) {
        ::ShowWindow(tabStrip.hWnd, SW_SHOW);
    }
    if (panel && panel->hWnd) {
        ::ShowWindow(panel->hWnd, SW_SHOW);
    }
    if (dragDc_) {
        ::ReleaseDC(hWnd, dragDc_);
        dragDc_ = nullptr;
    }
    SendClientSize();
    if (active) {
        active->UpdateBits(UPD_REDRAW | UPD_FOCUS, 0);
    }
    ::LockWindowUpdate(nullptr);
}

// ---------------------------------------------------------------------------------------
// Dropped files

void CFrameWnd::OnDropFiles(HDROP drop)
{
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The path is taken whole, however long: a path cut to a buffer names another file.
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        if (length == 0 || ::DragQueryFileW(drop, i, path.data(), length + 1) != length) {
            CSystemCalls::Get().MessageBoxW(hWnd, L"エラー：ファイルが開けませんでした", AppTitle(), MB_OK);
            continue;
        }
        path.resize(length);
        try {
            // A window or tab that cannot be made has said why in its one box; the paths
            // after it would only meet the same limit.
            if (!OpenDroppedPath(path.c_str())) {
                break;
            }
        } catch (const wchar_t*) {
            // A pane without its file part opens nothing; the other paths are still tried.
        }
    }
    ::DragFinish(drop);
    if (CEditWnd* last = EditWnd(TabCount() - 1)) {
        last->UpdateBits(UPD_ALLCAPTIONS, 0);
    }
}

bool CFrameWnd::OpenDroppedPath(const wchar_t* path)
{
    CApp& app = GetApp();
    const DWORD attributes = ::GetFileAttributesW(FileCallPath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const HINSTANCE result = CSystemCalls::Get().ShellExecuteW(hWnd, L"explore", path, nullptr, nullptr,
                                                                   SW_SHOWNORMAL);
        if (reinterpret_cast<INT_PTR>(result) <= 32) {
            CSingleton<CGlobal>::GetInstance().ShowLastError(hWnd);
            CSystemCalls::Get().MessageBoxW(hWnd, L"エラー：ファイルが開けませんでした", AppTitle(), MB_OK);
        }
        return true;
    }
    // A file that a tab already holds is brought forward instead of being opened twice.
    if (CEditWnd* active = ActiveEditWnd();
        active && active->activePane && active->activePane->GetFile()->ActivateIfOpen(path)) {
        return true;
    }
    CFrameWnd* target = this;
    if (TabMode()) {
        if (!NewTab()) {
            return false;
        }
    } else {
        if (!app.CreateFrame()) {
            return false;
        }
        target = app.frames.back();
        if (!target->NewTab()) {
            // A frame window without a tab could never be closed by the user.
            ::DestroyWindow(target->hWnd);
            app.QueueFrameDestroy(target);
            return false;
        }
        ::ShowWindow(target->hWnd, app.showCommand);
        ::UpdateWindow(target->hWnd);
    }
    const int last = target->TabCount() - 1;
    CEditWnd* editWnd = target->EditWnd(last);
    if (editWnd->activePane) {
        editWnd->activePane->GetFile()->LoadFile(path, -1);
    }
    editWnd->UpdateBits(0x3060257, 0);
    target->tabStrip.SetCurSelNotify(last);
    app.env.AddFileHistory(path);
    return true;
}

// ---------------------------------------------------------------------------------------
// Bars and side-panel pages

void CFrameWnd::SendClientSize()
{
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    ::SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void CFrameWnd::DeletePanelPage(CWnd* page)
{
    const int index = panel->RemovePage(page);
    if (index < 0) {
        return;
    }
    if (page == panel->outline.get()) {
        panel->ReleaseOutlines();
    }
    if (page->hWnd) {
        ::DestroyWindow(page->hWnd);
    }
    if (page == panel->outline.get()) {
        panel->outline.reset();
    } else if (page == panel->bookmark.get()) {
        panel->bookmark.reset();
    }
    ::SendMessageW(panel->tabStrip.hWnd, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    --panel->pageCount;
    if (panel->pageCount > 0) {
        panel->selected = std::min(panel->selected, panel->pageCount - 1);
        ::SendMessageW(panel->tabStrip.hWnd, TCM_SETCURSEL, static_cast<WPARAM>(panel->selected), 0);
    } else {
        panel.reset();
    }
}

void CFrameWnd::RefreshPanel()
{
    if (!panel) {
        return;
    }
    panel->SetEditWnd(ActiveEditWnd());
    panel->ShowSelectedPage();
}

void CFrameWnd::ToggleOutlinePage()
{
    if (!panel || !panel->outline) {
        record->outline = 1;
        if (panel) {
            panel->AddOutlinePage();
        } else {
            CreatePanel();
        }
    } else {
        record->outline = 0;
        DeletePanelPage(panel->outline.get());
    }
    RefreshPanel();
    SendClientSize();
    if (CEditWnd* active = ActiveEditWnd()) {
        active->UpdateBits(UPD_MENUSTATE, UPDG_PANELS);
    }
}

void CFrameWnd::ToggleBookmarkPage()
{
    // The bookmark page lives only in the first frame; every frame's flag follows it.
    CApp& app = GetApp();
    if (app.frames.empty()) {
        return;
    }
    CFrameWnd* first = app.frames.front();
    if (!first->hWnd) {
        return;
    }
    const bool shown = first->panel && first->panel->bookmark;
    for (CFrameWnd* frame : app.frames) {
        frame->record->bookmark = shown ? 0 : 1;
    }
    if (shown) {
        first->DeletePanelPage(first->panel->bookmark.get());
    } else if (first->panel) {
        first->panel->AddBookmarkPage();
    } else {
        first->CreatePanel();
    }
    first->RefreshPanel();
    first->SendClientSize();
    for (CFrameWnd* frame : app.frames) {
        if (CEditWnd* firstTab = frame->EditWnd(0)) {
            firstTab->UpdateBits(UPD_MENUSTATE, UPDG_PANELS);
        }
    }
}

void CFrameWnd::DestroyToolbar()
{
    toolBar.buttons.clear();
    if (toolBar.hWnd) {
        ::DestroyWindow(toolBar.hWnd);
        toolBar.hWnd = nullptr;
    }
    toolBar.height = 0;
}

void CFrameWnd::DestroyStatusBar()
{
    if (statusBar.hWnd) {
        ::DestroyWindow(statusBar.hWnd);
        statusBar.hWnd = nullptr;
    }
    statusBar.height = 0;
}

int CFrameWnd::ApplyBarSettings()
{
    CApp& app = GetApp();
    // The toolbar page may have changed the buttons, so a toolbar that stays is built again.
    DestroyToolbar();
    if (statusBar.hWnd && !record->statusBar) {
        DestroyStatusBar();
    }
    if ((record->outline != 0) != (panel && panel->outline)) {
        ToggleOutlinePage();
    }
    // The bookmark page lives in the first frame, whose switch every frame's follows.
    const CFrameWnd* first = app.frames.empty() ? nullptr : app.frames.front();
    const bool bookmarkShown = first && first->panel && first->panel->bookmark;
    if (first && (first->record->bookmark != 0) != bookmarkShown) {
        ToggleBookmarkPage();
    }
    if (record->toolbar) {
        CreateToolbar();
    }
    if (record->statusBar && !statusBar.hWnd) {
        CreateStatusBar();
    }
    RecreatePopups();
    return 1;
}

// ---------------------------------------------------------------------------------------
// Hand-over

void CFrameWnd::OnCommandLineHandOver()
{
    // The second instance deletes the file when the send returns: it is read now in any case.
    std::wstring text;
    if (!CHandOver::ForProgram().Read(text)) {
        return;
    }
    if (GetApp().FramesDisabled() > 0 || !::IsWindowEnabled(hWnd)) {
        PendingHandOver() += text.empty() || PendingHandOver().empty() ? text : L" " + text;
        return;
    }
    OpenHandOverText(text);
}

void CFrameWnd::OpenPendingHandOver()
{
    if (GetApp().FramesDisabled() > 0 || PendingHandOver().empty()) {
        return;
    }
    const std::wstring text = std::move(PendingHandOver());
    PendingHandOver().clear();
    OpenHandOverText(text);
}

void CFrameWnd::OpenHandOverText(const std::wstring& text)
{
    handOversReceived.push_back(text);
    if (GetApp().OpenCommandLine(text.c_str(), 0)) {
        return;
    }
    HWND last = GetApp().frames.empty() ? hWnd : GetApp().frames.back()->hWnd;
    if (::IsIconic(last)) {
        ::ShowWindow(last, SW_SHOWNORMAL);
    }
    ::SetForegroundWindow(last);
}

// ---------------------------------------------------------------------------------------
// Keys and composition

void CFrameWnd::OnControlKey(bool down, LPARAM lParam)
{
    CEditWnd* active = ActiveEditWnd();
    if (!active || !active->activePane || !active->doc) {
        return;
    }
    CEditView* pane = active->activePane;
    if (down) {
        const bool repeating = (lParam & (1 << 30)) != 0;
        if (!repeating) {
            pane->ctrlDown = 1;
        } else if (!pane->ctrlDown) {
            return;
        }
    } else {
        pane->ctrlDown = 0;
    }
    // The pane shows its addresses as links while Ctrl is held: it looks at the pointer again.
    const CDocFormat& format = active->doc->format;
    if (format.urlHighlight && format.clickableUrl && pane->hWnd) {
        POINT point = {};
        ::GetCursorPos(&point);
        ::ScreenToClient(pane->hWnd, &point);
        ::SendMessageW(pane->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }
}

POINT CFrameWnd::CompositionPoint() const
{
    const CEditWnd* active = ActiveEditWnd();
    const CEditView* pane = active->activePane;
    const CDocFormat& format = active->doc->format;
    const CView& view = *pane->view;
    const CCaret& caret = *view.caret;
    POINT origin = {0, 0};
    ::ClientToScreen(hWnd, &origin);
    RECT paneRect = {};
    ::GetWindowRect(pane->hWnd, &paneRect);
    const float width = format.renderer == 0 ? format.charWidth : static_cast<float>(format.cellWidth);
    const int columns = format.lineNumberDigits + (format.lineNumbersShown ? 1 : 0) + caret.column - view.scrollColumn;
    POINT point;
    point.x = static_cast<LONG>(static_cast<float>(columns) * width) - origin.x + 1 + paneRect.left;
    point.y = (format.fontHeight + format.lineSpacing) * (caret.row - view.firstRow) + format.rulerHeight +
              format.rulerGap - origin.y + paneRect.top;
    if (format.borderLine) {
        point.x += ::GetSystemMetrics(SM_CXBORDER);
        point.y += ::GetSystemMetrics(SM_CYBORDER);
    }
    if (format.extendedEdge) {
        point.x += ::GetSystemMetrics(SM_CXEDGE);
        point.y += ::GetSystemMetrics(SM_CYEDGE);
    }
    return point;
}

void CFrameWnd::PlaceComposition(HIMC context)
{
    const CEditWnd* active = ActiveEditWnd();
    if (!context || !active || !active->activePane || !active->activePane->view || !active->activePane->view->caret) {
        return;
    }
    COMPOSITIONFORM form = {};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = CompositionPoint();
    ::ImmSetCompositionWindow(context, &form);
    LOGFONTW font = active->doc->format.logFont;
    ::ImmSetCompositionFontW(context, &font);
}

LRESULT CFrameWnd::OnImeStartComposition(WPARAM wParam, LPARAM lParam)
{
    CEditWnd* active = ActiveEditWnd();
    if (!active || !active->activePane) {
        return ::DefWindowProcW(hWnd, WM_IME_STARTCOMPOSITION, wParam, lParam);
    }
    // The web renderer has no moving part: its throw ends the message.
    CView_Move* move = active->activePane->GetMove();
    imeComposing = 1;
    if (::GetAsyncKeyState(VK_SPACE) < 0) {
        return 0;
    }
    UpdateFlags scrolled = 0;
    move->EnsureCaretVisible(0, &scrolled);
    if (scrolled) {
        ::InvalidateRect(hWnd, nullptr, FALSE);
    }
    if (const HIMC context = ::ImmGetContext(hWnd)) {
        PlaceComposition(context);
        ::ImmReleaseContext(hWnd, context);
    }
    return ::DefWindowProcW(hWnd, WM_IME_STARTCOMPOSITION, wParam, lParam);
}

void CFrameWnd::OnImeComposition(WPARAM wParam, LPARAM lParam)
{
    CEditWnd* active = ActiveEditWnd();
    if (!active || !active->activePane) {
        return;
    }
    active->activePane->GetMove();
    active->activePane->GetText();
    if (lParam & GCS_RESULTSTR) {
        if (const HIMC context = ::ImmGetContext(hWnd)) {
            const LONG bytes = ::ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
            if (bytes >= 0) {
                std::vector<wchar_t> text(static_cast<size_t>(bytes) / sizeof(wchar_t) + 1, L'\0');
                ::ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(bytes));
                // The update step's own message ending a composition carries this mark: its
                // text was typed already.
                if (!(lParam & kOwnCompositionMark)) {
                    ToActivePane(WM_IME_COMPOSITION, wParam, reinterpret_cast<LPARAM>(text.data()));
                }
                PlaceComposition(context);
            }
            ::ImmReleaseContext(hWnd, context);
        }
    }
    ::DefWindowProcW(hWnd, WM_IME_COMPOSITION, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// Composition and enabling

void CFrameWnd::EndComposition(bool commit)
{
    if (commit) {
        // The composed text is typed through the active pane's text part.
        if (CEditWnd* active = ActiveEditWnd(); active && active->activePane) {
            active->activePane->GetText();
        }
    }
    if (const HIMC context = ::ImmGetContext(hWnd)) {
        if (::ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0) > 0) {
            ::ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(L""), 0, nullptr, 0);
        }
        ::ImmReleaseContext(hWnd, context);
    }
    ::DefWindowProcW(hWnd, WM_IME_ENDCOMPOSITION, 0, 0);
    imeComposing = 0;
}

void CFrameWnd::EnableWindows(BOOL enable)
{
    if (hWnd) {
        ::EnableWindow(hWnd, enable);
    }
    if (searchDialog && searchDialog->hDlg) {
        ::EnableWindow(searchDialog->hDlg, enable);
    }
}

// ---------------------------------------------------------------------------------------
// The frame as the search tools and the side panel see it

CSearchHost& CFrameWnd::SearchHost()
{
    return GetApp();
}

CSearchWindow* CFrameWnd::SearchTab(int tab) const
{
    return EditWnd(tab);
}

void CFrameWnd::SelectTab(int tab)
{
    tabStrip.SetCurSelNotify(tab);
}

bool CFrameWnd::ShowsOutline() const
{
    return record && record->outline != 0;
}

bool CFrameWnd::ShowsBookmarks() const
{
    return record && record->bookmark != 0;
}

CPanelBook* CFrameWnd::BookmarkPage() const
{
    return panel ? panel->bookmark.get() : nullptr;
}

void CFrameWnd::FinishComposition()
{
    if (imeComposing == 0) {
        return;
    }
    imeComposing = 0;
    HIMC context = ::ImmGetContext(hWnd);
    if (!context) {
        // No input context: there is no composition left to finish.
        return;
    }
    const BOOL done = ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ::ImmReleaseContext(hWnd, context);
    if (!done) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"エラー：ActionKeyでエラーが発生しました", L"タルベルエディタ",
                                        MB_OK);
    }
}
