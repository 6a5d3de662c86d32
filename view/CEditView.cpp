#include "view/CEditView.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "core/CEditDoc.h"
#include "core/CPaneStepTotals.h"
#include "core/CSelection.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "view/CBraceMatch.h"
#include "view/CCaret.h"
#include "view/CComplement.h"
#include "view/CEditTarget.h"
#include "view/CMacroRecorder.h"
#include "view/CQuickHint.h"
#include "view/CView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "view/CView_Clip.h"
#include "view/CView_Draw.h"
#include "view/CView_Draw_Web.h"
#include "view/CView_File.h"
#include "view/CView_Move.h"
#include "view/CView_Text.h"
#include "view/CWebBrowser.h"
#include "view/CWordList.h"
#include "view/DialogExecutor.h"
#include "view/EditExecutor.h"
#include "view/FileExecutor.h"
#include "view/InputRouter.h"
#include "view/PaneMetrics.h"
#include "win/CProgressWindow.h"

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

const wchar_t* CEditView::BoxCaption() const
{
    return owner ? owner->Program().BoxCaption() : L"";
}

CEditView::CEditView(CViewHost* ownerWindow) : owner(ownerWindow)
{
    view.reset(new (std::nothrow) CView());
    if (!view) {
        FatalMemoryError(owner->HostWindow(), 4203);
    }
    view->frameRecord = owner->FrameRecord();
    view->doc = owner->Document();
    view->currentLine = &owner->CurrentLineSlot();
    view->firstLine = view->doc ? view->doc->lines.head : nullptr;
    scrollInfo.view = view.get();
    scrollInfo.owner = this;

    hInstance = owner->HostInstance();
    hParent = owner->HostWindow();
    hWnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDITVIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_BORDER,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hParent, nullptr, hInstance,
                             this);
    if (!hWnd) {
        CSystemCalls::Get().MessageBoxW(hParent, L"エディットビューを作成出来ませんでした", BoxCaption(), MB_OK);
    }
    if (hWnd && view->doc && !IsWebRenderer()) {
        CreateChildWindows();
    }
    CreateBraceMatchers();
    paintContext.doc = view->doc;
    paintContext.format = view->doc ? &view->doc->format : nullptr;
    paintContext.view = view.get();
    urls.document = view->doc;
    // The file part serves every renderer.
    file = new CView_File(this);
}

CEditView::~CEditView()
{
    braces.reset();
    parens.reset();
    dragging = 0;
    DestroyChildWindows();
    DestroyParts();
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

CSearchPane* CEditView::GetSearchPane()
{
    if (!move || !text || !view->doc || !view->caret || !view->currentLine || !*view->currentLine) {
        return nullptr;
    }
    return &searchPane_;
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
        CSystemCalls::Get().MessageBoxW(hWnd, L"スクロール情報ビューを作成出来ませんでした", BoxCaption(), MB_OK);
    }
}

void CEditView::SetScrollRange(CScrollBar& bar, int page, int maximum)
{
    // Page and range go in one call: the system clamps a page to the range it holds, so a
    // page set before its larger range would stay short.
    bar.SetRange(maximum, page, false);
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
        if (owner) {
            owner->FollowDocument();
        }
        switch (message) {
        case WM_DESTROY:
            DestroyChildWindows();
            return 0;
        case WM_SIZE:
            if (IsWebRenderer()) {
                SizeWebPart(lParam);
            } else {
                OnSize(lParam);
            }
            return 0;
        case WM_PAINT:
            if (!draw) {
                OnPaint(window);
                return 0;
            }
            paintContext.Refresh(view->doc ? view->doc->format.renderer : 0);
            draw->OnPaint(window, this, paintContext);
            paintedCaretRow_ = view->caret ? view->caret->screenRow : -1;
            paintedCaretX_ = view->caret ? view->caret->x : -1.0f;
            paintedCaretColumnX_ =
                view->caret ? static_cast<float>(view->caret->screenColumn + view->scrollColumn) * CharWidth() : -1.0f;
            CurrentBracketMarks(paintedBrackets_);
            if (IsWebRenderer()) {
                return CWnd::WndProc(window, message, wParam, lParam);
            }
            if (Exists(scrollInfo)) {
                ::InvalidateRect(scrollInfo.hWnd, nullptr, FALSE);
            }
            return 0;
        case WM_HSCROLL:
            OnHScroll(wParam);
            // The update step clamps the position with -1, which leaves the popups alone.
            if (wParam != static_cast<WPARAM>(-1)) {
                HideFramePopups();
            }
            return 0;
        case WM_VSCROLL:
            OnVScroll(wParam);
            HideFramePopups();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(lParam);
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(lParam);
            HideFramePopups();
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp();
            HideFramePopups();
            return 0;
        case WM_LBUTTONDBLCLK:
            OnDoubleClick();
            return 0;
        case WM_RBUTTONUP:
            OnContextMenu(lParam);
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
        CSystemCalls::Get().MessageBoxW(window, text.c_str(), BoxCaption(), MB_OK | MB_ICONERROR);
        return 0;
    }
}

