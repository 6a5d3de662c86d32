#include "view/CView_Clip.h"

#include <algorithm>
#include <cstring>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CEditSession.h"
#include "core/CGlobal.h"
#include "core/CInsert.h"
#include "core/CSelection.h"
#include "core/CSystemCalls.h"
#include "core/CUndoList.h"
#include "core/CommandIds.h"
#include "view/CCaret.h"
#include "view/CView.h"
#include "view/CView_Move.h"
#include "view/CView_Text.h"

namespace {

constexpr wchar_t kTitle[] = L"タルベルエディタ";
constexpr int kRendererD2D = 0;
// GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE.
constexpr UINT kClipboardMemoryFlags = 0x2042;

// How often and how far apart the clipboard is asked for before it counts as not to be had.
constexpr int kClipboardTries = 20;
constexpr DWORD kClipboardRetryMs = 10;

// The clipboard open for one window for as long as the object lives. Another program may hold
// it for a moment (a clipboard viewer reads each change as soon as it is made), so it is
// asked for again for a short while before it counts as held.
bool OpenClipboardFor(HWND owner)
{
    for (int tries = 1;; ++tries) {
        if (CSystemCalls::Get().OpenClipboard(owner)) {
            return true;
        }
        if (tries == kClipboardTries) {
            return false;
        }
        ::Sleep(kClipboardRetryMs);
    }
}

class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) : open_(OpenClipboardFor(owner)) {}
    ~ClipboardSession()
    {
        if (open_) {
            ::CloseClipboard();
        }
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// A global memory block locked for as long as the object lives; Data() is null when the lock
// failed.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
    ~GlobalLockGuard() { ::GlobalUnlock(memory_); }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

    void* Data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

size_t LineBreakLength(const std::wstring& text, size_t at)
{
    if (at >= text.size()) {
        return 0;
    }
    return text[at] == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n' ? 2 : 1;
}

}  // namespace

CView_Clip::CView_Clip(HINSTANCE instance, HWND editWindow)
{
    hInstance = instance;
    hParent = editWindow;
    if (!editWindow) {
        return;
    }
    hWnd = ::CreateWindowExW(0, L"EDITVIEW", nullptr, WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, editWindow, nullptr, instance, this);
    if (!hWnd) {
        CSystemCalls::Get().MessageBoxW(editWindow, L"エディットビュー（Clip）を作成出来ませんでした", kTitle, MB_OK);
    }
}

CView_Clip::~CView_Clip()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
    view = nullptr;
    move = nullptr;
    text = nullptr;
    paneWindow = nullptr;
}

void CView_Clip::RequireText() const
{
    if (!text) {
        throw L"Text";
    }
}

void CView_Clip::RequireMove() const
{
    if (!move) {
        throw L"Move";
    }
}

CEditDoc& CView_Clip::Doc() const
{
    return *view->doc;
}

CCaret& CView_Clip::Caret() const
{
    return *view->caret;
}

CDocLine*& CView_Clip::Current() const
{
    return *view->currentLine;
}

HWND CView_Clip::ClipboardWindow() const
{
    return paneWindow ? ::GetParent(paneWindow) : nullptr;
}

bool CView_Clip::ReadBlockText(HANDLE data, std::wstring& out)
{
    const SIZE_T size = ::GlobalSize(data);
    if (size == 0) {
        return false;
    }
    GlobalLockGuard lock(data);
    if (!lock.Data()) {
        return false;
    }
    const auto* units = static_cast<const wchar_t*>(lock.Data());
    const size_t count = static_cast<size_t>(size / sizeof(wchar_t));
    out.assign(units, std::find(units, units + count, L'\0'));
    return true;
}

// ---- Copy and cut

