#include "view/CEditView.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "core/CEditDoc.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "macro/CMacro.h"
#include "shell/CFrameWnd.h"
#include "view/CBraceMatch.h"
#include "view/CCaret.h"
#include "view/DialogExecutor.h"
#include "view/EditExecutor.h"
#include "view/FileExecutor.h"
#include "view/InputRouter.h"
#include "view/CView.h"
#include "view/CView_File.h"
#include "view/CView_Text.h"
#include "view/PaneMetrics.h"

namespace {

constexpr int kRendererD2D = 0;
constexpr int kRendererWeb = 2;
constexpr MemoryErrorCode kBraceMatchMemoryError = 3401;
constexpr int kScrollInfoWidth = 10;

template <class Part>
Part* Required(Part* part, const wchar_t* name)
{
    if (!part) {
        throw name;
    }
    return part;
}

bool Exists(const CWnd& child)
{
    return child.hWnd && ::IsWindow(child.hWnd);
}

int WindowWidth(const CWnd& child)
{
    RECT rect = {};
    return Exists(child) && ::GetWindowRect(child.hWnd, &rect) ? rect.right - rect.left : 0;
}

int WindowHeight(const CWnd& child)
{
    RECT rect = {};
    return Exists(child) && ::GetWindowRect(child.hWnd, &rect) ? rect.bottom - rect.top : 0;
}

void DestroyChild(CWnd& child)
{
    if (Exists(child)) {
        ::DestroyWindow(child.hWnd);
    }
    child.hWnd = nullptr;
}

}  // namespace

CEditView::CEditView(CEditWnd* ownerWindow) : owner(ownerWindow)
{
    view.reset(new (std::nothrow) CView(owner));
    if (!view) {
        FatalMemoryError(owner->hWnd, 4203);
    }
    view->frameRecord = owner->record;
    view->doc = owner->doc;
    view->currentLine = &owner->currentLine;
    view->firstLine = owner->doc ? owner->doc->lines.head : nullptr;
    scrollInfo.view = view.get();
    scrollInfo.owner = this;

    hInstance = owner->hInstance;
    hParent = owner->hWnd;
    hWnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDITVIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_BORDER,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hParent, nullptr, hInstance,
                             this);
    if (!hWnd) {
        CSystemCalls::Get().MessageBoxW(hParent, L"エディットビューを作成出来ませんでした", GetApp().title,
                                        MB_OK);
    }
    if (hWnd && view->doc && !IsWebRenderer()) {
        CreateChildWindows();
    }
    CreateBraceMatchers();
    // The file part serves every renderer.
    file = new CView_File(this);
}