void CEditView::CurrentBracketMarks(CPaneState::Mark (&marks)[4]) const
{
    const CBraceMatch* records[2] = {braces.get(), parens.get()};
    for (int k = 0; k < 2; ++k) {
        marks[2 * k] = records[k] ? CPaneState::Mark{records[k]->openPos.index, records[k]->openPos.line}
                                  : CPaneState::Mark{};
        marks[2 * k + 1] = records[k] ? CPaneState::Mark{records[k]->closePos.index, records[k]->closePos.line}
                                      : CPaneState::Mark{};
    }
}

void CEditView::InvalidateLines(int32_t first, int32_t last)
{
    if (!hWnd || !view || !view->doc) {
        return;
    }
    const CEditDoc& doc = *view->doc;
    const CDocFormat& format = doc.format;
    const bool searchShown = owner && owner->SearchHighlight() != 0 && format.searchHighlight != 0;
    if (IsWebRenderer() || doc.selection.selecting || searchShown) {
        ::InvalidateRect(hWnd, nullptr, FALSE);
        return;
    }
    if (first >= 0 && format.urlHighlight) {
        // An address found on one line may be underlined on its neighbours.
        first = std::max(first - 1, 0);
        ++last;
    }
    int32_t markLines[8];
    int markLineCount = 0;
    CPaneState::Mark marks[4];
    CurrentBracketMarks(marks);
    for (int k = 0; k < 4; ++k) {
        const CPaneState::Mark& was = paintedBrackets_[k];
        if (marks[k].index != was.index || marks[k].line != was.line) {
            markLines[markLineCount++] = marks[k].line;
            markLines[markLineCount++] = was.line;
        }
    }
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    const int rowHeight = RowHeight(format);
    const int textTop = format.rulerHeight + format.rulerGap;
    // A row's backgrounds and marks reach a pixel into the next row; the repaint takes in a
    // little of each neighbour and draws every row that the rectangle touches.
    auto invalidateRow = [&](int32_t k) {
        if (k < 0 || k > view->drawRows) {
            return;
        }
        RECT row = {0, textTop + k * rowHeight - 1, client.right, textTop + (k + 1) * rowHeight + 2};
        ::InvalidateRect(hWnd, &row, FALSE);
    };
    for (CRowWalk walk(doc, *view); !walk.Done(); walk.Next()) {
        bool changed = first >= 0 && walk.lineNumber >= first && walk.lineNumber <= last;
        for (int k = 0; k < markLineCount && !changed; ++k) {
            changed = markLines[k] >= 0 && markLines[k] == walk.lineNumber;
        }
        if (changed) {
            invalidateRow(walk.k);
        }
    }
    invalidateRow(paintedCaretRow_);
    if (view->caret) {
        invalidateRow(view->caret->screenRow);
    }
    if (format.rulerHeight > 0) {
        // Of the ruler only the caret's mark moves: the cells where it was and where it goes.
        const float unit = CharWidth();
        const float origin = static_cast<float>(MarginColumns(format) - view->scrollColumn) * unit;
        auto invalidateMark = [&](float caretX) {
            if (caretX < 0.0f) {
                return;
            }
            const int left = static_cast<int>(origin + caretX - unit);
            RECT mark = {std::max(left, 0), 0, static_cast<int>(origin + caretX + 2.0f * unit) + 2, textTop + 1};
            ::InvalidateRect(hWnd, &mark, FALSE);
        };
        // The GDI renderer places the mark by the caret's screen column, Direct2D by its x.
        invalidateMark(paintedCaretX_);
        invalidateMark(paintedCaretColumnX_);
        if (view->caret) {
            invalidateMark(view->caret->x);
            invalidateMark(static_cast<float>(view->caret->screenColumn + view->scrollColumn) * unit);
        }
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
    owner->FollowDocument();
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

UpdateFlags CEditView::ExecDialogCommandFromMacro(uint32_t command, const wchar_t* const* texts, const int32_t* numbers)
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
    call_.insertMode = owner->Program().InsertMode();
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
    return owner->FrameComposing();
}

HWND CEditView::RouterWindow()
{
    return hWnd;
}

CViewProgram& CEditView::Program()
{
    return owner->Program();
}

bool CEditView::ReadOnly()
{
    return owner->Program().ReadOnlyMode();
}

void CEditView::UpdateNow(UpdateFlags flags)
{
    owner->Update(flags);
}

bool CEditView::OnCompletionKey(uint32_t command, WPARAM wParam, UpdateFlags& flags)
{
    CComplement* popup = owner ? owner->Completion() : nullptr;
    return popup && popup->OnCommand(*this, command, wParam, flags);
}

void CEditView::AcceptCompletion(UpdateFlags& flags)
{
    CComplement& popup = *owner->Completion();
    view->doc->selection.Cancel();
    const CWordEntry* entry = popup.SelectedEntry();
    if (!entry) {
        popup.Hide();
        return;
    }
    const std::wstring word = entry->word;
    const size_t typed = popup.prefix.size();
    if (typed > 0) {
        GetText()->DeleteBeforeCaret(static_cast<int>(typed), &flags);
    }
    GetText()->InsertText(word.c_str(), &flags);
    const std::wstring typedText = popup.prefix;
    popup.Hide();
    if (CMacroRecorder* macro = owner->Program().MacroRecorder()) {
        CComplement::RecordAccepted(*macro, word, typedText);
    }
    UpdateBracketMatch();
}

bool CEditView::MacroExists()
{
    return owner->Program().MacroRecorder() != nullptr;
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

void CEditView::HideFramePopups()
{
    if (owner) {
        owner->HidePopups();
    }
}

void CEditView::OnQuickHint(uint32_t command, WPARAM wParam)
{
    if (CQuickHint* hint = owner ? owner->QuickHint() : nullptr) {
        hint->OnCommand(*this, command, wParam);
    }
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

// ---------------------------------------------------------------------------------------
// Parts and settings

void CEditView::InstallParts(CView_Draw* newDraw, CView_Move* newMove, CView_Text* newText, CView_Clip* newClip)
{
    DestroyParts();
    draw = newDraw;
    move = newMove;
    text = newText;
    clip = newClip;
    if (draw) {
        draw->view = view.get();
        draw->paneWindow = hWnd;
    }
    if (move) {
        move->view = view.get();
        move->paneWindow = hWnd;
    }
    if (text) {
        text->view = view.get();
        text->paneWindow = hWnd;
        text->move = move;
        text->window = &owner->EditTarget().WindowLink();
    }
    if (clip) {
        clip->view = view.get();
        clip->paneWindow = hWnd;
        clip->move = move;
        clip->text = text;
    }
}

void CEditView::DestroyParts()
{
    // Each part's window goes before its object.
    auto destroy = [](auto*& part) {
        if (part) {
            if (part->hWnd && ::IsWindow(part->hWnd)) {
                ::DestroyWindow(part->hWnd);
            }
            delete part;
            part = nullptr;
        }
    };
    destroy(clip);
    destroy(text);
    destroy(move);
    destroy(draw);
}

void CEditView::RefreshSettings()
{
    if (draw) {
        draw->ResetResources();
    }
    paintContext.doc = view->doc;
    paintContext.format = view->doc ? &view->doc->format : nullptr;
    paintContext.view = view.get();
    paintContext.Refresh(view->doc ? view->doc->format.renderer : 0);
}

void CEditView::SizeWebPart(LPARAM size)
{
    if (size == 0 || !draw) {
        return;
    }
    const int width = LOWORD(size);
    const int height = HIWORD(size);
    if (draw->hWnd) {
        ::MoveWindow(draw->hWnd, 0, 0, width, height, TRUE);
    }
    if (auto* web = dynamic_cast<CView_Draw_Web*>(draw); web && web->Browser() && web->Browser()->hWnd) {
        ::MoveWindow(web->Browser()->hWnd, 0, 0, width, height, TRUE);
    }
}

float CEditView::CharWidth() const
{
    const CDocFormat& format = view->doc->format;
    return format.renderer == kRendererD2D ? format.charWidth : static_cast<float>(format.cellWidth);
}

int CEditView::MarginRight() const
{
    return static_cast<int>(static_cast<float>(MarginColumns(view->doc->format)) * CharWidth());
}

// ---------------------------------------------------------------------------------------
// Scrolling

namespace {

// The bar's page and maximum, or those the pane would give it when the bar is absent.
SCROLLINFO BarInfo(const CScrollBar& bar, int page, int maximum, int position)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!Exists(bar) || !::GetScrollInfo(bar.hWnd, SB_CTL, &info)) {
        info.nPage = static_cast<UINT>(page);
        info.nMax = maximum;
        info.nTrackPos = position;
    }
    return info;
}

// Where a scroll-bar code moves a position: a line or a page either way, or to the thumb;
// never below 0 nor beyond the maximum less what is fully visible. The line and page codes
// of both bars share their values.
int ScrollTarget(int code, int position, int thumb, const SCROLLINFO& info, int fullyVisible)
{
    int step = 0;
    switch (code) {
    case SB_LINEUP:
        step = -1;
        break;
    case SB_LINEDOWN:
        step = 1;
        break;
    case SB_PAGEUP:
        step = -static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        step = static_cast<int>(info.nPage);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        step = thumb - position;
        break;
    default:
        break;
    }
    return std::clamp(position + step, 0, std::max(0, info.nMax - fullyVisible));
}

}  // namespace

void CEditView::OnHScroll(WPARAM wParam)
{
    GetMove();
    const int code = LOWORD(wParam);
    if (code == SB_ENDSCROLL) {
        return;
    }
    const CDocFormat& format = view->doc->format;
    const SCROLLINFO info = BarInfo(hScroll, view->drawColumns,
                                    format.wrapColumns + (format.exactScroll ? 0 : view->fullColumns - 1),
                                    view->scrollColumn);
    const int position = ScrollTarget(code, view->scrollColumn, static_cast<int>(HIWORD(wParam)), info,
                                      view->fullColumns);
    if (position == view->scrollColumn) {
        return;
    }
    hScroll.SetPos(position);
    view->scrollColumn = position;
    AfterScroll();
}

void CEditView::OnVScroll(WPARAM wParam)
{
    CView_Move* mover = GetMove();
    const int code = LOWORD(wParam);
    if (code == SB_ENDSCROLL) {
        return;
    }
    const CDocFormat& format = view->doc->format;
    const SCROLLINFO info = BarInfo(vScroll, view->drawRows,
                                    view->doc->rowsTotal + (format.exactScroll ? 0 : view->fullRows - 1),
                                    view->firstRow);
    const int target = ScrollTarget(code, view->firstRow, info.nTrackPos, info, view->fullRows);
    if (target == view->firstRow) {
        return;
    }
    const int command = target < view->firstRow ? 10026 : 10027;
    for (int rows = std::abs(target - view->firstRow); rows > 0; --rows) {
        if (!mover->ScrollRow(command)) {
            break;
        }
    }
    vScroll.SetPos(view->firstRow);
    AfterScroll();
}

void CEditView::AfterScroll()
{
    if (owner->ActivePane() == this && view->caret) {
        view->caret->SetPos();
    }
    ::InvalidateRect(hWnd, nullptr, FALSE);
}

// ---------------------------------------------------------------------------------------
// Mouse

void CEditView::OnLButtonDown(LPARAM point)
{
    CView_Move* mover = GetMove();
    owner->SetActivePane(this);
    UpdateFlags flags = 0;
    mover->SetCaretFromPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    mover->EnsureCaretVisible(0, &flags);
    CSelection& selection = view->doc->selection;
    if (selection.selecting) {
        flags |= selection.Cancel();
    }
    if (selection.marginSelection || selection.dragSelection) {
        selection.marginSelection = 0;
        selection.dragSelection = 0;
        flags |= UPD_FOCUS;
    }
    UpdateBracketMatch();
    flags |= UPD_REDRAW | UPD_FOCUS | UPD_CARET;
    owner->Update(flags);
    if (FrameComposing()) {
        owner->UpdateBits(UPD_IME_COMMIT, 0);
        return;
    }
    ::SetCapture(hWnd);
    dragging = 1;
    const CDocFormat& format = view->doc->format;
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    if (y >= format.rulerHeight && x < MarginRight()) {
        UpdateFlags lineFlags = 0;
        StartLineSelection(lineFlags);
        owner->Update(lineFlags);
        return;
    }
    savedFreeCursor_ = view->doc->format.freeCursor;
    // A fast drag reports its first move far from the press: the selection starts where the
    // button went down.
    const CCaret& caret = *view->caret;
    pressPos_ = CTextPos{caret.index, caret.line, caret.x, caret.row};
    if (::GetAsyncKeyState(VK_MENU) < 0) {
        selection.boxMode = 1;
        view->doc->format.freeCursor = 1;
    } else {
        selection.dragSelection = 1;
        view->doc->format.freeCursor = 0;
    }
}

void CEditView::StartLineSelection(UpdateFlags& flags)
{
    CView_Move* mover = GetMove();
    CCaret& caret = *view->caret;
    CDocLine* line = *view->currentLine;
    CSelection& selection = view->doc->selection;
    savedFreeCursor_ = view->doc->format.freeCursor;
    caret.index = line->GetRowStart(caret.rowInLine);
    mover->UpdateCaretX();
    selection.marginSelection = 1;
    selection.Track(caret.index, caret.line, 0.0f, caret.row);
    if (caret.row + 1 < view->doc->rowsTotal) {
        mover->MoveNormal(10016);
        mover->UpdateCaretIndex();
    } else {
        mover->MovePage(10018);
        mover->UpdateCaretX();
    }
    selection.Track(caret.index, caret.line, -1.0f, caret.row);
    flags |= UPD_REDRAW | UPD_CARET;
}

void CEditView::ExtendLineSelection(bool& changed)
{
    CView_Move* mover = GetMove();
    CCaret& caret = *view->caret;
    CSelection& selection = view->doc->selection;
    if (caret.row > selection.anchor.row) {
        if (caret.row + 1 < view->doc->rowsTotal) {
            caret.index = (*view->currentLine)->GetRowStart(caret.rowInLine);
            mover->MoveNormal(10016);
            mover->UpdateCaretIndex();
        } else {
            mover->MovePage(10018);
        }
    } else {
        caret.index = (*view->currentLine)->GetRowStart(caret.rowInLine);
    }
    mover->UpdateCaretX();
    changed = selection.Track(caret.index, caret.line, 0.0f, caret.row) != 0;
}

void CEditView::OnMouseMove(LPARAM point)
{
    CView_Move* mover = GetMove();
    if (!dragging) {
        SetCursorFor(POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)});
        return;
    }
    POINT clamped = {};
    mover->GetDragScroll(point, &clamped);
    mover->SetCaretFromPoint(clamped.x, clamped.y);
    CSelection& selection = view->doc->selection;
    const CCaret& caret = *view->caret;
    bool changed = false;
    if (selection.marginSelection) {
        ExtendLineSelection(changed);
    } else {
        if (!selection.selecting) {
            selection.start = pressPos_;
            selection.selecting = 1;
        }
        const CTextPos end{caret.index, caret.line, caret.x, caret.row};
        changed = !(selection.end.column == end.column && selection.end.line == end.line && selection.end.x == end.x &&
                    selection.end.row == end.row);
        selection.end = end;
    }
    if (changed) {
        UpdateFlags flags = 0;
        mover->EnsureCaretVisible(0, &flags);
        flags |= UPD_REDRAW | UPD_CARET;
        owner->Update(flags);
    }
}