bool CView_Clip::Copy(UpdateFlags& flags)
{
    RequireText();
    const CSelection& selection = Doc().selection;
    if (!selection.selecting) {
        return false;
    }
    const bool box = selection.boxMode != 0;
    // The box text moves the caret to the box's top left.
    const std::wstring copied = box ? text->GetBoxSelectedText() : text->GetSelectedText();
    if (copied.empty()) {
        return false;
    }
    if (!PutOnClipboard(copied)) {
        return false;
    }
    // Only a copy that reached the clipboard says what the clipboard holds.
    lastCopyWasBox = box ? 1 : 0;
    boxCopySequence_ = box ? ::GetClipboardSequenceNumber() : 0;
    flags |= UPD_REDRAW | UPD_CARET;
    return true;
}

bool CView_Clip::PutOnClipboard(const std::wstring& copied)
{
    ClipboardSession clipboard(ClipboardWindow());
    if (!clipboard.IsOpen()) {
        MessageBox(MB_OK, kTitle, L"%ls", L"クリップボードが開けませんでした");
        return false;
    }
    ::EmptyClipboard();
    const SIZE_T bytes = (copied.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(kClipboardMemoryFlags, bytes);
    if (!memory) {
        CSingleton<CGlobal>::GetInstance().ShowLastError(paneWindow);
        return false;
    }
    {
        GlobalLockGuard lock(memory);
        if (!lock.Data()) {
            CSingleton<CGlobal>::GetInstance().ShowLastError(paneWindow);
            ::GlobalFree(memory);
            return false;
        }
        auto* units = static_cast<wchar_t*>(lock.Data());
        std::memcpy(units, copied.c_str(), copied.size() * sizeof(wchar_t));
        units[copied.size()] = L'\0';
    }
    if (!::SetClipboardData(CF_UNICODETEXT, memory)) {
        CSingleton<CGlobal>::GetInstance().ShowLastError(paneWindow);
        // The clipboard did not take the block, so it is still ours to free.
        ::GlobalFree(memory);
        return false;
    }
    return true;
}

void CView_Clip::Cut(UpdateFlags& flags)
{
    RequireText();
    const bool box = Doc().selection.boxMode != 0;
    // The text leaves the document only once the clipboard holds it.
    if (Copy(flags)) {
        if (box) {
            text->DeleteBoxSelection(&flags, kCmdCut);
        } else {
            text->DeleteSelection(&flags, kCmdCut);
        }
    }
    flags |= UPD_EDIT;
    flags |= Doc().selection.Cancel();
}

void CView_Clip::CopyCommand(UpdateFlags& flags)
{
    Copy(flags);
    flags |= Doc().selection.Cancel();
}

// ---- Paste

bool CView_Clip::HoldsOwnBoxCopy() const
{
    if (!lastCopyWasBox) {
        return false;
    }
    // Any later copy, by this program or another, changes the sequence number.
    const DWORD sequence = ::GetClipboardSequenceNumber();
    return sequence != 0 && sequence == boxCopySequence_ && ::GetClipboardOwner() == ClipboardWindow();
}

void CView_Clip::Paste(int32_t caretIndex, UpdateFlags& flags)
{
    RequireText();
    RequireMove();
    std::wstring pasted;
    bool asBox = false;
    {
        ClipboardSession clipboard(ClipboardWindow());
        if (!clipboard.IsOpen()) {
            flags |= UPD_EDIT;
            return;
        }
        HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
        if (!data) {
            flags |= UPD_EDIT;
            return;
        }
        if (!ReadBlockText(data, pasted)) {
            return;
        }
        asBox = HoldsOwnBoxCopy();
    }
    // The clipboard is closed again before the document changes, so a failing edit cannot
    // leave it open.
    if (asBox) {
        PasteBox(pasted.c_str(), flags);
    } else if (!lastCopyWasBox && Doc().selection.boxMode) {
        text->BoxInsert(pasted.c_str(), &flags);
    } else {
        if (caretIndex == -1) {
            FillGapAtCaret();
        }
        text->InsertBlock(pasted.c_str(), &flags);
    }
    flags |= UPD_EDIT;
}

void CView_Clip::FillGapAtCaret()
{
    if (Doc().format.freeCursorTab) {
        text->FillToCaretWithTabs();
    } else {
        text->FillToCaretWithSpaces();
    }
}

// ---- Box paste

float CView_Clip::ColumnWidth() const
{
    const CDocFormat& format = Doc().format;
    return format.renderer == kRendererD2D ? format.charWidth : static_cast<float>(format.cellWidth);
}

void CView_Clip::PlaceAt(int c0, float x0)
{
    // The caret may stand one column further right in box mode, as in box selections.
    const int limit = Doc().format.wrapColumns - 1 + (Doc().selection.boxMode ? 1 : 0);
    Caret().column = std::min(c0, limit);
    Caret().x = std::min(x0, static_cast<float>(limit) * ColumnWidth());
}

void CView_Clip::AppendLineBreak(int c0, float x0)
{
    const int y = Caret().line;
    // The caret goes back onto the last line first, so that the line it stands on and the
    // current line agree when the relayout splits that line.
    move->SetCaretLine(0, y - 1);
    CDocLine* last = Current();
    CInsert command;
    command.text = BasicString<wchar_t>(L"\r\n");
    command.SetRange(last->VisibleLength(), y - 1, 0, y);
    CEditSession(Doc(), text->window).Insert(command, last, UNDO_INSERT);
    move->SetCaretToCommand(command);
    PlaceAt(c0, x0);
}

int CView_Clip::IndexAtX(float x0)
{
    CDocLine* line = Current();
    const int r = Caret().rowInLine;
    int p = -1;
    move->IndexFromX(line, x0, r, &p);
    if (p >= 0) {
        return p;
    }
    // x lies beyond the row's text (the filler can stop short of it by part of a cell).
    return r + 1 >= line->rowCount ? line->VisibleLength() : line->GetRowStart(r + 1);
}

void CView_Clip::InsertPiece(const wchar_t* piece, int length, float x0)
{
    const int p = IndexAtX(x0);
    const int y = Caret().line;
    CInsert command;
    command.text = BasicString<wchar_t>(piece, piece + length);
    command.SetRange(p, y, p + length, y);
    CEditSession(Doc(), text->window).Insert(command, Current(), UNDO_BOXINSERT);
    move->SetCaretToCommand(command);
}

void CView_Clip::PasteBox(const wchar_t* source, UpdateFlags& flags)
{
    RequireText();
    RequireMove();
    const std::wstring pasted(source);
    if (pasted.empty()) {
        return;
    }
    CCaret& caret = Caret();
    caret.columnDeficit = 0;
    caret.pixelDeficit = 0.0f;
    const int c0 = caret.column;
    const float x0 = caret.x;
    int endColumn = caret.index;
    int endLine = caret.line;
    move->AdvancePos(pasted.c_str(), &endColumn, &endLine);
    size_t pos = 0;
    int y = caret.line;
    // The line breaks, the filled gaps and the pieces are one undo step.
    CUndoList::GroupScope step(Doc().undoList);
    while (y <= endLine) {
        caret.line = y;
        const size_t pieceEnd = std::min(pasted.find_first_of(L"\r\n", pos), pasted.size());
        const size_t next = pieceEnd + LineBreakLength(pasted, pieceEnd);
        const bool lastPiece = next >= pasted.size();
        if (y >= Doc().linesTotal) {
            // The rectangle reaches past the last line.
            AppendLineBreak(c0, x0);
        }
        if (Doc().RowWidth(Current(), caret.rowInLine + 1) < x0) {
            // The row's text ends left of the rectangle: it is filled up to it first.
            caret.index = -1;
            PlaceAt(c0, x0);
            FillGapAtCaret();
        }
        InsertPiece(pasted.c_str() + pos, static_cast<int>(pieceEnd - pos), x0);
        if (lastPiece) {
            break;
        }
        pos = next;
        if (caret.rowInLine < Current()->rowCount - 1) {
            // A wrapped line takes the next piece in its next display row.
            ++caret.rowInLine;
        } else {
            caret.rowInLine = 0;
            if (y + 1 < Doc().linesTotal) {
                Current() = Current()->next;
            }
            ++y;
        }
        ++caret.row;
    }
    caret.screenRow = caret.row - view->firstRow;
    move->EnsureCaretVisible(0, &flags);
}