CEditView::~CEditView()
{
    braces.reset();
    parens.reset();
    dragging = 0;
    DestroyChildWindows();
    delete file;
    file = nullptr;
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

CView_Draw* CEditView::GetDraw()
{
    return Required(draw, L"Draw");
}

CView_Move* CEditView::GetMove()
{
    return Required(move, L"Move");
}

CView_Text* CEditView::GetText()
{
    return Required(text, L"Text");
}

CView_Clip* CEditView::GetClip()
{
    return Required(clip, L"Clip");
}

CView_File* CEditView::GetFile()
{
    return Required(file, L"File");
}

bool CEditView::IsWebRenderer() const
{
    return view->doc && view->doc->format.renderer == kRendererWeb;
}

int CEditView::CreateBraceMatchers()
{
    braces.reset();
    parens.reset();
    if (!view->doc || !view->doc->format.bracketHighlight) {
        return 0;
    }
    braces.reset(new (std::nothrow) CBraceMatch(L'{', L'}', view.get()));
    parens.reset(new (std::nothrow) CBraceMatch(L'(', L')', view.get()));
    if (!braces || !parens) {
        FatalMemoryError(hWnd, kBraceMatchMemoryError);
    }
    return 1;
}

void CEditView::UpdateBracketMatch()
{
    if (!view->doc || !view->doc->format.bracketHighlight || !braces || !parens) {
        return;
    }
    // Until the edit window has placed its caret there is no character to look at.
    if (!view->caret || !view->currentLine || !*view->currentLine) {
        return;
    }
    CBraceMatch* records[] = {braces.get(), parens.get()};
    CBraceMatch::Refresh(*view, records, 2);
}

int CEditView::RecreateChildWindows()
{
    DestroyChildWindows();
    if (hWnd && view->doc && !IsWebRenderer()) {
        CreateChildWindows();
    }
    return 1;
}

void CEditView::CreateChildWindows()
{
    const CDocFormat& format = view->doc->format;
    if (format.horzScrollBar) {
        CreateScrollBar(hScroll, SBS_HORZ | SBS_BOTTOMALIGN, kHScrollId);
    }
    if (format.vertScrollBar) {
        CreateScrollBar(vScroll, SBS_VERT | SBS_RIGHTALIGN, kVScrollId);
    }
    if (format.horzScrollBar && format.vertScrollBar) {
        CreateCornerBox();
    }
    if (format.scrollInfo) {
        CreateScrollInfoBar();
    }
}

void CEditView::DestroyChildWindows()
{
    DestroyChild(hScroll);
    DestroyChild(vScroll);
    DestroyChild(corner);
    DestroyChild(scrollInfo);
}

void CEditView::CreateScrollBar(CScrollBar& bar, DWORD style, int id)
{
    bar.hInstance = hInstance;
    bar.hParent = hWnd;
    bar.hWnd = ::CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | style, -50, -50, 50, 50, hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), hInstance, nullptr);
    if (!bar.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"スクロールバーを作成出来ませんでした", L"", MB_OK);
        return;
    }
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    ::SetScrollInfo(bar.hWnd, SB_CTL, &info, TRUE);
}

void CEditView::CreateCornerBox()
{
    corner.hInstance = hInstance;
    corner.hParent = hWnd;
    corner.hWnd = ::CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCornerId)), hInstance, nullptr);
    if (!corner.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"スタティックコントロールを作成出来ませんでした", L"", MB_OK);
    }
}

void CEditView::CreateScrollInfoBar()
{
    scrollInfo.hInstance = hInstance;
    scrollInfo.hParent = hWnd;
    const HWND bar = ::CreateWindowExW(0, L"SCROLL_INFO_VIEW", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hWnd,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScrollInfoId)), hInstance,
                                       &scrollInfo);
    scrollInfo.owner = this;
    if (!bar) {
        scrollInfo.hWnd = nullptr;
        CSystemCalls::Get().MessageBoxW(hWnd, L"スクロール情報ビューを作成出来ませんでした", GetApp().title, MB_OK);
    }
}

void CEditView::SetScrollRange(CScrollBar& bar, int page, int maximum)
{
    if (!Exists(bar)) {
        return;
    }
    // Page and range go in one call: the system clamps a page to the range it holds, so a
    // page set before its larger range would stay short.
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nPage = static_cast<UINT>(page);
    info.nMin = 0;
    info.nMax = maximum;
    ::SetScrollInfo(bar.hWnd, SB_CTL, &info, TRUE);
}