void CEditView::SetCursorFor(POINT point)
{
    const CDocFormat& format = view->doc->format;
    RECT area = {};
    ::GetClientRect(hWnd, &area);
    if (format.vertScrollBar && Exists(vScroll)) {
        RECT bar = {};
        ::GetClientRect(vScroll.hWnd, &bar);
        area.right -= bar.right;
    }
    if (format.horzScrollBar && Exists(hScroll)) {
        RECT bar = {};
        ::GetClientRect(hScroll.hWnd, &bar);
        area.bottom -= bar.bottom;
    }
    const bool inside = point.x > area.left && point.x < area.right && point.y > area.top && point.y < area.bottom;
    bool overUrl = false;
    if (UrlsClickable()) {
        const int visible = std::min(format.wrapColumns - view->scrollColumn, view->fullColumns);
        overUrl = urls.HitTest(MAKELPARAM(point.x, point.y), view->scrollColumn, visible, CharWidth()) != 0;
    }
    if (point.y < format.rulerHeight) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    } else if (point.x < MarginRight() && point.y < area.bottom) {
        ::SetCursor(::LoadCursorW(hInstance, MAKEINTRESOURCEW(142)));
    } else if (inside) {
        ::SetCursor(::LoadCursorW(nullptr, overUrl ? IDC_HAND : IDC_IBEAM));
    }
}

