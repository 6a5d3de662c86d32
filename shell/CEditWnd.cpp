#include "shell/CEditWnd.h"

#include <commctrl.h>
#include <imm.h>
#include <windowsx.h>

#include <cstdlib>
#include <cwchar>
#include <new>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CFmtSettings.h"
#include "core/CGlobal.h"
#include "core/CPaneStepTotals.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "core/MemoryError.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CDataOutline.h"
#include "search/CDlgSearch.h"
#include "search/CPanel.h"
#include "search/CPanelOutline.h"
#include "search/CTagJump.h"
#include "shell/CApp.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "shell/EditWndBackup.h"
#include "shell/PaneSearchCommands.h"
#include "shell/UpdateStep.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Clip.h"
#include "view/CView_Draw_D2D.h"
#include "view/CView_Draw_GDI.h"
#include "view/CView_Draw_Web.h"
#include "view/CView_File.h"
#include "view/CView_Move_D2D.h"
#include "view/CView_Move_GDI.h"
#include "view/CView_Text.h"
#include "view/CView_Text_D2D.h"
#include "view/CWebBrowser.h"
#include "win/CDialog.h"
#include "win/CDlgProgress.h"
#include "win/CProgressWindow.h"
#include "win/CSelectGuard.h"

namespace {

constexpr MemoryErrorCode kOutlineMemoryError = 4201;
constexpr MemoryErrorCode kPartsMemoryError = 4203;
constexpr MemoryErrorCode kPaneMemoryError = 4204;
constexpr MemoryErrorCode kCaretMemoryError = 4205;
constexpr MemoryErrorCode kRecreateMemoryError = 4221;

constexpr int kRendererWeb = 2;
constexpr size_t kTitleChars = 520;

const wchar_t* AppTitle()
{
    return GetApp().title;
}

// Sets or clears the check mark of a command in a menu, keeping its other states.
void SetMenuCheck(HMENU menu, UINT command, bool checked)
{
    if (!menu) {
        return;
    }
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STATE;
    if (!::GetMenuItemInfoW(menu, command, FALSE, &item)) {
        return;
    }
    item.fState = checked ? (item.fState | MFS_CHECKED) : (item.fState & ~static_cast<UINT>(MFS_CHECKED));
    ::SetMenuItemInfoW(menu, command, FALSE, &item);
}

void SetMenuEnabled(HMENU menu, UINT command, bool enabled)
{
    if (menu) {
        ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

}  // namespace

CEditWnd::CEditWnd(CFrameWnd* owner) : frame(owner)
{
    hInstance = owner->hInstance;
    hParent = owner->hWnd;
}

CEditWnd::~CEditWnd()
{
    // The macro engine must not run on a window that is gone.
    CApp& app = GetApp();
    if (app.macro && app.macro->data.targetEditWnd == this) {
        app.macro->data.targetEditWnd = nullptr;
    }
    for (CEditView*& pane : panes) {
        delete pane;
        pane = nullptr;
    }
    activePane = nullptr;
    currentLine = nullptr;
    splitX = -1;
    splitY = -1;
    outline.reset();
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

bool CEditWnd::Create()
{
    const HWND window = ::CreateWindowExW(0, L"EDITWND", AppTitle(), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hParent, nullptr,
                                          hInstance, this);
    return window != nullptr;
}

int CEditWnd::PaneCount() const
{
    int count = 0;
    for (const CEditView* pane : panes) {
        count += pane ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------------------------------
// Window procedure

LRESULT CEditWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A pane without the part a message needs ends the message quietly.
    try {
        FollowDocument();
        switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SHOWWINDOW:
            if (wParam && sizePending && frame) {
                frame->PlaceEditWnd(*this);
            }
            return CWnd::WndProc(window, message, wParam, lParam);
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_COMMAND:
            OnCommand(wParam);
            return 0;
        case WM_TIMER:
            Backup();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEWHEEL:
            OnMouseWheel(wParam);
            return 0;
        default:
            return CWnd::WndProc(window, message, wParam, lParam);
        }
    } catch (const wchar_t*) {
        return 0;
    }
}

void CEditWnd::OnCreate()
{
    ++GetApp().openEditWindows;
    backBuffer_.EnsureDesktopSized(hWnd);
}

void CEditWnd::OnDestroy()
{
    backBuffer_.Reset();
    for (CEditView* pane : panes) {
        if (pane && pane->hWnd) {
            ::DestroyWindow(pane->hWnd);
            pane->hWnd = nullptr;
        }
    }
    if (outline && outline->hWnd) {
        ::DestroyWindow(outline->hWnd);
    }
    ::KillTimer(hWnd, kBackupTimerId);
    --GetApp().openEditWindows;
}

void CEditWnd::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(hWnd, &paint);
    const HDC memoryDc = backBuffer_.Dc();
    if (dc && memoryDc) {
        RECT client = {};
        ::GetClientRect(hWnd, &client);
        ::InflateRect(&client, 1, 1);
        ::FillRect(memoryDc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        const RECT& area = paint.rcPaint;
        ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memoryDc, area.left, area.top,
                 SRCCOPY);
    }
    ::EndPaint(hWnd, &paint);
}

void CEditWnd::OnCommand(WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case kCmdRendererD2D:
    case kCmdRendererGdi:
    case kCmdRendererWeb:
        SwitchRenderer(LOWORD(wParam));
        break;
    case kCmdSplitTopBottom:
        SplitTopBottom();
        break;
    case kCmdSplitLeftRight:
        SplitLeftRight();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Panes

int CEditWnd::CreateView(int position)
{
    if (position < 0 || position >= kPaneCount) {
        return 0;
    }
    if (panes[position]) {
        CSystemCalls::Get().MessageBoxW(
            hWnd, (L"ＰＧエラー：すでにビュー[" + std::to_wstring(position) + L"]は作成されています").c_str(),
            AppTitle(), MB_OK);
        return 0;
    }
    doc->ApplyExtensionFormat(GetApp().extensionApply);
    CEditView* pane = new (std::nothrow) CEditView(this);
    if (!pane) {
        FatalMemoryError(hWnd, kPaneMemoryError);
    }
    MakeParts(*pane, kPartsMemoryError);
    panes[position] = pane;
    if (position == 0) {
        activePane = pane;
        currentLine = doc->lines.head;
        seenGeneration_ = doc->textGeneration;
        CreateCaret();
    }
    CView& context = *pane->view;
    context.currentLine = &currentLine;
    context.caret = caret.get();
    context.firstLine = doc->lines.head;
    CPaneStepTotals& totals = CPaneStepTotals::Get();
    totals.rows = doc->rowsTotal;
    totals.lines = doc->linesTotal;
    pane->RefreshSettings();
    if (pane->hWnd) {
        ::ShowWindow(pane->hWnd, SW_SHOW);
        ::UpdateWindow(pane->hWnd);
    }
    return 1;
}

int CEditWnd::ReloadHighlight()
{
    if (!doc) {
        return 1;
    }
    doc->highlight.reset();
    if (doc->format.useHighlight && doc->LoadHighlight()) {
        doc->highlight->SetOwner(doc);
        doc->highlight->Sort();
        doc->highlight->RescanAll();
    }
    return 1;
}

void CEditWnd::CreateCaret()
{
    caret.reset(new (std::nothrow) CCaret(this, static_cast<int>(doc->format.charWidth)));
    if (!caret) {
        FatalMemoryError(hWnd, kCaretMemoryError);
    }
    for (CEditView* pane : panes) {
        if (pane) {
            pane->view->caret = caret.get();
        }
    }
}

void CEditWnd::MakeParts(CEditView& pane, MemoryErrorCode memoryCode)
{
    CView_Draw* draw = nullptr;
    CView_Move* move = nullptr;
    CView_Text* text = nullptr;
    CView_Clip* clip = nullptr;
    switch (doc->format.renderer) {
    case 0:
        draw = new (std::nothrow) CView_Draw_D2D(this);
        move = new (std::nothrow) CView_Move_D2D(hInstance, hWnd);
        text = new (std::nothrow) CView_Text_D2D(hInstance, hWnd);
        clip = new (std::nothrow) CView_Clip(hInstance, hWnd);
        break;
    case kRendererWeb:
        draw = new (std::nothrow) CView_Draw_Web(this);
        break;
    default:
        draw = new (std::nothrow) CView_Draw_GDI(this);
        move = new (std::nothrow) CView_Move_GDI(hInstance, hWnd);
        text = new (std::nothrow) CView_Text_GDI(hInstance, hWnd);
        clip = new (std::nothrow) CView_Clip(hInstance, hWnd);
        break;
    }
    const bool web = doc->format.renderer == kRendererWeb;
    if (!draw || (!web && (!move || !text || !clip))) {
        FatalMemoryError(hWnd, memoryCode);
    }
    pane.InstallParts(draw, move, text, clip);
}

int CEditWnd::InitOutlineAndBackupTimer()
{
    if (!outline) {
        outline.reset(new (std::nothrow) CDataOutline(this));
        if (!outline) {
            FatalMemoryError(hWnd, kOutlineMemoryError);
        }
        outline->Create();
    }
    const CEnvSettings& settings = GetApp().env;
    if (settings.backupOn) {
        ::SetTimer(hWnd, kBackupTimerId, static_cast<UINT>(settings.backupInterval) * 60000u, nullptr);
    } else {
        ::KillTimer(hWnd, kBackupTimerId);
    }
    return 1;
}

void CEditWnd::ReclaimOutline()
{
    if (outline) {
        outline->MoveTo(hWnd);
    }
}

void CEditWnd::Backup()
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    WriteBackup(hWnd, folder, *doc, GetApp().env.commonBackupName != 0);
}

void CEditWnd::DeletePane(int position)
{
    CEditView* pane = panes[position];
    if (!pane) {
        return;
    }
    if (pane->hWnd) {
        ::DestroyWindow(pane->hWnd);
        pane->hWnd = nullptr;
    }
    if (activePane == pane) {
        activePane = nullptr;
    }
    delete pane;
    panes[position] = nullptr;
}

void CEditWnd::MovePane(int from, int to)
{
    panes[to] = panes[from];
    panes[from] = nullptr;
}

void CEditWnd::SendClientSize()
{
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    ::SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void CEditWnd::CancelSelection(UpdateFlags* flags)
{
    CSelection& selection = doc->selection;
    const bool wasBox = selection.boxMode != 0;
    const bool hadMode = selection.marginSelection != 0 || selection.dragSelection != 0;
    selection.Reset();
    if (flags) {
        *flags |= UPD_REDRAW;
        if (wasBox) {
            *flags |= UPD_FOCUS | UPD_SELECTION;
        }
        if (hadMode) {
            *flags |= UPD_FOCUS;
        }
    }
}

bool CEditWnd::RemoveSmallRow(int usableHeight, int width, int height)
{
    const int upper = splitY >= 0 ? splitY : usableHeight;
    const int lower = usableHeight - upper;
    if (!panes[1] || (upper >= kMinPaneSize && lower >= kMinPaneSize)) {
        return false;
    }
    const bool upperGoes = upper < kMinPaneSize;
    const bool activeRight = activePane && (activePane == panes[2] || activePane == panes[3]);
    if (upperGoes) {
        DeletePane(0);
        DeletePane(2);
        MovePane(1, 0);
        if (panes[3]) {
            MovePane(3, 2);
        }
    } else {
        DeletePane(1);
        DeletePane(3);
    }
    splitY = -1;
    activePane = (activeRight && panes[2]) ? panes[2] : panes[0];
    AfterPaneRemoval(width, height);
    return true;
}

bool CEditWnd::RemoveSmallColumn(int usableWidth, int width, int height)
{
    const int left = splitX >= 0 ? splitX : usableWidth;
    const int right = usableWidth - left;
    if (!panes[2] || (left >= kMinPaneSize && right >= kMinPaneSize)) {
        return false;
    }
    const bool leftGoes = left < kMinPaneSize;
    const bool activeLower = activePane && (activePane == panes[1] || activePane == panes[3]);
    if (leftGoes) {
        DeletePane(0);
        DeletePane(1);
        MovePane(2, 0);
        if (panes[3]) {
            MovePane(3, 1);
        }
    } else {
        DeletePane(2);
        DeletePane(3);
    }
    splitX = -1;
    activePane = (activeLower && panes[1]) ? panes[1] : panes[0];
    AfterPaneRemoval(width, height);
    return true;
}

void CEditWnd::AfterPaneRemoval(int width, int height)
{
    UpdateFlags flags = 0;
    CancelSelection(&flags);
    flags |= MakeUpdateFlags(UPD_REDRAW | UPD_FOCUS | UPD_MENUSTATE, UPDG_SPLIT);
    Update(flags);
    ::SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
}

void CEditWnd::OnSize(int width, int height)
{
    if (width == 0 && height == 0) {
        return;
    }
    const int usableHeight = panes[1] ? height - kBarSize : height;
    const int usableWidth = panes[2] ? width - kBarSize : width;
    // The row is tested before the column; a removal lays out what is left by itself.
    if (RemoveSmallRow(usableHeight, width, height) || RemoveSmallColumn(usableWidth, width, height)) {
        return;
    }
    const int left = splitX >= 0 ? splitX : usableWidth;
    const int upper = splitY >= 0 ? splitY : usableHeight;
    const int right = usableWidth - left;
    const int lower = usableHeight - upper;
    const RECT places[kPaneCount] = {
        {0, 0, left, upper},
        {0, upper + kBarSize, left, lower},
        {left + kBarSize, 0, right, upper},
        {left + kBarSize, upper + kBarSize, right, lower},
    };
    for (int i = 0; i < kPaneCount; ++i) {
        CEditView* pane = panes[i];
        if (pane && pane->hWnd) {
            const RECT& place = places[i];
            ::MoveWindow(pane->hWnd, place.left, place.top, place.right, place.bottom, TRUE);
            ::SendMessageW(pane->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(place.right, place.bottom));
        }
    }
    UpdateBits(UPD_TOPLINE, 0);
    if (ImeComposing()) {
        UpdateBits(UPD_IME_END, 0);
    }
}

// ---------------------------------------------------------------------------------------
// Splitting and the renderer

void CEditWnd::SplitTopBottom()
{
    // The web renderer shows one pane only.
    if (doc->format.renderer == kRendererWeb) {
        return;
    }
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    if (splitY >= 0) {
        splitY = -1;
        SendClientSize();
        return;
    }
    if (client.bottom < kMinSplitSize) {
        return;
    }
    splitY = (client.bottom - kBarSize) / 2;
    doc->ApplyExtensionFormat(GetApp().extensionApply);
    CreateView(1);
    if (panes[2]) {
        CreateView(3);
    }
    SendClientSize();
    ScrollLikeFirstPane(1);
    ScrollLikeFirstPane(3);
    UpdateBits(UPD_MENUSTATE, UPDG_SPLIT);
}

void CEditWnd::SplitLeftRight()
{
    if (doc->format.renderer == kRendererWeb) {
        return;
    }
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    if (splitX >= 0) {
        splitX = -1;
        SendClientSize();
        return;
    }
    if (client.right < kMinSplitSize) {
        return;
    }
    splitX = (client.right - kBarSize) / 2;
    doc->ApplyExtensionFormat(GetApp().extensionApply);
    CreateView(2);
    if (panes[1]) {
        CreateView(3);
    }
    SendClientSize();
    ScrollLikeFirstPane(2);
    ScrollLikeFirstPane(3);
    UpdateBits(UPD_MENUSTATE, UPDG_SPLIT);
}

void CEditWnd::SwitchRenderer(int command)
{
    if (command == kCmdRendererWeb) {
        splitX = -1;
        splitY = -1;
        SendClientSize();
    }
    doc->format.renderer = command - kCmdRendererD2D;
    RecreateParts();
    UpdateBits(UPD_MENUSTATE, UPDG_RENDERER);
}

void CEditWnd::RecreateParts()
{
    ::LockWindowUpdate(hWnd);
    CancelSelection(nullptr);
    for (CEditView* pane : panes) {
        if (pane) {
            MakeParts(*pane, kRecreateMemoryError);
            pane->RecreateChildWindows();
            pane->RefreshSettings();
        }
    }
    UpdateBits(UPD_REFORMAT | UPD_TOPLINE, 0);
    SendClientSize();
    UpdateBits(UPD_FOCUS | UPD_CARET, 0);
    if (activePane) {
        activePane->UpdateBracketMatch();
    }
    ::LockWindowUpdate(nullptr);
    // Unlocking repaints nothing under Wine, and on Windows only what was drawn meanwhile:
    // every pane shows its new renderer at once.
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------------------
// Splitter drag and wheel

void CEditWnd::DrawBars()
{
    if (!dragDc_) {
        return;
    }
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    const int oldMode = ::SetROP2(dragDc_, R2_NOT);
    {
        const CSelectGuard pen(dragDc_, ::GetStockObject(NULL_PEN));
        const CSelectGuard brush(dragDc_, ::GetStockObject(BLACK_BRUSH));
        if (draggingHorizontal_ && dragBarY_ != -100) {
            ::Rectangle(dragDc_, 0, dragBarY_, client.right + 1, dragBarY_ + kBarSize + 1);
        }
        if (draggingVertical_ && dragBarX_ != -100) {
            ::Rectangle(dragDc_, dragBarX_, 0, dragBarX_ + kBarSize + 1, client.bottom + 1);
        }
    }
    ::SetROP2(dragDc_, oldMode);
}

void CEditWnd::ShowPanes(int show)
{
    for (CEditView* pane : panes) {
        if (pane && pane->hWnd) {
            ::ShowWindow(pane->hWnd, show);
        }
    }
}

void CEditWnd::OnButtonDown(POINT point)
{
    const bool onHorizontal = panes[1] && point.y >= splitY && point.y < splitY + kBarSize;
    const bool onVertical = panes[2] && point.x >= splitX && point.x < splitX + kBarSize;
    draggingHorizontal_ = onHorizontal;
    draggingVertical_ = onVertical;
    if (!draggingHorizontal_ && !draggingVertical_) {
        return;
    }
    ::SetCapture(hWnd);
    ::LockWindowUpdate(hWnd);
    dragDc_ = ::GetDCEx(hWnd, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    ShowPanes(SW_HIDE);
    dragBarX_ = -100;
    dragBarY_ = -100;
}

void CEditWnd::OnMouseMove(POINT point)
{
    if (draggingHorizontal_ || draggingVertical_) {
        DrawBars();
        dragBarX_ = point.x;
        dragBarY_ = point.y;
        DrawBars();
        ::InvalidateRect(hWnd, nullptr, FALSE);
        return;
    }
    const bool onHorizontal = panes[1] && point.y >= splitY && point.y < splitY + kBarSize;
    const bool onVertical = panes[2] && point.x >= splitX && point.x < splitX + kBarSize;
    const CApp& app = GetApp();
    if (onHorizontal && onVertical) {
        ::SetCursor(app.cursors[CApp::kSizeAllCursor]);
    } else if (onVertical) {
        ::SetCursor(app.cursors[CApp::kSizeWECursor]);
    } else if (onHorizontal) {
        ::SetCursor(app.cursors[CApp::kSizeNSCursor]);
    }
}

void CEditWnd::OnButtonUp(POINT point)
{
    if (!draggingHorizontal_ && !draggingVertical_) {
        return;
    }
    DrawBars();
    if (draggingHorizontal_) {
        splitY = point.y;
    }
    if (draggingVertical_) {
        splitX = point.x;
    }
    ::ReleaseCapture();
    draggingHorizontal_ = false;
    draggingVertical_ = false;
    ShowPanes(SW_SHOW);
    if (dragDc_) {
        ::ReleaseDC(hWnd, dragDc_);
        dragDc_ = nullptr;
    }
    SendClientSize();
    UpdateBits(UPD_REDRAW | UPD_FOCUS, 0);
    ::LockWindowUpdate(nullptr);
}

CEditView* CEditWnd::WheelTarget() const
{
    if (GetApp().env.wheelViewUnderMouse) {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        for (CEditView* pane : panes) {
            RECT rect = {};
            // The edges count as inside.
            if (pane && pane->hWnd && ::GetWindowRect(pane->hWnd, &rect) && cursor.x >= rect.left &&
                cursor.x <= rect.right && cursor.y >= rect.top && cursor.y <= rect.bottom) {
                return pane;
            }
        }
    }
    return activePane;
}

void CEditWnd::OnMouseWheel(WPARAM wParam)
{
    CEditView* target = WheelTarget();
    if (!target) {
        return;
    }
    // Scrolling is the moving part's: a pane without one (web renderer) ignores the wheel.
    CView_Move* move = target->GetMove();
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    const int steps = notches * GetApp().fmt.wheelStep;
    const int command = steps > 0 ? kCmdScrollUp : kCmdScrollDown;
    int scrolled = 0;
    for (int step = 0; step < std::abs(steps); ++step) {
        if (!move->ScrollRow(command)) {
            break;
        }
        ++scrolled;
    }
    if (scrolled > 0) {
        UpdateBits(UPD_REDRAW | UPD_CARET, 0);
    }
}

void CEditWnd::ScrollLikeFirstPane(int position)
{
    CEditView* pane = panes[position];
    if (!pane || !panes[0]) {
        return;
    }
    CView_Move* move = pane->GetMove();
    for (int row = 0; row < panes[0]->view->firstRow; ++row) {
        if (!move->ScrollRow(kCmdScrollDown)) {
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Captions

std::wstring CEditWnd::DocumentCaption(const CEditDoc& document) const
{
    std::wstring caption;
    if (document.title[0]) {
        caption = document.title;
    } else {
        caption = L"新規" + std::to_wstring(document.serial);
    }
    if (document.undoList.IsModified()) {
        caption += L"*";
    }
    return caption;
}

void CEditWnd::SetTitle()
{
    const CEditDoc* active = frame->ActiveDocument();
    if (!active) {
        return;
    }
    std::wstring text = std::wstring(AppTitle()) + L" - ";
    if (active->path[0]) {
        text += active->path;
    } else {
        text += L"新規" + std::to_wstring(active->serial);
    }
    if (active->undoList.IsModified()) {
        text += L"*";
    }
    if (text.size() > kTitleChars - 1) {
        text.resize(kTitleChars - 1);
    }
    // Wine draws the caption again at every SetWindowText, changed or not; typing changes
    // the title only at the first change of the document.
    wchar_t held[kTitleChars] = {};
    ::GetWindowTextW(frame->hWnd, held, static_cast<int>(std::size(held)));
    if (text != held) {
        ::SetWindowTextW(frame->hWnd, text.c_str());
    }
}

void CEditWnd::SetTabCaption(int tab)
{
    const CEditDoc* document = frame->Document(tab);
    if (!document || !frame->tabStrip.hWnd) {
        return;
    }
    std::wstring caption = DocumentCaption(*document);
    caption += static_cast<size_t>(tab) == frame->activeTab ? CTabCtrlEx::kMarkIdle : CTabCtrlEx::kNoMark;
    // The tab strip paints itself again at every item set, changed or not.
    std::wstring held(caption.size() + 2, L'\0');
    TCITEMW current = {};
    current.mask = TCIF_TEXT;
    current.pszText = held.data();
    current.cchTextMax = static_cast<int>(held.size());
    const LRESULT got = ::SendMessageW(frame->tabStrip.hWnd, TCM_GETITEMW, static_cast<WPARAM>(tab),
                                       reinterpret_cast<LPARAM>(&current));
    if (got && caption == current.pszText) {
        return;
    }
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    ::SendMessageW(frame->tabStrip.hWnd, TCM_SETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
}

// ---------------------------------------------------------------------------------------
// The update step

int CEditWnd::UpdateBits(uint32_t low, uint32_t high)
{
    UpdateFlags flags = MakeUpdateFlags(low, high);
    return Update(flags);
}

int CEditWnd::Update(UpdateFlags& flags)
{
    FollowDocument();
    // A step that needs a part the renderer lacks ends the update; the next command updates
    // again.
    try {
        RunUpdateSteps(flags, *this);
    } catch (const wchar_t*) {
    }
    return 1;
}

bool CEditWnd::ImeComposing()
{
    return frame->imeComposing != 0;
}

bool CEditWnd::BoxMode()
{
    return doc->selection.boxMode != 0;
}

bool CEditWnd::FixedClientArea()
{
    return GetApp().fmt.clientSizeGiven != 0;
}

void CEditWnd::RunUpdateStep(UpdateStep step, UpdateFlags& flags)
{
    switch (step) {
    case UpdateStep::Document:
        StepDocument(flags);
        break;
    case UpdateStep::FitWidth:
        StepFitWidth();
        break;
    case UpdateStep::ImeEnd:
        StepImeEnd();
        break;
    case UpdateStep::ImeCommit:
    case UpdateStep::ImeCancel:
        frame->EndComposition(step == UpdateStep::ImeCommit);
        break;
    case UpdateStep::Reformat:
        StepReformat();
        break;
    case UpdateStep::TopLine:
        StepTopLine();
        break;
    case UpdateStep::CheckTopLine:
        StepCheckTopLine(flags);
        break;
    case UpdateStep::Selection:
        StepSelection(flags);
        break;
    case UpdateStep::Menus:
        frame->RebuildMenus();
        break;
    case UpdateStep::Styles:
        frame->ApplyWindowStyles();
        break;
    case UpdateStep::Layout:
        StepLayout();
        break;
    case UpdateStep::PaneTotals:
        StoreStepTotals();
        break;
    case UpdateStep::LineNumberWidth:
        doc->UpdateLineNumberWidth();
        break;
    case UpdateStep::Caption:
        SetTitle();
        if (frame->TabMode()) {
            SetTabCaption(static_cast<int>(frame->activeTab));
        }
        break;
    case UpdateStep::AllCaptions:
        SetTitle();
        if (frame->TabMode()) {
            const int count = static_cast<int>(::SendMessageW(frame->tabStrip.hWnd, TCM_GETITEMCOUNT, 0, 0));
            for (int tab = 0; tab < count; ++tab) {
                SetTabCaption(tab);
            }
        }
        break;
    case UpdateStep::MenuState:
        StepMenuState(UpdateHigh(flags));
        break;
    case UpdateStep::EditStates:
        StepEditStates();
        break;
    case UpdateStep::Focus:
        StepFocus(true);
        break;
    case UpdateStep::StatusBar:
        frame->UpdateStatusBar();
        break;
    case UpdateStep::Caret:
        StepFocus(false);
        StepCaretPositions();
        break;
    case UpdateStep::Redraw:
        StepRedraw(false);
        break;
    case UpdateStep::RedrawActive:
        StepRedraw(true);
        break;
    case UpdateStep::RedrawLines:
        StepRedrawLines(flags);
        break;
    }
}

void CEditWnd::StepDocument(UpdateFlags& flags)
{
    ResetToDocumentStart();
    for (CEditView* pane : panes) {
        if (!pane) {
            continue;
        }
        if (auto* web = dynamic_cast<CView_Draw_Web*>(pane->draw); web && web->Browser()) {
            std::wstring text;
            doc->TextToCodeAll(text);
            web->Browser()->WriteDocument(text);
        }
    }
    if (splitX != -1 || splitY != -1) {
        splitX = -1;
        splitY = -1;
        flags |= UPD_LAYOUT;
    }
    // The outline of the old text is emptied from view; a new analysis fills it again.
    const CPanel* sidePanel = frame ? frame->panel.get() : nullptr;
    if (sidePanel && sidePanel->outline && sidePanel->outline->hWnd && sidePanel->editWnd == this) {
        ::SendMessageW(sidePanel->outline->hWnd, WM_COMMAND, ID_OUTLINE_CLEAR, 0);
    } else if (outline && outline->listBox.hWnd) {
        ::SendMessageW(outline->listBox.hWnd, LB_RESETCONTENT, 0, 0);
    }
}

void CEditWnd::FollowDocument()
{
    if (!doc || doc->textGeneration == seenGeneration_) {
        return;
    }
    seenGeneration_ = doc->textGeneration;
    // Whoever replaced the text may have placed the caret and the panes on the new lines
    // already; only pointers into the old text go back to the start.
    bool currentKept = false;
    bool topKept[kPaneCount] = {};
    for (const CDocLine* line = doc->lines.head; line; line = line->next) {
        currentKept = currentKept || line == currentLine;
        for (int position = 0; position < kPaneCount; ++position) {
            topKept[position] = topKept[position] || (panes[position] && panes[position]->view->firstLine == line);
        }
    }
    if (!currentKept) {
        ResetToDocumentStart();
        return;
    }
    for (int position = 0; position < kPaneCount; ++position) {
        if (panes[position] && !topKept[position]) {
            TopToDocumentStart(*panes[position]->view);
        }
    }
}

void CEditWnd::ResetToDocumentStart()
{
    seenGeneration_ = doc->textGeneration;
    currentLine = doc->lines.head;
    if (caret) {
        caret->MoveToStart();
    }
    for (CEditView* pane : panes) {
        if (pane) {
            pane->view->currentLine = &currentLine;
            TopToDocumentStart(*pane->view);
        }
    }
}

void CEditWnd::TopToDocumentStart(CView& context) const
{
    context.firstLine = doc->lines.head;
    context.firstRowInLine = 0;
    context.firstRow = 0;
    context.firstLineNumber = 0;
}

void CEditWnd::StepFitWidth()
{
    const CFmtSettings& settings = GetApp().fmt;
    RECT client = {};
    RECT frameRect = {};
    CEditWnd* active = frame->ActiveEditWnd();
    ::GetClientRect(active ? active->hWnd : hWnd, &client);
    ::GetWindowRect(frame->hWnd, &frameRect);
    const int width = settings.clientWidth + (frameRect.right - frameRect.left) - client.right;
    const int height = settings.clientHeight + (frameRect.bottom - frameRect.top) - client.bottom;
    if (::IsWindowVisible(frame->hWnd)) {
        ::ShowWindow(frame->hWnd, SW_SHOWNORMAL);
    }
    ::MoveWindow(frame->hWnd, frameRect.left, frameRect.top, width, height, TRUE);
}

void CEditWnd::StepImeEnd()
{
    if (activePane && caret && (caret->screenColumn < 0 || caret->screenRow < 0)) {
        UpdateFlags ignored = 0;
        activePane->GetMove()->EnsureCaretVisible(0, &ignored);
    }
    ::SendMessageW(hWnd, WM_IME_COMPOSITION, 0, 0x11E00);
}

void CEditWnd::StepReformat()
{
    doc->CreateTextFormat();
    if (doc->LayoutIsCurrent()) {
        return;  // nothing the layout depends on has changed: every line keeps its rows
    }
    // A long document shows its progress, by the clock, once the work has run a while.
    if (doc->rowsTotal > GetApp().reformatThreshold) {
        CProgressWindow progress(frame->hWnd, hInstance, doc->title, AppTitle());
        doc->LayoutAll(&progress);
    } else {
        doc->LayoutAll(nullptr);
    }
}

void CEditWnd::StepLayout()
{
    ::LockWindowUpdate(frame->hWnd);
    RECT client = {};
    ::GetClientRect(frame->hWnd, &client);
    ::SendMessageW(frame->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    ::LockWindowUpdate(nullptr);
}

void CEditWnd::StoreStepTotals()
{
    CPaneStepTotals& totals = CPaneStepTotals::Get();
    totals.rows = doc->rowsTotal;
    totals.lines = doc->linesTotal;
    if (caret) {
        totals.caretLine = caret->line;
    }
}

void CEditWnd::StepTopLine()
{
    int topStarts[kPaneCount] = {};
    for (int position = 0; position < kPaneCount; ++position) {
        if (CEditView* pane = panes[position]) {
            pane->GetMove();
            const CView& context = *pane->view;
            topStarts[position] = context.firstLine ? context.firstLine->GetRowStart(context.firstRowInLine) : 0;
        }
    }
    for (int position = 0; position < kPaneCount; ++position) {
        if (panes[position]) {
            panes[position]->RewrapAll(position, topStarts[position]);
        }
    }
    for (CEditView* pane : panes) {
        if (pane) {
            SetScrollRanges(*pane);
            ::SendMessageW(pane->hWnd, WM_HSCROLL, static_cast<WPARAM>(-1), 0);
        }
    }
}

void CEditWnd::StepCheckTopLine(UpdateFlags flags)
{
    for (CEditView* pane : panes) {
        if (!pane) {
            continue;
        }
        pane->SyncPanes(flags);
        CView& context = *pane->view;
        if (!context.firstLine) {
            continue;
        }
        const int lastRow = context.firstLine->rowCount - 1;
        if (lastRow < 0) {
            CSystemCalls::Get().MessageBoxW(hWnd, L"ＰＧエラー：コード001 画面開始行が変わりましたが\n異常値です",
                                            AppTitle(), MB_OK);
        } else if (context.firstRowInLine > lastRow) {
            context.firstRowInLine = lastRow;
            CSystemCalls::Get().MessageBoxW(hWnd, L"ＰＧエラー：コード002 画面開始行が変わりました", AppTitle(), MB_OK);
        }
    }
}

void CEditWnd::StepSelection(UpdateFlags& flags)
{
    if (!activePane) {
        return;
    }
    CView_Move* move = activePane->GetMove();
    if (doc->format.freeCursorSetting) {
        move->FixCaretAtRowEnd();
        move->UpdateCaretX();
        activePane->ExtendSelectionToCaret();
    } else {
        move->FixCaretAtLineEnd();
        move->UpdateCaretX();
        doc->format.freeCursor = 0;
    }
    flags |= UPD_REDRAW | UPD_CARET;
}

void CEditWnd::StepFocus(bool recreate)
{
    if (!activePane || !caret) {
        return;
    }
    if (doc->format.renderer == kRendererWeb) {
        ::HideCaret(activePane->hWnd);
        return;
    }
    if (::GetFocus() == frame->hWnd) {
        caret->Recreate(recreate ? 1 : 0);
        caret->SetPos();
    } else if (recreate) {
        ::SetFocus(frame->hWnd);
    }
}

void CEditWnd::StepCaretPositions()
{
    for (CEditView* pane : panes) {
        if (!pane) {
            continue;
        }
        const CView& context = *pane->view;
        pane->vScroll.SetPos(context.firstRow);
        pane->hScroll.SetPos(context.scrollColumn);
    }
}

void CEditWnd::SetScrollRanges(CEditView& pane)
{
    const CView& context = *pane.view;
    const bool exact = doc->format.exactScroll != 0;
    pane.vScroll.SetRange(doc->rowsTotal + (exact ? 0 : context.fullRows - 1), -1, true);
    pane.hScroll.SetRange(doc->format.wrapColumns + (exact ? 0 : context.fullColumns - 1), -1, true);
}

void CEditWnd::StepMenuState(uint32_t groups)
{
    const HMENU menus[] = {frame->menuBar, frame->contextMenu};
    const CFmtSettings& settings = GetApp().fmt;
    const CApp& app = GetApp();
    for (HMENU menu : menus) {
        if (groups & UPDG_FREECURSOR) {
            SetMenuCheck(menu, kCmdFreeCursor, doc->format.freeCursor != 0);
        }
        if (groups & UPDG_RENDERER) {
            for (int renderer = 0; renderer <= kRendererWeb; ++renderer) {
                SetMenuCheck(menu, kCmdRendererD2D + renderer, doc->format.renderer == renderer);
            }
        }
        if (groups & UPDG_WRAP) {
            for (int mode = 0; mode <= 2; ++mode) {
                SetMenuCheck(menu, kCmdWrapWindowWidth + mode, doc->format.wrapMode == mode);
            }
        }
        if (groups & UPDG_ENCODING) {
            for (UINT command = kCmdFirstReloadEncoding; command <= kCmdLastReloadEncoding; ++command) {
                SetMenuCheck(menu, command, command == kCmdFirstReloadEncoding + static_cast<UINT>(doc->encodingIndex));
            }
        }
        if (groups & UPDG_SPLIT) {
            SetMenuCheck(menu, kCmdSplitTopBottom, panes[1] != nullptr);
            SetMenuCheck(menu, kCmdSplitLeftRight, panes[2] != nullptr);
        }
        if (groups & UPDG_ARRANGE) {
            for (UINT command : {kCmdArrangeVertical, kCmdArrangeHorizontal, kCmdTile}) {
                SetMenuEnabled(menu, command, settings.fixedWindowSize == 0);
            }
        }
        if (groups & UPDG_HIGHLIGHT) {
            SetMenuCheck(menu, kCmdClearHighlight, searchHighlight != 0 && doc->format.searchHighlight != 0);
        }
        if (groups & UPDG_PANELS) {
            SetMenuCheck(menu, kCmdOutlinePage, record->outline != 0);
            SetMenuCheck(menu, kCmdBookmarkPage, record->bookmark != 0);
        }
        if (groups & UPDG_TOOLBAR) {
            SetMenuCheck(menu, kCmdToolbar, record->toolbar != 0);
        }
        if (groups & UPDG_STATUSBAR) {
            SetMenuCheck(menu, kCmdStatusBar, record->statusBar != 0);
        }
        if (groups & UPDG_MACRO) {
            const bool recording = app.macro && app.macro->IsRecording();
            SetMenuCheck(menu, kCmdMacroRecord, recording);
            for (UINT command : {kCmdMacroPlay, kCmdMacroSave, kCmdMacroLoad}) {
                SetMenuEnabled(menu, command, !recording);
            }
        }
        if (groups & UPDG_TOPMOST) {
            SetMenuCheck(menu, kCmdTopmost, record->topmost != 0);
        }
        if (groups & UPDG_TABMODE) {
            SetMenuCheck(menu, kCmdTabMode, settings.tabMode != 0);
        }
        SetMenuEnabled(menu, kCmdStartCompletion, settings.completionOn != 0);
        SetMenuEnabled(menu, kCmdBuildAutoDictionary, settings.completionOn != 0);
        SetMenuEnabled(menu, kCmdStartHint, settings.hintsOn != 0);
        if (groups & UPDG_READONLY) {
            SetMenuCheck(menu, kCmdReadOnly, app.readOnlyMode != 0);
        }
    }
    if (groups & UPDG_MACRO) {
        frame->toolBar.ShowRecording(app.macro && app.macro->IsRecording());
    }
    if (groups & UPDG_READONLY) {
        for (const CommandIdRange& range : kGreyedWhenReadOnly) {
            for (uint32_t command = range.first; command <= range.last; ++command) {
                SetCommandEnabled(command, app.readOnlyMode == 0);
            }
        }
        // Out of read-only mode undo, redo, delete, cut and copy follow the document in front
        // again: a frame whose other window changed the mode has no edit to set them.
        CEditWnd* active = frame->ActiveEditWnd();
        if (app.readOnlyMode == 0 && active && active->doc) {
            active->StepEditStates();
        }
    }
}

void CEditWnd::StepEditStates()
{
    const bool readOnly = GetApp().readOnlyMode != 0;
    const CDocLine* first = doc->lines.head;
    const bool empty = doc->rowsTotal == 1 && first && first->VisibleLength() == 0;
    const bool canUndo = doc->undoList.current > 0;
    const bool canRedo = doc->undoList.current < static_cast<int32_t>(doc->undoList.records.size());
    if (!readOnly) {
        SetCommandEnabled(kCmdUndo, canUndo);
        SetCommandEnabled(kCmdRedo, canRedo);
        SetCommandEnabled(kCmdDelete, !empty);
        SetCommandEnabled(kCmdCut, !empty);
    }
    SetCommandEnabled(kCmdCopy, !empty);
}

void CEditWnd::SetCommandEnabled(uint32_t command, bool enabled)
{
    for (HMENU menu : {frame->menuBar, frame->contextMenu}) {
        SetMenuEnabled(menu, command, enabled);
    }
    frame->toolBar.EnableCommand(command, enabled);
}

void CEditWnd::StepRedraw(bool activeOnly)
{
    for (CEditView* pane : panes) {
        if (pane && pane->hWnd && (!activeOnly || pane == activePane)) {
            SetScrollRanges(*pane);
            ::InvalidateRect(pane->hWnd, nullptr, FALSE);
        }
    }
    if (!activeOnly) {
        for (CEditView* pane : panes) {
            if (pane && pane->view) {
                pane->view->changedFirstLine = -1;
                pane->view->changedLastLine = -1;
            }
        }
        ::InvalidateRect(hWnd, nullptr, FALSE);
    }
}

void CEditWnd::StepRedrawLines(UpdateFlags flags)
{
    int32_t first = -1;
    int32_t last = -1;
    for (CEditView* pane : panes) {
        if (pane && pane->view && pane->view->changedFirstLine >= 0) {
            CView& context = *pane->view;
            first = first < 0 ? context.changedFirstLine : std::min(first, context.changedFirstLine);
            last = std::max(last, context.changedLastLine);
            context.changedFirstLine = -1;
            context.changedLastLine = -1;
        }
    }
    const bool activeRepainted = (UpdateLow(flags) & UPD_REDRAWACTIVE) != 0;
    for (CEditView* pane : panes) {
        if (pane && pane->hWnd) {
            SetScrollRanges(*pane);
            if (!(activeRepainted && pane == activePane)) {
                pane->InvalidateLines(first, last);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The link for the document core and the edit operations

CDocLine*& CEditWnd::Link::CurrentLine()
{
    return window_.currentLine;
}

void CEditWnd::Link::MovePaneLines(CDocLine* from, CDocLine* to)
{
    if (window_.currentLine == from) {
        window_.currentLine = to;
    }
    for (CEditView* pane : window_.panes) {
        if (pane && pane->view->firstLine == from) {
            pane->view->firstLine = to;
        }
    }
}

void CEditWnd::Link::ShowCaretAt(int32_t column, int32_t line, int32_t)
{
    CEditView* pane = window_.activePane;
    if (!pane || !pane->move) {
        return;
    }
    pane->move->SetCaretLine(column, line);
    pane->move->UpdateCaretX();
    UpdateFlags ignored = 0;
    pane->move->EnsureCaretVisible(0, &ignored);
    CPaneStepTotals::Get().caretLine = line;
}

void CEditWnd::Link::SetCaretPos(int32_t column, int32_t line)
{
    if (CEditView* pane = window_.activePane; pane && pane->move) {
        pane->move->SetCaretPos(&window_.currentLine, column, line);
    }
}

void CEditWnd::Link::EnsureCaretVisible(int32_t commandId)
{
    UpdateFlags ignored = 0;
    EnsureCaretVisible(commandId, ignored);
}

void CEditWnd::Link::Update(UpdateFlags flags)
{
    window_.Update(flags);
}

bool CEditWnd::Link::ReadOnly() const
{
    return GetApp().readOnlyMode != 0;
}

CEditDoc& CEditWnd::Link::Document()
{
    return *window_.doc;
}

// ---------------------------------------------------------------------------------------
// The host of the panes

CViewProgram& CEditWnd::Program()
{
    return GetApp();
}

CEditView* CEditWnd::Pane(int position) const
{
    return position >= 0 && position < kPaneCount ? panes[position] : nullptr;
}

HWND CEditWnd::FrameWindow() const
{
    return frame ? frame->hWnd : nullptr;
}

bool CEditWnd::FrameComposing() const
{
    return frame && frame->imeComposing != 0;
}

CComplement* CEditWnd::Completion()
{
    return frame ? &frame->complement : nullptr;
}

CQuickHint* CEditWnd::QuickHint()
{
    return frame ? &frame->quickHint : nullptr;
}

void CEditWnd::HidePopups()
{
    if (frame) {
        frame->HidePopups();
    }
}

HMENU CEditWnd::ContextMenu() const
{
    return frame ? frame->contextMenu : nullptr;
}

CViewHost* CEditWnd::CreateTab(bool newWindow)
{
    if (!newWindow && frame && frame->TabMode()) {
        if (!frame->NewTab()) {
            return nullptr;
        }
        const int last = frame->TabCount() - 1;
        frame->tabStrip.SetCurSelNotify(last);
        return frame->EditWnd(last);
    }
    return GetApp().NewFrameWithTab();
}

HWND CEditWnd::SearchDialogWindow() const
{
    return frame && frame->searchDialog ? frame->searchDialog->hDlg : nullptr;
}

CSearchEngine* CEditWnd::PaintSearch(CSearchPane* pane)
{
    CDlgSearch* search = frame ? frame->searchDialog.get() : nullptr;
    if (!search || !pane || searchHighlight == 0 || search->searchText[0] == L'\0') {
        return nullptr;
    }
    search->SetupEngine(pane);
    return &search->paintEngine;
}

void CEditWnd::RunSearchCommand(CEditView& pane, const CCommandCall& call, bool fromMacro, const wchar_t* const* texts,
                                const int32_t* numbers, UpdateFlags& flags)
{
    if (fromMacro) {
        RunPaneSearchCommandFromMacro(pane, call, texts, numbers, flags);
    } else {
        RunPaneSearchCommand(pane, call, flags);
    }
}

int CEditWnd::TagJump(CEditView& pane)
{
    CTagJump jump(this);
    if (jump.Parse(pane.view->caret->line) != 1) {
        return 0;
    }
    return jump.Open();
}

bool CEditWnd::OpenPrintPreview(CEditDoc& document)
{
    if (!frame) {
        return false;
    }
    frame->preview.Open(&document, frame->hInstance, frame->hWnd);
    return true;
}

CEditWndLink& CEditWnd::Link::WindowLink()
{
    return *this;
}

void CEditWnd::Link::SetCaretLine(int32_t column, int32_t line)
{
    if (CEditView* pane = window_.activePane; pane) {
        pane->GetMove()->SetCaretLine(column, line);
    }
}

void CEditWnd::Link::SetCaretToCommand(const CCommand& command)
{
    if (CEditView* pane = window_.activePane; pane) {
        pane->GetMove()->SetCaretToCommand(command);
    }
}

void CEditWnd::Link::EnsureCaretVisible(int32_t commandId, UpdateFlags& flags)
{
    if (CEditView* pane = window_.activePane; pane && pane->move) {
        pane->move->EnsureCaretVisible(commandId, &flags);
    }
}

void CEditWnd::Link::ClearCaretDeficits()
{
    if (window_.caret) {
        window_.caret->columnDeficit = 0;
        window_.caret->pixelDeficit = 0.0f;
    }
}

// ---------------------------------------------------------------------------------------
// The edit window as the search tools, the side panel and the outline see it

CSearchHost& CEditWnd::SearchHost()
{
    return GetApp();
}

CSearchFrame* CEditWnd::SearchFrame() const
{
    return frame;
}

CSearchWindow* CEditWnd::NewReportTab()
{
    return activePane ? activePane->GetFile()->NewInTab() : nullptr;
}

CSearchWindow* CEditWnd::NewFileTab()
{
    return activePane ? activePane->GetFile()->CreateTab(false) : nullptr;
}