void CEditView::OnSize(LPARAM lParam)
{
    if (lParam == 0 || !view->doc) {
        return;
    }
    const CDocFormat& format = view->doc->format;
    int borderX = 0;
    int borderY = 0;
    if (format.borderLine) {
        borderX += ::GetSystemMetrics(SM_CXBORDER);
        borderY += ::GetSystemMetrics(SM_CYBORDER);
    }
    if (format.extendedEdge) {
        borderX += ::GetSystemMetrics(SM_CXEDGE);
        borderY += ::GetSystemMetrics(SM_CYEDGE);
    }
    const int usableWidth = LOWORD(lParam) - 2 * borderX;
    const int usableHeight = HIWORD(lParam) - 2 * borderY;
    const int barWidth = WindowWidth(vScroll);
    const int barHeight = WindowHeight(hScroll);
    int textWidth = usableWidth - barWidth;
    const int textHeight = usableHeight - barHeight;
    // A pane smaller than its bars gives its children no negative size.
    if (Exists(vScroll)) {
        ::MoveWindow(vScroll.hWnd, textWidth, 0, barWidth, std::max(0, textHeight), TRUE);
    }
    if (Exists(hScroll)) {
        ::MoveWindow(hScroll.hWnd, 0, textHeight, std::max(0, textWidth), barHeight, TRUE);
    }
    if (Exists(corner) && Exists(vScroll) && Exists(hScroll)) {
        ::MoveWindow(corner.hWnd, textWidth, textHeight, barWidth, barHeight, TRUE);
    }
    if (Exists(scrollInfo)) {
        textWidth -= kScrollInfoWidth;
        ::MoveWindow(scrollInfo.hWnd, textWidth, 0, kScrollInfoWidth, std::max(0, textHeight), TRUE);
    }
    const int rowAreaHeight = textHeight - format.rulerHeight - format.rulerGap;
    const float charWidth = format.renderer == kRendererD2D ? format.charWidth : static_cast<float>(format.cellWidth);
    const PaneCounts counts = ComputePaneCounts(textWidth, rowAreaHeight, charWidth, format);
    view->drawColumns = counts.drawColumns;
    view->drawRows = counts.drawRows;
    view->fullColumns = counts.fullColumns;
    view->fullRows = counts.fullRows;
    const bool exact = format.exactScroll != 0;
    SetScrollRange(vScroll, counts.drawRows, view->doc->rowsTotal + (exact ? 0 : counts.fullRows - 1));
    SetScrollRange(hScroll, counts.drawColumns, format.wrapColumns + (exact ? 0 : counts.fullColumns - 1));
}

LRESULT CEditView::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // No exception leaves the pane: a missing part ends the message quietly, anything else
    // is reported and the message dropped.
    try {
        switch (message) {
        case WM_DESTROY:
            DestroyChildWindows();
            return 0;
        case WM_SIZE:
            if (!IsWebRenderer()) {
                OnSize(lParam);
            }
            return 0;
        case WM_PAINT:
            OnPaint(window);
            if (Exists(scrollInfo)) {
                ::InvalidateRect(scrollInfo.hWnd, nullptr, FALSE);
            }
            return 0;
        case WM_ERASEBKGND:
            // The paint covers the whole pane, so erasing first would only flicker.
            return 1;
        default:
            return CWnd::WndProc(window, message, wParam, lParam);
        }
    } catch (const wchar_t*) {
        return 0;
    } catch (const std::exception& error) {
        std::wstring text = L"ＰＧエラー：ウィンドウメッセージの処理中に例外が発生しました\n";
        wchar_t reason[512] = {};
        ::MultiByteToWideChar(CP_ACP, 0, error.what(), -1, reason, static_cast<int>(std::size(reason)) - 1);
        text += reason;
        CSystemCalls::Get().MessageBoxW(window, text.c_str(), GetApp().title, MB_OK | MB_ICONERROR);
        return 0;
    }
}

void CEditView::OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    if (dc) {
        ::FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ::EndPaint(window, &paint);
}

// ---------------------------------------------------------------------------------------
// Router and executors

LRESULT CEditView::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RouteInput(*this, window, message, wParam, lParam);
}

UpdateFlags CEditView::ExecEditCommand(uint32_t command, WPARAM wParam, LPARAM lParam, int interactive)
{
    return Execute(ExecutorKind::Edit, command, wParam, lParam, interactive, CallState{});
}

UpdateFlags CEditView::ExecDialogCommand(uint32_t command, WPARAM wParam, LPARAM lParam)
{
    return Execute(ExecutorKind::Dialog, command, wParam, lParam, 1, CallState{});
}

UpdateFlags CEditView::ExecDialogCommandFromMacro(uint32_t command, const wchar_t* const* texts,
                                                  const int32_t* numbers)
{
    CallState arguments;
    arguments.texts = texts;
    arguments.numbers = numbers;
    return Execute(ExecutorKind::DialogFromMacro, command, 0, 0, 0, arguments);
}

UpdateFlags CEditView::ExecFileCommand(uint32_t command, WPARAM wParam, LPARAM lParam)
{
    return Execute(ExecutorKind::File, command, wParam, lParam, 1, CallState{});
}