bool CEditView::UrlsClickable() const
{
    const CDocFormat& format = view->doc->format;
    return owner->ActivePane() == this && format.urlHighlight && format.clickableUrl && ctrlDown &&
           format.renderer != kRendererWeb;
}

void CEditView::OnDoubleClick()
{
    // A double click opens an address only; it selects no word.
    if (!UrlsClickable() || urls.GetUrl().empty()) {
        return;
    }
    ctrlDown = 0;
    urls.Open(hWnd);
}

void CEditView::OnLButtonUp()
{
    ::ReleaseCapture();
    const bool wasDragging = dragging != 0;
    dragging = 0;
    CSelection& selection = view->doc->selection;
    const bool trackedMode = selection.marginSelection || selection.dragSelection || selection.boxMode;
    selection.marginSelection = 0;
    selection.dragSelection = 0;
    if (wasDragging && trackedMode) {
        view->doc->format.freeCursor = savedFreeCursor_ ? 1 : 0;
    }
    UpdateFlags flags = 0;
    if (selection.selecting && selection.start.line == selection.end.line &&
        selection.start.column == selection.end.column) {
        flags |= selection.Cancel();
    }
    owner->Update(flags);
}

void CEditView::OnContextMenu(LPARAM point)
{
    const HMENU menu = owner->ContextMenu();
    if (!menu) {
        return;
    }
    const HMENU popup = ::GetSubMenu(menu, 0);
    if (!popup) {
        return;
    }
    POINT screen = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    ::ClientToScreen(hWnd, &screen);
    ::TrackPopupMenu(popup, 0, screen.x, screen.y, 0, owner->FrameWindow(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Keeping panes in step

void CEditView::ExtendSelectionToCaret()
{
    CSelection& selection = view->doc->selection;
    if (!selection.selecting || !view->caret) {
        return;
    }
    const int renderer = view->doc->format.renderer;
    if (renderer == kRendererD2D) {
        selection.RecalcPosDWrite(selection.start);
    } else if (renderer != kRendererWeb) {
        selection.RecalcPosGdi(selection.start);
    }
    const CCaret& caret = *view->caret;
    selection.end = CTextPos{caret.index, caret.line, caret.x, caret.row};
}

void CEditView::SyncPanes(UpdateFlags flags)
{
    if (owner->ActivePane() == this || !view->caret || !view->firstLine) {
        return;
    }
    CEditDoc& doc = *view->doc;
    const CPaneStepTotals& totals = CPaneStepTotals::Get();
    const int32_t lineChange = totals.lines - doc.linesTotal;
    const int32_t rowChange = totals.rows - doc.rowsTotal;
    const CCaret& caret = *view->caret;
    const int32_t editLine = std::min(caret.line, totals.caretLine);
    const bool selectionChanged = (UpdateLow(flags) & UPD_SELECTION) != 0;
    if (lineChange == 0 && rowChange == 0 && !selectionChanged) {
        return;
    }
    if (selectionChanged) {
        RecountTop();
        return;
    }
    const CEditView* active = owner->ActivePane();
    if (!(UpdateLow(flags) & kUndoRedoBit) && active && active->view->firstRow == view->firstRow) {
        return;
    }
    if (view->firstLineNumber < editLine) {
        return;
    }
    const int32_t removed = std::max(lineChange, 0);
    if (view->firstLineNumber <= editLine + removed) {
        view->firstLine = *view->currentLine;
        view->firstRowInLine = 0;
        view->firstLineNumber = caret.line;
        view->firstRow = caret.row - caret.rowInLine;
        return;
    }
    view->firstLineNumber -= lineChange;
    view->firstRow -= rowChange;
}

void CEditView::RecountTop()
{
    CEditDoc& doc = *view->doc;
    int32_t number = 0;
    int32_t rows = 0;
    CDocLine* line = doc.lines.head;
    while (line && line != view->firstLine && line->next && line->next->next) {
        rows += line->rowCount;
        line = line->next;
        ++number;
    }
    view->firstLine = line;
    view->firstRowInLine = 0;
    view->firstLineNumber = number;
    view->firstRow = rows;
}

void CEditView::RewrapAll(int position, int topStart)
{
    CView_Move* mover = GetMove();
    CEditDoc& doc = *view->doc;
    CCaret& caret = *view->caret;
    mover->FixCaretAtLineEnd();
    if (position == 0) {
        RelayoutDocument();
    }
    CDocLine* top = view->firstLine;
    int row = 0;
    for (int r = 0; r < top->rowCount; ++r) {
        if (top->GetRowStart(r) <= topStart) {
            row = r;
        }
    }
    view->firstRowInLine = row;
    int32_t rows = 0;
    int32_t rowsBeforeCaret = 0;
    for (CDocLine* line = doc.lines.head; line && line->next; line = line->next) {
        if (line == top) {
            view->firstRow = rows + row;
        }
        if (line == *view->currentLine) {
            rowsBeforeCaret = rows;
        }
        rows += line->rowCount;
    }
    caret.row = std::max(0, rowsBeforeCaret);
    caret.column = std::max(0, caret.column);
    caret.screenRow = caret.row - view->firstRow;
    caret.rowInLine = 0;
    mover->UpdateCaretX();
    if (owner->ActivePane() == this) {
        ExtendSelectionToCaret();
    }
}

void CEditView::RelayoutDocument()
{
    CEditDoc& doc = *view->doc;
    if (doc.format.wrapMode == 0) {
        doc.format.wrapColumns = std::clamp(view->fullColumns, 10, 1000);
    }
    if (doc.LayoutIsCurrent()) {
        return;
    }
    if (owner && owner->FrameWindow() && doc.rowsTotal > owner->Program().ReformatThreshold()) {
        CProgressWindow progress(owner->FrameWindow(), owner->HostInstance(), doc.title, BoxCaption());
        doc.LayoutAll(&progress);
    } else {
        doc.LayoutAll(nullptr);
    }
}
