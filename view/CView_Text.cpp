#include "view/CView_Text.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

#include "core/CDelete.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CInsert.h"
#include "core/CReplace.h"
#include "core/CSelection.h"
#include "core/CSystemCalls.h"
#include "core/CTextPos.h"
#include "core/CUndoList.h"
#include "core/CharClass.h"
#include "core/CommandIds.h"
#include "view/CCaret.h"
#include "view/CCaretPlacer.h"
#include "view/CTableMaker.h"
#include "view/CView.h"

namespace {

constexpr int kRendererD2D = 0;

bool ClosesGroup(int id)
{
    return id == kCmdDelete || id == kCmdBackSpace || id == kCmdCut;
}

bool IsLineBreak(wchar_t u)
{
    return u == L'\r' || u == L'\n';
}

bool IsHighSurrogate(wchar_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

wchar_t UnitAt(const CDocLine* line, int pos)
{
    if (pos < 0 || static_cast<size_t>(pos) >= line->text.Length()) {
        return L'\0';
    }
    return line->text[static_cast<size_t>(pos)];
}

BasicString<wchar_t> MakeText(const std::wstring& text)
{
    return BasicString<wchar_t>(text.c_str(), text.c_str() + text.size());
}

// The line break that a new line after this one takes: the line's own kind, CR LF on the
// last line.
const wchar_t* LineBreakOf(const CDocLine* line)
{
    switch (line->eolKind) {
    case EOL_LF:
        return L"\n";
    case EOL_CR:
        return L"\r";
    default:
        return L"\r\n";
    }
}

int TruncDiv(float value, float divisor)
{
    return divisor > 0.0f ? static_cast<int>(value / divisor) : 0;
}

// Columns that a blank-and-tab indentation reaches, counted up to limit units.
int IndentColumns(const CDocLine* line, int limit, int tabSize, bool* onlyBlanks)
{
    int column = 0;
    *onlyBlanks = true;
    for (int i = 0; i < limit; ++i) {
        const wchar_t c = UnitAt(line, i);
        if (c == L'\t') {
            column = (column / tabSize + 1) * tabSize;
        } else if (c == L' ') {
            ++column;
        } else {
            *onlyBlanks = false;
            break;
        }
    }
    return column;
}

}  // namespace

struct CView_Text::BoxEnds {
    CTextPos upper;
    CTextPos lower;
    float leftX = 0.0f;
    float rightX = 0.0f;
    int leftColumn = -1;
    int rightColumn = -1;
};

CView_Text::CView_Text(HINSTANCE instance, HWND editWindow)
{
    hInstance = instance;
    hParent = editWindow;
    if (!editWindow) {
        return;
    }
    hWnd = CreateWindowExW(0, L"EDITVIEW", nullptr, WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, editWindow, nullptr, instance, this);
    if (!hWnd) {
        CSystemCalls::Get().MessageBoxW(editWindow, L"エディットビュー（Text）を作成出来ませんでした",
                                        L"タルベルエディタ", MB_OK);
    }
}

CView_Text::~CView_Text()
{
    if (hWnd) {
        DestroyWindow(hWnd);
    }
    view = nullptr;
    move = nullptr;
    paneWindow = nullptr;
    window = nullptr;
}

void CView_Text::RequireMove() const
{
    if (!move) {
        throw L"Move";
    }
}

float CView_Text::Unit() const
{
    return static_cast<float>(Doc().format.cellWidth);
}

float CView_Text::CellWidth() const
{
    return static_cast<float>(Doc().format.cellWidth);
}

int CView_Text::PrevCharLen(const CDocLine* line, int pos) const
{
    return line->GetPrevCharLen(pos);
}

int CView_Text::NextCharLen(const CDocLine* line, int pos) const
{
    return line->GetCharLen(pos);
}

CEditDoc& CView_Text::Doc() const
{
    return *view->doc;
}

CCaret& CView_Text::Caret() const
{
    return *view->caret;
}

CDocLine*& CView_Text::Current() const
{
    return *view->currentLine;
}

int CView_Text::TabSize() const
{
    return std::max(1, Doc().format.tabWidth);
}

int CView_Text::WrapColumns() const
{
    return Doc().format.wrapColumns;
}

int CView_Text::BoxFlag() const
{
    return Doc().selection.boxMode ? 1 : 0;
}

bool CView_Text::IsLastLine(const CDocLine* line) const
{
    return !line->next || !line->next->next;
}

void CView_Text::BeginEdit(UpdateFlags* flags)
{
    RequireMove();
    move->EnsureCaretVisible(0, flags);
    Caret().columnDeficit = 0;
    Caret().pixelDeficit = 0.0f;
}

CEditSession CView_Text::Session() const
{
    return CEditSession(Doc(), window);
}

CView_Text::Extent CView_Text::ExtentBefore(int32_t line) const
{
    const CEditDoc& doc = Doc();
    Extent extent;
    extent.rows = doc.rowsTotal;
    extent.lines = doc.linesTotal;
    const size_t next = static_cast<size_t>(std::max(line, 0)) + 1;
    extent.nextLineStart = next < doc.lineStates.size() ? doc.lineStates[next].scanStartState : 0;
    return extent;
}

bool CView_Text::StayedInLine(const Extent& before, const CCommand& command) const
{
    const CEditDoc& doc = Doc();
    return command.y1 == command.y2 && command.y1 >= 0 && before.rows == doc.rowsTotal &&
           before.lines == doc.linesTotal && before.nextLineStart == ExtentBefore(command.y1).nextLineStart;
}

void CView_Text::Finish(CCommand& command, UndoKind /*kind*/, UpdateFlags* flags, bool oneLine)
{
    move->SetCaretToCommand(command);
    move->EnsureCaretVisible(0, flags);
    if (oneLine) {
        view->MarkLineChanged(command.y1);
        *flags |= UPD_LINEEDIT;
    } else {
        *flags |= UPD_EDIT;
    }
}

void CView_Text::RunInsert(CCommand& command, UpdateFlags* flags)
{
    const Extent before = ExtentBefore(command.y1);
    if (Session().Insert(command, Current(), UNDO_INSERT)) {
        Finish(command, UNDO_INSERT, flags, StayedInLine(before, command));
    }
}

void CView_Text::RunDelete(CDelete& command, UndoKind kind, UpdateFlags* flags)
{
    const Extent before = ExtentBefore(command.y1);
    if (Session().Delete(command, Current(), kind)) {
        Finish(command, kind, flags, StayedInLine(before, command));
    }
}

// ---- Inserting

void CView_Text::InsertText(const wchar_t* text, UpdateFlags* flags)
{
    RequireMove();
    const size_t length = std::wcslen(text);
    // A text with line breaks (an input-method result, a plug-in text, a stamp) is a block:
    // its record must cover every line it makes.
    if (std::wcspbrk(text, L"\r\n")) {
        InsertBlock(text, flags);
        return;
    }
    if (length == 0) {
        return;
    }
    BeginEdit(flags);
    const int x = Caret().index;
    const int y = Caret().line;
    if (x < 0 || x > Current()->VisibleLength()) {
        ThrowStringOutOfRange(kBadReadIndex);
    }
    CInsert command;
    command.text = BasicString<wchar_t>(text, text + length);
    command.SetRange(x, y, x + static_cast<int>(length), y);
    RunInsert(command, flags);
}

void CView_Text::InsertBlock(const wchar_t* text, UpdateFlags* flags)
{
    RequireMove();
    const size_t length = std::wcslen(text);
    const int x = Caret().index;
    const int y = Caret().line;
    if (x < 0 || x > Current()->VisibleLength()) {
        ThrowStringOutOfRange(kBadReplaceInsertPos);
    }
    if (length == 0) {
        return;
    }
    BeginEdit(flags);
    CReplace command;
    command.text = BasicString<wchar_t>(text, text + length);
    command.SetRange(x, y, x + static_cast<int>(length), y);
    RunInsert(command, flags);
}

void CView_Text::InsertNewline(UpdateFlags* flags)
{
    BeginEdit(flags);
    const int x = Caret().index;
    const int y = Caret().line;
    CInsert command;
    command.text = BasicString<wchar_t>(LineBreakOf(Current()));
    command.SetRange(x, y, 0, y + 1);
    RunInsert(command, flags);
}

std::wstring CView_Text::GetLeadingIndent(wchar_t extra) const
{
    std::wstring indent;
    const CDocLine* line = Current();
    const int limit = Caret().index;
    for (int i = 0; i < limit; ++i) {
        const wchar_t c = UnitAt(line, i);
        if (c != L'\t' && c != L' ' && c != extra) {
            break;
        }
        indent.push_back(c);
    }
    return indent;
}

void CView_Text::InsertNewlineAutoIndent(int mode, UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    const int y = Caret().line;
    std::wstring indent = GetLeadingIndent(mode == 2 ? L'\x3000' : L' ');
    if (mode == 3 && x > 0 && UnitAt(Current(), x - 1) == L'{') {
        indent.push_back(L'\t');
    }
    BeginEdit(flags);
    const CDocFormat& format = Doc().format;
    std::wstring inserted = LineBreakOf(Current());
    int virtualColumns = 0;
    const bool atLineEnd = x == Current()->VisibleLength();
    if (format.virtualIndent && (format.freeCursor || format.indentCursor) && atLineEnd) {
        for (wchar_t c : indent) {
            if (c == L'\t') {
                virtualColumns = (virtualColumns / TabSize() + 1) * TabSize();
            } else {
                virtualColumns += IsWideChar(c) ? 2 : 1;
            }
        }
    } else {
        inserted += indent;
    }
    CInsert command;
    command.text = MakeText(inserted);
    command.SetRange(x, y, virtualColumns > 0 ? 0 : static_cast<int>(indent.size()), y + 1);
    RunInsert(command, flags);
    if (virtualColumns > 0) {
        // The new line stays empty; the gap is filled only when something is typed there.
        const int limit = WrapColumns() - 1 + BoxFlag();
        CCaret& caret = Caret();
        caret.index = -1;
        caret.rowOffset = -1;
        caret.column = std::min(virtualColumns, limit);
        caret.screenColumn = std::min(virtualColumns - view->scrollColumn, limit - view->scrollColumn);
        caret.x = std::min(virtualColumns * Unit(), limit * Unit());
    }
}

void CView_Text::CloseBraceUnindent(wchar_t character, UpdateFlags* flags)
{
    RequireMove();
    const wchar_t closing[2] = {character, L'\0'};
    const int x = Caret().index;
    const int y = Caret().line;
    if (x < 0) {
        InsertText(closing, flags);
        return;
    }
    // The nearest unbalanced "{" before the caret.
    const CDocLine* braceLine = nullptr;
    int braceIndex = -1;
    int depth = -1;
    const CDocLine* line = Current();
    int i = x - 1;
    while (line && !braceLine) {
        for (; i >= 0; --i) {
            const wchar_t c = UnitAt(line, i);
            if (c == L'{') {
                ++depth;
            } else if (c == L'}') {
                --depth;
            }
            if (depth == 0) {
                braceLine = line;
                braceIndex = i;
                break;
            }
        }
        line = line->prev;
        if (line) {
            i = line->VisibleLength() - 1;
        }
    }
    if (!braceLine) {
        InsertText(closing, flags);
        return;
    }
    const int t = TabSize();
    bool blanks = true;
    const int target = t * (IndentColumns(braceLine, braceIndex, t, &blanks) / t);
    const int c = Caret().column;
    const int caretIndent = IndentColumns(Current(), x, t, &blanks);
    if (!blanks || caretIndent != c || c == target) {
        InsertText(closing, flags);
        return;
    }
    BeginEdit(flags);
    // The indent's change and the brace are undone together.
    CUndoList::GroupScope step(Doc().undoList);
    if (c > target) {
        int column = c;
        int removed = 0;
        for (int k = x - 1; k >= 0 && column > target; --k) {
            const wchar_t u = UnitAt(Current(), k);
            column -= u == L' ' ? 1 : (column % t == 0 ? t : column % t);
            ++removed;
        }
        CDelete command;
        command.SetRange(x - removed, y, x, y);
        Session().Delete(command, Current(), UNDO_BACKDELETE);
        Caret().index = x - removed;
    } else {
        const int tabs = (target - c) / t;
        CInsert command;
        command.text = MakeText(std::wstring(static_cast<size_t>(tabs), L'\t'));
        command.SetRange(x, y, x + tabs, y);
        Session().Insert(command, Current(), UNDO_INSERT);
        Caret().index = x + tabs;
    }
    move->UpdateCaretX();
    InsertText(closing, flags);
}

// ---- Overwriting

int CView_Text::GetOverwriteLength(int byCharacter, BasicString<wchar_t>* text)
{
    return byCharacter ? GetOverwriteLengthByChar(text) : GetOverwriteLengthByWidth(text);
}

int CView_Text::GetOverwriteLengthByChar(BasicString<wchar_t>* text)
{
    const CDocLine* line = Current();
    const int x = Caret().index;
    const wchar_t c = UnitAt(line, x);
    if (c == L'\0' || IsLineBreak(c)) {
        return 0;
    }
    const int n = line->GetCharLen(x);
    const int t = TabSize();
    if (c == L'\t') {
        const bool lastColumn = Caret().column == WrapColumns() - 1;
        return (lastColumn || t - Caret().column % t < 2) ? n : 0;
    }
    if (line->GetCharWidth(x, t, Caret().column) >= 2) {
        // A half-width character over a full-width one keeps the following text in place.
        text->Append(L" ");
    }
    return n;
}

int CView_Text::GetOverwriteLengthByWidth(BasicString<wchar_t>* text)
{
    const int t = TabSize();
    CDocLine typed{BasicString<wchar_t>(*text)};
    int width = 0;
    for (int i = 0; static_cast<size_t>(i) < typed.text.Length();) {
        const int len = std::max(1, typed.GetCharLen(i));
        width += typed.GetCharWidth(i, t, width);
        i += len;
    }
    const CDocLine* line = Current();
    const int x = Caret().index;
    const int visible = line->VisibleLength();
    if (x < 0 || x >= visible) {
        return 0;
    }
    const int wrap = WrapColumns();
    int column = Caret().column;
    int sum = 0;
    int i = x;
    while (i < visible && sum < width) {
        const wchar_t c = UnitAt(line, i);
        if (column >= wrap) {
            column = 0;
        } else if (column == wrap - 1 && (IsHighSurrogate(c) || line->GetCharWidth(i, t, column) >= 2)) {
            column = 0;
        }
        int w = line->GetCharWidth(i, t, column);
        if (c == L'\t') {
            w = std::min(w, wrap - column);
        }
        if (sum + w > width) {
            break;
        }
        sum += w;
        column += w;
        i += std::max(1, line->GetCharLen(i));
    }
    return i - x;
}

void CView_Text::OverwriteText(int byCharacter, const wchar_t* text, UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    const int y = Caret().line;
    BasicString<wchar_t> typed(text);
    const int typedLength = static_cast<int>(typed.Length());
    const int replaced = GetOverwriteLength(byCharacter, &typed);
    Caret().columnDeficit = 0;
    Caret().pixelDeficit = 0.0f;
    CDelete deletion;
    deletion.SetRange(x, y, x + replaced, y);
    CInsert insertion;
    insertion.text = typed;
    insertion.SetRange(x, y, x + static_cast<int>(typed.Length()), y);
    if (!Session().Replace(deletion, insertion, Current(), UNDO_DELETE, UNDO_INSERT)) {
        return;
    }
    move->SetCaretLine(x + typedLength, y);
    move->UpdateCaretX();
    move->EnsureCaretVisible(0, flags);
    *flags |= UPD_EDIT;
}

// ---- Deleting

void CView_Text::DeleteChar(UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    const int y = Caret().line;
    const int visible = Current()->VisibleLength();
    if (x < 0 || (x >= visible && IsLastLine(Current()))) {
        return;
    }
    BeginEdit(flags);
    CDelete command;
    if (x < visible) {
        command.SetRange(x, y, x + std::max(1, NextCharLen(Current(), x)), y);
    } else {
        command.SetRange(x, y, 0, y + 1);
    }
    RunDelete(command, UNDO_DELETE, flags);
}

void CView_Text::BackSpace(UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    const int y = Caret().line;
    if (x < 0 || (x == 0 && y == 0)) {
        return;
    }
    BeginEdit(flags);
    CDelete command;
    if (x > 0) {
        command.SetRange(x - std::max(1, PrevCharLen(Current(), x)), y, x, y);
    } else {
        const int previousEnd = Current()->prev->VisibleLength();
        move->SetCaretPos(view->currentLine, previousEnd, y - 1);
        command.SetRange(previousEnd, y - 1, 0, y);
        move->EnsureCaretVisible(0, flags);
    }
    RunDelete(command, UNDO_BACKDELETE, flags);
}

void CView_Text::DeleteToLineStart(UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    if (x < 1) {
        return;
    }
    BeginEdit(flags);
    CDelete command;
    command.SetRange(0, Caret().line, x, Caret().line);
    RunDelete(command, UNDO_BACKDELETE, flags);
}

void CView_Text::DeleteToLineEnd(UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    const int visible = Current()->VisibleLength();
    if (x < 0 || x >= visible) {
        return;
    }
    BeginEdit(flags);
    CDelete command;
    command.SetRange(x, Caret().line, visible, Caret().line);
    RunDelete(command, UNDO_DELETE, flags);
}

void CView_Text::DeleteToRowStart(UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    const int start = Current()->GetRowStart(Caret().rowInLine);
    if (x < 0 || x <= start) {
        return;
    }
    BeginEdit(flags);
    CDelete command;
    command.SetRange(start, Caret().line, x, Caret().line);
    RunDelete(command, UNDO_BACKDELETE, flags);
}

void CView_Text::DeleteToRowEnd(UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    const int end = RowTextEnd(Caret().rowInLine);
    if (x < 0 || x >= end) {
        return;
    }
    BeginEdit(flags);
    CDelete command;
    command.SetRange(x, Caret().line, end, Caret().line);
    RunDelete(command, UNDO_DELETE, flags);
}

void CView_Text::DeleteBeforeCaret(int count, UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    if (count <= 0 || x - count < 0) {
        return;
    }
    move->EnsureCaretVisible(0, flags);
    Caret().columnDeficit = 0;
    Caret().pixelDeficit = 0.0f;
    CDelete command;
    command.SetRange(x - count, Caret().line, x, Caret().line);
    // The text that replaces the deleted units joins this undo step.
    CUndoList::GroupScope step(Doc().undoList);
    step.LeaveOpen();
    Session().Delete(command, Current(), UNDO_BACKDELETE);
    move->SetCaretToCommand(command);
}

void CView_Text::OrderEnds()
{
    CSelection& s = Doc().selection;
    const bool endFirst = s.start.row > s.end.row || (s.start.row == s.end.row && s.end.x < s.start.x);
    s.first = endFirst ? s.end : s.start;
    s.second = endFirst ? s.start : s.end;
}

bool CView_Text::StreamRange(int* x1, int* y1, int* x2, int* y2)
{
    OrderEnds();
    const CSelection& s = Doc().selection;
    if (s.first.IsUnset() || s.second.IsUnset()) {
        return false;
    }
    // Two ends in virtual space on different rows still enclose the line breaks between them.
    if (s.first.column == -1 && s.first.row == s.second.row) {
        return false;
    }
    const int lastLine = Doc().linesTotal - 1;
    auto endOfLine = [&](const CTextPos& pos, int* x, int* y) {
        if (pos.line >= lastLine) {
            CDocLine* line = Doc().lines.head;
            for (int k = 0; k < lastLine && line->next; ++k) {
                line = line->next;
            }
            *x = static_cast<int>(line->text.Length());
            *y = lastLine;
        } else {
            *x = 0;
            *y = pos.line + 1;
        }
    };
    if (s.first.column == -1) {
        endOfLine(s.first, x1, y1);
    } else {
        *x1 = s.first.column;
        *y1 = s.first.line;
    }
    if (s.second.column == -1) {
        endOfLine(s.second, x2, y2);
    } else {
        *x2 = s.second.column;
        *y2 = s.second.line;
    }
    return *y1 < *y2 || (*y1 == *y2 && *x1 < *x2);
}

int CView_Text::DeleteSelection(UpdateFlags* flags, int id)
{
    RequireMove();
    if (!Doc().selection.selecting) {
        return 0;
    }
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    if (!StreamRange(&x1, &y1, &x2, &y2)) {
        return 0;
    }
    move->SetCaretPos(view->currentLine, 0, y1);
    move->EnsureCaretVisible(0, flags);
    Caret().columnDeficit = 0;
    Caret().pixelDeficit = 0.0f;
    CDelete command;
    command.SetRange(x1, y1, x2, y2);
    CUndoList::GroupScope step(Doc().undoList);
    if (!ClosesGroup(id)) {
        // What the command puts in the selection's place joins this undo step.
        step.LeaveOpen();
    }
    if (!Session().Delete(command, Current(), UNDO_DELETESELECTION, true)) {
        return 0;
    }
    Finish(command, UNDO_DELETESELECTION, flags);
    return 1;
}

// The insertions are recorded as ones that may share the pool's last text: a replace-all
// inserts the same replacement line after line.
void CView_Text::ReplaceRange(int x1, int y1, int x2, int y2, const wchar_t* text)
{
    RequireMove();
    // The caller's step holds the replacement: a replace-all is undone in one step.
    CUndoList::GroupScope step(Doc().undoList);
    step.LeaveOpen();
    if (y1 == y2 && x1 <= x2 && x2 <= Current()->VisibleLength() && !std::wcspbrk(text, L"\r\n")) {
        if (Session().ReplaceWithinLine(Current(), y1, x1, x2, text)) {
            move->SetCaretLineFrom(&Current(), x1 + static_cast<int>(std::wcslen(text)), y1);
        }
        return;
    }
    CDelete deletion;
    deletion.SetRange(x1, y1, x2, y2);
    CReplace insertion;
    BasicString<wchar_t> inserted(text);
    insertion.text.Swap(inserted);
    insertion.SetRange(x1, y1, x1 + static_cast<int>(insertion.text.Length()), y1);
    // The line's records of undo must see the line as each change left it.
    Session().Delete(deletion, Current(), UNDO_DELETESELECTION, true);
    if (insertion.text.Length() > 0) {
        Session().Insert(insertion, Current(), UNDO_INSERTREUSE);
    }
    if (insertion.text.Length() > 0) {
        move->SetCaretLineFrom(&Current(), insertion.x2, insertion.y2);
    } else {
        move->SetCaretLineFrom(&Current(), x1, y1);
    }
}

void CView_Text::SpacesToTabs(UpdateFlags* flags, int tabSize)
{
    if (tabSize < 1) {
        return;
    }
    RequireMove();
    Doc().selection.Reset();
    int y = 0;
    for (CDocLine* line = Doc().lines.head; line && line->next; line = line->next, ++y) {
        int blanks = 0;
        while (UnitAt(line, blanks) == L' ') {
            ++blanks;
        }
        const int tabs = blanks / tabSize;
        if (tabs == 0) {
            continue;
        }
        move->SetCaretLine(0, y);
        BeginEdit(flags);
        CDelete deletion;
        deletion.SetRange(0, y, tabs * tabSize, y);
        CInsert insertion;
        insertion.text = MakeText(std::wstring(static_cast<size_t>(tabs), L'\t'));
        insertion.SetRange(0, y, tabs, y);
        Session().Replace(deletion, insertion, Current(), UNDO_DELETE, UNDO_INSERT);
        move->SetCaretToCommand(insertion);
        move->EnsureCaretVisible(0, flags);
        line = Current();
    }
    *flags |= UPD_EDIT | UPD_FOCUS;
}

// ---- Gap fills

int CView_Text::RowTextEnd(int r) const
{
    const CDocLine* line = Current();
    const int lastRow = static_cast<int>(line->rows.size()) - 2;
    if (r >= lastRow) {
        // On the last row (and after a report of a missing record) the text ends before the
        // line break.
        line->GetRowStart(r + 1);
        return line->VisibleLength();
    }
    return line->GetRowStart(r + 1);
}

float CView_Text::RowTextEndX(int r) const
{
    return Doc().RowWidth(Current(), r + 1);
}

void CView_Text::FillGap(const BasicString<wchar_t>& text)
{
    const int p = RowTextEnd(Caret().rowInLine);
    const int y = Caret().line;
    if (text.Length() == 0) {
        move->SetCaretLine(p, y);
        move->UpdateCaretX();
        return;
    }
    CInsert command;
    command.text = text;
    command.SetRange(p, y, p + static_cast<int>(text.Length()), y);
    const UndoKind kind = BoxFlag() ? UNDO_BOXINSERT : UNDO_INSERT;
    // The text typed behind the filled gap joins this undo step.
    CUndoList::GroupScope step(Doc().undoList);
    step.LeaveOpen();
    Session().Insert(command, Current(), kind);
    move->SetCaretToCommand(command);
}

void CView_Text::FillToCaretWithSpaces()
{
    if (Caret().index != -1) {
        return;
    }
    const float end = RowTextEndX(Caret().rowInLine);
    const int gap = std::clamp(TruncDiv(Caret().x - end, CellWidth()), 0, kMaxFill);
    FillGap(MakeText(std::wstring(static_cast<size_t>(gap), L' ')));
}

void CView_Text::FillToCaretWithTabs()
{
    if (Caret().index != -1) {
        return;
    }
    const int t = TabSize();
    const float end = RowTextEndX(Caret().rowInLine);
    const int endColumn = TruncDiv(end, CellWidth());
    const int first = t - endColumn % t;
    const int gap = std::clamp(TruncDiv(Caret().x - end, CellWidth()), 0, kMaxFill);
    int tabs = 0;
    int blanks = gap;
    if (gap >= first) {
        tabs = 1 + (gap - first) / t;
        blanks = (gap - first) % t;
    }
    FillGap(MakeText(std::wstring(static_cast<size_t>(tabs), L'\t') + std::wstring(static_cast<size_t>(blanks), L' ')));
}

// ---- Box operations

CView_Text::BoxEnds CView_Text::OrderBox()
{
    OrderEnds();
    CSelection& s = Doc().selection;
    BoxEnds box;
    box.upper = s.first;
    box.lower = s.second;
    const bool upperLeft = box.upper.x <= box.lower.x;
    box.leftX = upperLeft ? box.upper.x : box.lower.x;
    box.rightX = upperLeft ? box.lower.x : box.upper.x;
    box.leftColumn = upperLeft ? box.upper.column : box.lower.column;
    box.rightColumn = upperLeft ? box.lower.column : box.upper.column;
    s.first.x = box.leftX;
    s.second.x = box.rightX;
    return box;
}

void CView_Text::PlaceCaret(int index, int line, UpdateFlags* flags)
{
    move->SetCaretLine(index, line);
    move->UpdateCaretX();
    move->EnsureCaretVisible(0, flags);
}

void CView_Text::BoxInsert(const wchar_t* text, UpdateFlags* flags)
{
    RequireMove();
    // Line-break characters never enter a line: the text ends at its first CR or LF.
    const size_t length = std::wcscspn(text, L"\r\n");
    if (length == 0) {
        return;
    }
    const int n = static_cast<int>(length);
    const BoxEnds box = OrderBox();
    const int top = box.upper.line;
    const int bottom = box.lower.line;
    PlaceCaret(0, top, flags);
    Caret().columnDeficit = 0;
    Caret().pixelDeficit = 0.0f;
    // Every line receives the text in the row that the upper end takes in its own line.
    int lineRow = Caret().row - Caret().rowInLine;
    const int r = std::clamp(box.upper.row - lineRow, 0, std::max(0, Current()->rowCount - 1));
    const float caretX = std::min(box.leftX, WrapColumns() * Unit());
    const int caretColumn = std::min(TruncDiv(box.leftX, CellWidth()), WrapColumns());
    int rowsChange = 0;
    int newLeft = 0;
    int newRight = 0;
    // Every row's insertion, and the gaps filled before them, are one undo step.
    CUndoList::GroupScope step(Doc().undoList);
    for (int y = top; y <= bottom; ++y) {
        CDocLine* line = Current();
        const int rowsOfLine = line->rowCount;
        Caret().rowInLine = 0;
        Caret().line = y;
        if (rowsOfLine < r + 1) {
            if (y == bottom) {
                // An empty record at the last line's start, where redo leaves the caret.
                CInsert empty;
                empty.SetRange(0, y, 0, y);
                Session().Insert(empty, Current(), UNDO_BOXINSERT);
            }
        } else {
            Caret().rowInLine = r;
            Caret().row = lineRow + r;
            Caret().x = caretX;
            Caret().column = caretColumn;
            if (Doc().RowWidth(line, r + 1) < box.leftX) {
                Caret().index = -1;
                if (Doc().format.freeCursorTab) {
                    FillToCaretWithTabs();
                } else {
                    FillToCaretWithSpaces();
                }
            }
            line = Current();
            int p = -1;
            move->IndexFromX(line, box.leftX, r, &p);
            if (p < 0) {
                p = RowTextEnd(r);
            }
            if (y == top) {
                newLeft = p + n;
            }
            if (y == bottom) {
                newRight = p + n;
            }
            CInsert command;
            command.text = BasicString<wchar_t>(text, text + length);
            command.SetRange(p, y, p + n, y);
            int32_t change = 0;
            Session().Insert(command, Current(), UNDO_BOXINSERT, &change);
            rowsChange += change;
        }
        lineRow += Current()->rowCount;
        if (y < bottom && Current()->next) {
            Current() = Current()->next;
        }
    }
    PlaceCaret(newLeft, top, flags);
    CSelection& s = Doc().selection;
    s.Reset();
    s.boxMode = 1;
    s.selecting = 1;
    s.start = CTextPos{newLeft, top, Caret().x, Caret().row};
    s.end = CTextPos{newRight, bottom, Caret().x, box.lower.row + rowsChange};
    s.first = s.start;
    s.second = s.end;
    *flags |= UPD_EDIT;
}

void CView_Text::FindBoxTop(const BoxEnds& box, int* first, int* last, int* line, int* row, UpdateFlags* flags)
{
    PlaceCaret(0, box.upper.line, flags);
    int y = box.upper.line;
    int g = box.upper.row;
    int r = box.upper.row - Caret().row;
    *row = box.lower.row + 1;
    while (g <= box.lower.row && Current()) {
        CDocLine* current = Current();
        if (r >= 0 && r < current->rowCount && Doc().RowWidth(current, r + 1) >= box.leftX) {
            int f = -1;
            int l = -1;
            move->IndexRangeFromX(current, box.leftX, box.rightX, 0, r, &f, &l);
            if (f != -1) {
                *first = f;
                *last = l;
                *line = y;
                *row = g;
                return;
            }
        }
        ++g;
        ++r;
        if (r >= current->rowCount) {
            if (!current->next || !current->next->next) {
                break;
            }
            Current() = current->next;
            ++y;
            r = 0;
        }
    }
}

std::wstring CView_Text::GetBoxSelectedText()
{
    RequireMove();
    const BoxEnds box = OrderBox();
    std::wstring text;
    if (box.upper.column == -1 && box.lower.column == -1 && box.upper.row == box.lower.row) {
        return text;
    }
    int first = -1;
    int last = -1;
    int y = 0;
    int row = 0;
    UpdateFlags discarded = 0;
    FindBoxTop(box, &first, &last, &y, &row, &discarded);
    if (row > box.lower.row) {
        return text;
    }
    PlaceCaret(first, y, &discarded);
    CDocLine* line = Current();
    int r = row - (Caret().row - Caret().rowInLine);
    const bool severalRows = row != box.lower.row;
    for (int g = row; g <= box.lower.row && line; ++g) {
        int f = -1;
        int l = -1;
        move->IndexRangeFromX(line, box.leftX, box.rightX, 0, r, &f, &l);
        if (f != -1) {
            if (l == -1) {
                l = line->VisibleLength();
            }
            text.append(line->text.c_str() + f, static_cast<size_t>(std::max(0, l - f)));
        }
        if (severalRows) {
            text += L"\r\n";
        }
        if (++r >= line->rowCount) {
            if (!line->next || !line->next->next) {
                break;
            }
            line = line->next;
            r = 0;
        }
    }
    return text;
}

int CView_Text::DeleteBoxSelection(UpdateFlags* flags, int id)
{
    RequireMove();
    move->EnsureCaretVisible(0, flags);
    const BoxEnds box = OrderBox();
    if (!Doc().selection.selecting) {
        return 0;
    }
    if (box.upper.column == -1 && box.lower.column == -1 && box.upper.row == box.lower.row) {
        return 0;
    }
    if (GetBoxSelectedText().empty()) {
        return 0;
    }
    int first = -1;
    int last = -1;
    int y = 0;
    int row = 0;
    FindBoxTop(box, &first, &last, &y, &row, flags);
    const int topFirst = first;
    const int topLine = y;
    PlaceCaret(first, y, flags);
    Caret().columnDeficit = 0;
    Caret().pixelDeficit = 0.0f;
    CUndoList::GroupScope step(Doc().undoList);
    if (!ClosesGroup(id)) {
        // What the command puts in the box's place joins this undo step.
        step.LeaveOpen();
    }
    if (row == box.lower.row) {
        if (last == -1) {
            last = Current()->VisibleLength();
        }
        CDelete command;
        command.SetRange(first, y, last, y);
        Session().Delete(command, Current(), UNDO_BOXDELETE);
    } else {
        // The rows are found in a copy of the line as it was before any deletion.
        auto copyOf = [](const CDocLine* line) {
            auto copy = std::make_unique<CDocLine>(BasicString<wchar_t>(line->text));
            copy->eolKind = line->eolKind;
            copy->eolLength = line->eolLength;
            copy->rowCount = line->rowCount;
            copy->rows = line->rows;
            return copy;
        };
        Doc().MeasureRows(Current());
        std::unique_ptr<CDocLine> copy = copyOf(Current());
        int base = 0;
        int r = row - (Caret().row - Caret().rowInLine);
        for (int g = row; g <= box.lower.row; ++g) {
            int f = -1;
            int l = -1;
            move->IndexRangeFromX(copy.get(), box.leftX, box.rightX, base, r, &f, &l);
            if (f != -1 && l == -1) {
                l = Current()->VisibleLength();
            }
            CDelete command;
            if (f == -1) {
                command.SetRange(0, y, 0, y);
            } else {
                command.SetRange(f, y, l, y);
            }
            Session().Delete(command, Current(), UNDO_BOXDELETE);
            if (r + 1 < copy->rowCount) {
                if (f != -1) {
                    base += l - f;
                }
                ++r;
            } else {
                if (!Current()->next || !Current()->next->next) {
                    break;
                }
                Current() = Current()->next;
                ++y;
                copy = copyOf(Current());
                base = 0;
                r = 0;
            }
        }
    }
    PlaceCaret(topFirst, topLine, flags);
    *flags |= UPD_EDIT;
    return 1;
}

// ---- Selections

std::wstring CView_Text::GetSelectedText()
{
    std::wstring text;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    if (Doc().selection.selecting && StreamRange(&x1, &y1, &x2, &y2)) {
        Doc().TextToCode(text, x1, y1, x2, y2);
    }
    return text;
}

std::wstring CView_Text::GetSelectedTextEscaped()
{
    std::wstring text;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    if (Doc().selection.selecting && StreamRange(&x1, &y1, &x2, &y2)) {
        Doc().TextToString(text, x1, y1, x2, y2);
    }
    return text;
}

void CView_Text::RecalcPos(CTextPos& pos) const
{
    if (Doc().format.renderer == kRendererD2D) {
        Doc().selection.RecalcPosDWrite(pos);
    } else {
        Doc().selection.RecalcPosGdi(pos);
    }
}

void CView_Text::IndentBlock(UpdateFlags* flags)
{
    ChangeBlock(true, flags);
}

void CView_Text::UnindentBlock(UpdateFlags* flags)
{
    ChangeBlock(false, flags);
}

void CView_Text::ChangeBlock(bool indent, UpdateFlags* flags)
{
    RequireMove();
    CSelection& s = Doc().selection;
    s.ExpandToLines();
    OrderEnds();
    const int firstLine = s.first.line;
    const int lastLine = s.second.line;
    int endColumn = s.second.column;
    const bool startIsLower = s.start.row > s.end.row || (s.start.row == s.end.row && s.end.x < s.start.x);
    move->SetCaretLineFrom(view->currentLine, 0, firstLine);
    move->EnsureCaretVisible(0, flags);
    Caret().columnDeficit = 0;
    Caret().pixelDeficit = 0.0f;
    CDocLine* const first = Current();
    auto passes = [indent](const CDocLine* line) {
        const wchar_t c = UnitAt(line, 0);
        return indent ? (c != L'\0' && !IsLineBreak(c)) : c == L'\t';
    };
    std::vector<int> listed;
    CDocLine* line = first;
    for (int y = firstLine; y <= lastLine && line && line->next; ++y, line = line->next) {
        if ((y < lastLine || endColumn >= 1) && passes(line)) {
            listed.push_back(y);
        }
    }
    int y = firstLine;
    CUndoList::GroupScope step(Doc().undoList);
    for (size_t k = 0; k < listed.size(); ++k) {
        while (y < listed[k]) {
            Current() = Current()->next;
            ++y;
        }
        if (indent) {
            CInsert command;
            command.text = BasicString<wchar_t>(L"\t");
            command.SetRange(0, y, 1, y);
            Session().Insert(command, Current(), UNDO_INSERT);
        } else {
            CDelete command;
            command.SetRange(0, y, 1, y);
            Session().Delete(command, Current(), UNDO_DELETE);
        }
    }
    const bool lastChanged = !listed.empty() && listed.back() == lastLine;
    // At the document's end the selection ends inside the last line; it moves with the text
    // only when that line changed.
    if (lastLine == Doc().linesTotal - 1 && endColumn >= 1 && lastChanged) {
        endColumn += indent ? 1 : -1;
        CTextPos& lower = startIsLower ? s.start : s.end;
        lower = CTextPos{endColumn, lastLine, 0.0f, 0};
        RecalcPos(lower);
        OrderEnds();
    }
    Current() = first;
    if (!listed.empty()) {
        move->SetCaretLineFrom(view->currentLine, endColumn, lastLine);
        move->UpdateCaretX();
    }
    move->EnsureCaretVisible(0, flags);
    *flags |= UPD_EDIT;
}

void CView_Text::SelectAll(UpdateFlags* flags)
{
    RequireMove();
    CSelection& s = Doc().selection;
    s.boxMode = 0;
    uint32_t bits = UPD_REDRAW;
    if (s.marginSelection || s.dragSelection) {
        bits |= UPD_FOCUS;
    }
    s.ClearSelection();
    *flags |= bits;
    CDocLine* last = Doc().lines.head;
    int lastLine = 0;
    while (last->next && last->next->next) {
        last = last->next;
        ++lastLine;
    }
    const int length = static_cast<int>(last->text.Length());
    s.selecting = 1;
    s.start = CTextPos{0, 0, 0.0f, 0};
    s.end = CTextPos{length, lastLine, Doc().RowWidth(last, last->rowCount), std::max(0, Doc().rowsTotal - 1)};
    s.first = s.start;
    s.second = s.end;
    UpdateFlags discarded = 0;
    PlaceCaret(length, lastLine, &discarded);
    *flags |= UPD_IME_END | UPD_CARET | UPD_REDRAW;
}

void CView_Text::SelectWord(UpdateFlags* flags)
{
    RequireMove();
    const int x = Caret().index;
    if (x < 0) {
        return;
    }
    const CDocLine* line = Current();
    const int visible = line->VisibleLength();
    const wchar_t c = UnitAt(line, x);
    const wchar_t c2 = x + 1 < visible ? UnitAt(line, x + 1) : L'\0';
    const bool pair = IsHighSurrogate(c) && IsLowSurrogate(c2);
    const int kind = pair ? GetCharBlockPair(c, c2) : GetCharBlock(c);
    if (kind == 1 || x >= visible) {
        return;
    }
    auto classAt = [line, visible](int pos) {
        const wchar_t u = UnitAt(line, pos);
        const wchar_t next = pos + 1 < visible ? UnitAt(line, pos + 1) : L'\0';
        return IsHighSurrogate(u) && IsLowSurrogate(next) ? GetCharBlockPair(u, next) : GetCharBlock(u);
    };
    auto sameCharacter = [line, c, c2, pair](int pos) {
        if (UnitAt(line, pos) != c) {
            return false;
        }
        return !pair || UnitAt(line, pos + 1) == c2;
    };
    int start = x;
    int end = x;
    if (kind == 0 && !Doc().format.groupDelimiters) {
        end = x + 1;
    } else {
        auto belongs = [&](int pos) { return kind == 0 ? sameCharacter(pos) : classAt(pos) == kind; };
        while (start > 0) {
            const int step = std::max(1, line->GetPrevCharLen(start));
            if (!belongs(start - step)) {
                break;
            }
            start -= step;
        }
        while (end < visible && belongs(end)) {
            end += std::max(1, line->GetCharLen(end));
        }
    }
    CSelection& s = Doc().selection;
    s.Reset();
    s.selecting = 1;
    s.start = CTextPos{start, Caret().line, 0.0f, 0};
    s.end = CTextPos{end, Caret().line, 0.0f, 0};
    RecalcPos(s.start);
    RecalcPos(s.end);
    OrderEnds();
    UpdateFlags discarded = 0;
    move->SetCaretLine(end, Caret().line);
    move->UpdateCaretX();
    move->EnsureCaretVisible(kCmdSelectWord, &discarded);
    *flags |= UPD_IME_END | UPD_CARET | UPD_REDRAW;
}

// ---- Table creation

void CView_Text::CreateTable(UpdateFlags* flags)
{
    RequireMove();
    *flags |= Doc().selection.Cancel();
    std::wstring table;
    {
        CTableMaker maker;
        table = maker.Make(Current()->text.c_str(), WrapColumns());
    }
    if (table.empty()) {
        *flags |= UPD_IME_END;
        return;
    }
    Caret().index = 0;
    move->UpdateCaretX();
    move->EnsureCaretVisible(0, flags);
    // The code goes with the table's insertion in one undo step; its line break stays.
    CUndoList::GroupScope step(Doc().undoList);
    CDelete command;
    command.SetRange(0, Caret().line, Current()->VisibleLength(), Caret().line);
    Session().Delete(command, Current(), UNDO_DELETE);
    InsertBlock(table.c_str(), flags);
}