UpdateFlags CEditView::ExecFileCommandFromMacro(uint32_t command, const wchar_t* path, const int32_t* numbers)
{
    if (FileMacroRefused(*this, command, path, numbers)) {
        return 0;
    }
    CallState arguments;
    arguments.path = path ? path : L"";
    arguments.numbers = numbers;
    return Execute(ExecutorKind::File, FileMacroCommand(command, numbers), 0, 0, 0, arguments);
}

UpdateFlags CEditView::Execute(ExecutorKind kind, uint32_t command, WPARAM wParam, LPARAM lParam, int interactive,
                               CallState arguments)
{
    // A command may run another through a plug-in or a macro: each call keeps its own state.
    const CallState outer = call_;
    call_ = arguments;
    call_.kind = kind;
    call_.interactive = interactive != 0;
    call_.wasSelecting = view->doc && view->doc->selection.selecting != 0;
    call_.insertMode = GetApp().insertMode != 0;
    try {
        const UpdateFlags flags = RunExecutor(*this, kind, command, wParam, lParam, interactive);
        call_ = outer;
        return flags;
    } catch (...) {
        call_ = outer;
        throw;
    }
}

void CEditView::RunCommand(uint32_t command, WPARAM wParam, LPARAM lParam, int selectionDeleted, UpdateFlags& flags)
{
    CCommandCall call;
    call.command = command;
    call.wParam = wParam;
    call.lParam = lParam;
    call.caretIndex = CaretIndex();
    call.selectionDeleted = selectionDeleted;
    call.wasSelecting = call_.wasSelecting;
    call.insertMode = call_.insertMode;
    call.interactive = call_.interactive;
    switch (call_.kind) {
    case ExecutorKind::Edit:
        RunEditCommand(*this, call, flags);
        break;
    case ExecutorKind::Dialog:
        RunDialogCommand(*this, call, flags);
        break;
    case ExecutorKind::DialogFromMacro:
        RunDialogCommandFromMacro(*this, call, call_.texts, call_.numbers, flags);
        break;
    case ExecutorKind::File:
        if (call_.path) {
            RunFileCommandFromMacro(*this, call, call_.path, call_.numbers, flags);
        } else {
            RunFileCommand(*this, call, flags);
        }
        break;
    }
}

void CEditView::Update(UpdateFlags& flags)
{
    owner->Update(flags);
}

bool CEditView::FrameComposing()
{
    return owner->frame && owner->frame->imeComposing != 0;
}

HWND CEditView::RouterWindow()
{
    return hWnd;
}

bool CEditView::ReadOnly()
{
    return GetApp().readOnlyMode != 0;
}

void CEditView::UpdateNow(UpdateFlags flags)
{
    owner->Update(flags);
}

bool CEditView::OnCompletionKey(uint32_t, WPARAM, UpdateFlags&)
{
    // No completion popup is open: every command goes on.
    return false;
}

bool CEditView::MacroExists()
{
    return GetApp().macro != nullptr;
}

void CEditView::Record(uint32_t command, WPARAM wParam, LPARAM lParam)
{
    CCommandCall call;
    call.command = command;
    call.wParam = wParam;
    call.lParam = lParam;
    call.interactive = true;
    RecordEditCommand(*this, call);
}

void CEditView::OnQuickHint(uint32_t, WPARAM)
{
}

CSelection& CEditView::Selection()
{
    return view->doc->selection;
}

int32_t CEditView::CaretIndex()
{
    return view->caret ? view->caret->index : 0;
}

bool CEditView::FreeCursorTabs()
{
    return view->doc->format.freeCursorTab != 0;
}

int CEditView::DeleteSelection(UpdateFlags& flags, uint32_t command)
{
    return GetText()->DeleteSelection(&flags, static_cast<int>(command));
}

int CEditView::DeleteBoxSelection(UpdateFlags& flags, uint32_t command)
{
    return GetText()->DeleteBoxSelection(&flags, static_cast<int>(command));
}

void CEditView::FillToCaretWithSpaces(UpdateFlags&)
{
    GetText()->FillToCaretWithSpaces();
}

void CEditView::FillToCaretWithTabs(UpdateFlags&)
{
    GetText()->FillToCaretWithTabs();
}
