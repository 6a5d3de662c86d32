#include "view/CView_Move.h"

#include <algorithm>
#include <cmath>

#include "core/CCommand.h"
#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CSystemCalls.h"
#include "core/CommandIds.h"
#include "view/CCaret.h"
#include "view/CView.h"

namespace {

// The row margin of EnsureCaretVisible applies only to panes with at least this many rows.
constexpr int kMarginMinRows = 6;

constexpr wchar_t kTitle[] = L"タルベルエディタ";

// The arrow a mode step stands for, whether shifted or not.
int ArrowOf(int id)
{
    if (IsCommandIn(static_cast<uint32_t>(id), kCmdExtendLeft, kCmdExtendDown)) {
        return id - static_cast<int>(kCmdExtendLeft - kCmdLeft);
    }
    return id;
}

bool IsHorizontal(int id)
{
    switch (id) {
    case kCmdLeft:
    case kCmdRight:
    case kCmdLineStart:
    case kCmdLineEnd:
    case kCmdExtendLeft:
    case kCmdExtendRight:
    case kCmdExtendLineStart:
    case kCmdExtendLineEnd:
        return true;
    default:
        return false;
    }
}

bool IsFindLike(int id)
{
    return id == kCmdUndo || id == kCmdRedo || id == kCmdFind || id == kCmdSelectWord;
}

}  // namespace

CView_Move::CView_Move(HINSTANCE instance, HWND editWindow, const wchar_t* failureText)
{
    hInstance = instance;
    hParent = editWindow;
    if (!editWindow) {
        return;
    }
    const HWND window = ::CreateWindowExW(0, L"EDITVIEW", nullptr, WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT,
                                          CW_USEDEFAULT, CW_USEDEFAULT, editWindow, nullptr, instance, this);
    if (!window) {
        CSystemCalls::Get().MessageBoxW(editWindow, failureText, kTitle, MB_OK);
    }
}

CView_Move::~CView_Move()
{
    // The hidden window belongs to the edit window and goes with it.
    hInstance = nullptr;
    hWnd = nullptr;
    hParent = nullptr;
}

CEditDoc& CView_Move::Doc() const
{
    return *view->doc;
}

CCaret& CView_Move::Caret() const
{
    return *view->caret;
}

CDocLine*& CView_Move::Current() const
{
    return *view->currentLine;
}

int CView_Move::WrapColumns() const
{
    return Doc().format.wrapColumns;
}

int CView_Move::BoxFlag() const
{
    return Doc().selection.boxMode ? 1 : 0;
}

int CView_Move::RowStart(int r) const
{
    return Current()->GetRowStart(r);
}

int CView_Move::LineEnd() const
{
    return Current()->VisibleLength();
}

bool CView_Move::OnLastRowOfLine() const
{
    return Caret().rowInLine >= Current()->rowCount - 1;
}

bool CView_Move::OnLastRowOfDocument() const
{
    return Caret().row >= Doc().rowsTotal - 1;
}

bool CView_Move::OnLastLine(const CDocLine* line) const
{
    return !line->next || !line->next->next;
}

int CView_Move::ClampColumn(int column) const
{
    return std::max(0, std::min(column, WrapColumns() - 1 + BoxFlag()));
}

int CView_Move::ClampScreenColumn(int screenColumn) const
{
    return std::min(screenColumn, WrapColumns() - 1 + BoxFlag() - view->scrollColumn);
}

float CView_Move::ClampX(float x) const
{
    const float limit = static_cast<float>(WrapColumns() - 1 + BoxFlag()) * Unit();
    return std::max(0.0f, std::min(x, limit));
}

void CView_Move::PlaceVirtual(int column, float x)
{
    CCaret& caret = Caret();
    caret.index = -1;
    caret.column = ClampColumn(column);
    caret.screenColumn = ClampScreenColumn(column - view->scrollColumn);
    caret.x = ClampX(x);
}

void CView_Move::ResetDeficits()
{
    Caret().columnDeficit = 0;
    Caret().pixelDeficit = 0.0f;
}

void CView_Move::ShowBox(const wchar_t* text)
{
    CSystemCalls::Get().MessageBoxW(paneWindow, text, kTitle, MB_OK);
}

void CView_Move::RecomputeScreenColumn()
{
    Caret().screenColumn = ClampScreenColumn(Caret().column - view->scrollColumn);
}

// ---------------------------------------------------------------------------------------
// Rows and lines

int CView_Move::RowUp()
{
    CCaret& caret = Caret();
    if (caret.row <= 0) {
        return 0;
    }
    if (caret.rowInLine <= 0) {
        if (!Current()->prev) {
            return 0;
        }
        Current() = Current()->prev;
        caret.rowInLine = Current()->rowCount - 1;
        --caret.line;
    } else {
        --caret.rowInLine;
    }
    --caret.row;
    --caret.screenRow;
    return 1;
}

int CView_Move::RowDown()
{
    CCaret& caret = Caret();
    if (OnLastRowOfDocument()) {
        return 0;
    }
    if (caret.rowInLine + 1 < Current()->rowCount) {
        ++caret.rowInLine;
    } else {
        if (OnLastLine(Current())) {
            return 0;
        }
        Current() = Current()->next;
        caret.rowInLine = 0;
        ++caret.line;
    }
    ++caret.row;
    ++caret.screenRow;
    return 1;
}

int CView_Move::NextLineStart()
{
    CCaret& caret = Caret();
    if (OnLastLine(Current())) {
        return 0;
    }
    const int rowsLeft = Current()->rowCount - caret.rowInLine;
    Current() = Current()->next;
    caret.row += rowsLeft;
    caret.screenRow += rowsLeft;
    caret.rowInLine = 0;
    ++caret.line;
    caret.index = 0;
    return 1;
}

// ---------------------------------------------------------------------------------------
// Selection

uint32_t CView_Move::CancelSelection()
{
    return UpdateLow(Doc().selection.Cancel());
}

void CView_Move::AnchorAndExtend()
{
    CSelection& selection = Doc().selection;
    const CCaret& caret = Caret();
    const CTextPos here{caret.index, caret.line, caret.x, caret.row};
    if (!selection.selecting) {
        selection.start = here;
        selection.selecting = 1;
    }
    selection.end = here;
}

// ---------------------------------------------------------------------------------------
// Mode steps

int CView_Move::MoveNormal(int id)
{
    CCaret& caret = Caret();
    switch (ArrowOf(id)) {
    case kCmdLeft:
        ResetDeficits();
        if (caret.row == 0 && caret.rowInLine == 0 && caret.index == 0) {
            return 0;
        }
        if (caret.index <= 0) {
            // From a line start to the end of the previous line, whatever row this is on.
            if (!Current()->prev) {
                return 0;
            }
            const int rowsBack = caret.rowInLine + 1;
            Current() = Current()->prev;
            caret.rowInLine = Current()->rowCount - 1;
            caret.row -= rowsBack;
            caret.screenRow -= rowsBack;
            --caret.line;
            caret.index = LineEnd();
            return 1;
        }
        caret.index -= std::max(1, PrevCharStep());
        return 1;
    case kCmdRight:
        ResetDeficits();
        if (caret.index >= LineEnd()) {
            return NextLineStart();
        }
        caret.index += std::max(1, NextCharStep());
        return 1;
    case kCmdUp:
        return RowUp();
    case kCmdDown:
        return RowDown();
    default:
        return 1;
    }
}

int CView_Move::MoveFree(int id)
{
    CCaret& caret = Caret();
    const float unit = Unit();
    switch (ArrowOf(id)) {
    case kCmdLeft:
        ResetDeficits();
        if (caret.row == 0 && caret.index == 0) {
            return 0;
        }
        if (caret.index != -1) {
            return MoveNormal(kCmdLeft);
        }
        --caret.column;
        --caret.screenColumn;
        caret.x -= unit;
        if (caret.x >= Doc().RowWidth(Current(), caret.rowInLine + 1) + unit) {
            return 1;
        }
        // Back at the text: the caret stands at the row's end position.
        caret.index = RowEndPosition(caret.rowInLine);
        return 1;
    case kCmdRight:
        ResetDeficits();
        if (OnLastRowOfDocument() && caret.column >= WrapColumns() - 1) {
            return 0;
        }
        if (caret.column >= WrapColumns() - 1) {
            if (!RowDown()) {
                return 0;
            }
            caret.index = RowStart(caret.rowInLine);
            view->scrollColumn = 0;
            return 1;
        }
        if (caret.index == -1) {
            PlaceVirtual(caret.column + 1, caret.x + unit);
            return 1;
        }
        if (OnLastRowOfLine() && caret.index >= LineEnd()) {
            EnterVirtualFromLineEnd();
            return 1;
        }
        return MoveNormal(kCmdRight);
    case kCmdUp:
    case kCmdDown: {
        ResetDeficits();
        const int moved = ArrowOf(id) == kCmdUp ? RowUp() : RowDown();
        if (!moved) {
            return 0;
        }
        caret.index = OnLastRowOfLine() && BeyondRowText(caret.rowInLine) ? -1 : 0;
        return 1;
    }
    default:
        return 1;
    }
}

int CView_Move::MoveIndent(int id)
{
    CCaret& caret = Caret();
    const float unit = Unit();
    const float tab = static_cast<float>(Doc().format.tabWidth) * unit;
    switch (ArrowOf(id)) {
    case kCmdLeft: {
        ResetDeficits();
        if (caret.row == 0 && caret.index == 0) {
            return 0;
        }
        if (caret.index != -1) {
            return MoveNormal(kCmdLeft);
        }
        const float x = IndentStepLeft(caret.x);
        const float rowWidth = Doc().RowWidth(Current(), caret.rowInLine + 1);
        if (x >= rowWidth + unit) {
            PlaceVirtual(static_cast<int>(x / unit), x);
            return 1;
        }
        caret.index = LineEnd();
        caret.column = ClampColumn(static_cast<int>(rowWidth / unit));
        RecomputeScreenColumn();
        return 1;
    }
    case kCmdRight: {
        ResetDeficits();
        if (caret.index != -1) {
            if (OnLastRowOfDocument() && caret.index >= LineEnd()) {
                return 0;
            }
            // Inside the text a character step; at the line end the next line's start.
            return MoveNormal(kCmdRight);
        }
        const float x = IndentStepRight(caret.x);
        if (x < static_cast<float>(WrapColumns()) * unit) {
            PlaceVirtual(static_cast<int>(x / unit), x);
            return 1;
        }
        if (!RowDown()) {
            return 0;
        }
        caret.index = RowStart(caret.rowInLine);
        view->scrollColumn = 0;
        return 1;
    }
    case kCmdUp:
    case kCmdDown: {
        ResetDeficits();
        const int moved = ArrowOf(id) == kCmdUp ? RowUp() : RowDown();
        if (!moved) {
            return 0;
        }
        const float x = caret.x;
        const bool before = Doc().format.beforeIndent != 0;
        float stop = 0.0f;
        if (tab > 0.0f) {
            if (before) {
                stop = x < unit ? 0.0f : (std::trunc((x - unit) / tab) + 1.0f) * tab;
            } else {
                stop = std::trunc(x / tab) * tab;
            }
        }
        const float rowEnd = Doc().RowWidth(Current(), caret.rowInLine + 1) + unit;
        if (OnLastRowOfLine() && (before ? x >= rowEnd : stop >= rowEnd)) {
            PlaceVirtual(static_cast<int>(stop / unit), stop);
            return 1;
        }
        caret.index = 0;
        return 1;
    }
    default:
        return 1;
    }
}

int CView_Move::MoveBox(int id)
{
    CCaret& caret = Caret();
    if (ArrowOf(id) != kCmdRight) {
        return MoveFree(id);
    }
    ResetDeficits();
    if (caret.column >= WrapColumns()) {
        return 0;
    }
    if (caret.index == -1) {
        PlaceVirtual(caret.column + 1, caret.x + Unit());
        return 1;
    }
    if (caret.index >= RowEndPosition(caret.rowInLine)) {
        EnterVirtualFromRowEnd();
        return 1;
    }
    return MoveNormal(kCmdRight);
}

int CView_Move::MovePage(int id)
{
    CCaret& caret = Caret();
    const int fullRows = std::max(1, view->fullRows);
    switch (id) {
    case kCmdLineStart:
    case kCmdExtendLineStart: {
        ResetDeficits();
        const int start = RowStart(caret.rowInLine);
        if (caret.column != 0) {
            caret.index = start;
            return 1;
        }
        if (!Doc().Settings().homeToTab) {
            return 0;
        }
        const int end = RowEndPosition(caret.rowInLine);
        int p = start;
        while (p < end && Current()->text[static_cast<size_t>(p)] == L'\t') {
            ++p;
        }
        if (p == caret.index) {
            return 0;
        }
        caret.index = p;
        return 1;
    }
    case kCmdLineEnd:
    case kCmdExtendLineEnd: {
        ResetDeficits();
        const int end = RowEndPosition(caret.rowInLine);
        if (caret.index == end) {
            return 0;
        }
        caret.index = end;
        return 1;
    }
    case kCmdPageUp:
    case kCmdExtendPageUp: {
        if (caret.row <= 0) {
            return 0;
        }
        if (view->firstRow > 0) {
            ScrollRows(kCmdScrollUp, std::min(view->firstRow, fullRows));
        }
        const int steps = std::min(caret.row, fullRows);
        for (int i = 0; i < steps; ++i) {
            MoveArrow(kCmdUp);
        }
        caret.screenRow = caret.row - view->firstRow;
        return 1;
    }
    case kCmdPageDown:
    case kCmdExtendPageDown: {
        if (OnLastRowOfDocument()) {
            return 0;
        }
        const int rows = Doc().rowsTotal;
        if (view->firstRow + fullRows < rows) {
            ScrollRows(kCmdScrollDown, fullRows);
        }
        const int steps = rows - caret.row <= fullRows ? rows - caret.row - 1 : fullRows;
        for (int i = 0; i < steps; ++i) {
            MoveArrow(kCmdDown);
        }
        caret.screenRow = caret.row - view->firstRow;
        return 1;
    }
    default:
        return 1;
    }
}

int CView_Move::MoveArrow(int id)
{
    const CEditDoc& doc = Doc();
    if (doc.selection.boxMode) {
        return MoveBox(id);
    }
    if (doc.format.freeCursor) {
        return MoveFree(id);
    }
    if (doc.format.indentCursor) {
        return MoveIndent(id);
    }
    return MoveNormal(id);
}

void CView_Move::DoCursorCommand(int id, UpdateFlags* flags)
{
    if (!IsCursorCommand(static_cast<uint32_t>(id))) {
        return;
    }
    const uint32_t command = static_cast<uint32_t>(id);
    CCaret& caret = Caret();
    const bool shifted = command >= kCmdExtendLeft;
    const bool box = Doc().selection.boxMode != 0;
    const int32_t firstRowBefore = view->firstRow;
    const int32_t scrollColumnBefore = view->scrollColumn;
    if (!shifted) {
        if (!box) {
            *flags |= CancelSelection();
        } else {
            *flags |= UPD_REDRAWACTIVE;
        }
    }
    if (caret.index == -1 && command >= kCmdExtendLineStart) {
        // The selection starts at the line end, not in virtual space. Leaving box mode or the
        // free cursor's box copy needs the update step, so the cancel's bits are kept.
        *flags |= CancelSelection();
        FixCaretAtLineEnd();
        caret.column = ClampColumn(caret.column);
        if (command >= kCmdExtendPageUp) {
            UpdateCaretIndex();
        } else {
            UpdateCaretX();
        }
    }
    if (shifted) {
        AnchorAndExtend();
        *flags |= UPD_REDRAWACTIVE;
    }
    const int arrow = ArrowOf(id);
    const bool isArrow = IsCommandIn(static_cast<uint32_t>(arrow), kCmdLeft, kCmdDown);
    const int moved = isArrow ? MoveArrow(id) : MovePage(id);
    if (moved && caret.index != -1) {
        if (IsHorizontal(id)) {
            UpdateCaretX();
        } else {
            UpdateCaretIndex();
        }
    }
    // A move within the shown text repaints what shows the caret's place; a scroll, a page
    // key or a selection repaints the pane.
    const bool scrolled = view->firstRow != firstRowBefore || view->scrollColumn != scrollColumnBefore;
    const bool paneRepainted = scrolled || (UpdateLow(*flags) & UPD_REDRAWACTIVE) != 0;
    *flags |= (paneRepainted ? UPD_REDRAWACTIVE : UPD_REDRAWLINES) | UPD_CARET;
    if (shifted) {
        AnchorAndExtend();
        const CSelection& selection = Doc().selection;
        if (selection.start.line == selection.end.line && selection.start.column == selection.end.column) {
            *flags |= CancelSelection();
        }
    }
    if (box && !shifted) {
        AnchorAndExtend();
    }
    EnsureCaretVisible(id, flags);
}

void CView_Move::UpdateCaretX()
{
    if (Caret().index == -1 || !WalkToIndexRow()) {
        return;
    }
    MeasureCaretX();
}

bool CView_Move::WalkToIndexRow()
{
    CCaret& caret = Caret();
    CDocLine* line = Current();
    if (caret.rowInLine > line->rowCount - 1) {
        // The row record no longer fits the line: keep the global row consistent with it.
        const int excess = caret.rowInLine - (line->rowCount - 1);
        caret.rowInLine -= excess;
        caret.row -= excess;
        caret.screenRow -= excess;
        ShowBox(L"警告：カーソル位置の設定で行数が変わりました");
    }
    while (RowStart(caret.rowInLine) > caret.index) {
        if (caret.rowInLine == 0 || !RowUp()) {
            ShowBox(L"ＰＧエラー：カーソル位置が不正です");
            return false;
        }
    }
    for (;;) {
        const int lastRowExtra = caret.rowInLine == line->rowCount - 1 ? line->eolLength : 0;
        if (caret.index < RowStart(caret.rowInLine + 1) + lastRowExtra) {
            return true;
        }
        if (caret.rowInLine >= line->rowCount - 1 || !RowDown()) {
            ShowBox(L"ＰＧエラー：カーソル位置が不正です");
            return false;
        }
    }
}

void CView_Move::SetCaretFromPoint(int x, int y)
{
    CCaret& caret = Caret();
    const CDocFormat& format = Doc().format;
    RecomputeScreenColumn();
    caret.screenRow = caret.row - view->firstRow;
    const int rowHeight = std::max(1, format.fontHeight + format.lineSpacing);
    const int dy = (y - format.rulerHeight - format.rulerGap) / rowHeight - caret.screenRow;
    for (int i = 0; i < std::abs(dy); ++i) {
        if (!MoveArrow(dy > 0 ? kCmdDown : kCmdUp)) {
            break;
        }
    }
    ResetDeficits();
    const int column = ClampColumn(ColumnFromPoint(x));
    caret.column = column;
    caret.x = ClampX(static_cast<float>(column) * Unit());
    if (PointBeyondRow()) {
        if (format.freeCursor) {
            caret.index = -1;
            RecomputeScreenColumn();
            caret.rowOffset = -1;
            return;
        }
        caret.column = ClampColumn(Doc().RowColumns(Current(), caret.rowInLine + 1));
        caret.x = ClampX(Doc().RowWidth(Current(), caret.rowInLine + 1));
    }
    UpdateCaretIndex();
}

// ---------------------------------------------------------------------------------------
// Scrolling

int CView_Move::ScrollRow(int id)
{
    CView& v = *view;
    if (!v.firstLine) {
        return 0;
    }
    if (id == kCmdScrollUp) {
        if (v.firstRowInLine > 0) {
            --v.firstRowInLine;
        } else if (v.firstLine->prev) {
            v.firstLine = v.firstLine->prev;
            v.firstRowInLine = v.firstLine->rowCount - 1;
            --v.firstLineNumber;
        } else {
            return 0;
        }
        --v.firstRow;
        return 1;
    }
    if (id == kCmdScrollDown) {
        const bool rowsLeft = v.firstRowInLine + 1 < v.firstLine->rowCount || !OnLastLine(v.firstLine);
        const bool exactAllows = !Doc().format.exactScroll || v.fullRows < Doc().rowsTotal - v.firstRow;
        if (!rowsLeft || !exactAllows) {
            return 0;
        }
        if (v.firstRowInLine + 1 >= v.firstLine->rowCount) {
            v.firstLine = v.firstLine->next;
            v.firstRowInLine = 0;
            ++v.firstLineNumber;
        } else {
            ++v.firstRowInLine;
        }
        ++v.firstRow;
        return 1;
    }
    return 1;
}

void CView_Move::ScrollRows(int id, int count)
{
    // A scroll that fails at the limit does not end the loop: the count is what was asked.
    for (int i = 0; i < count; ++i) {
        if (!ScrollRow(id)) {
            break;
        }
    }
}

void CView_Move::EnsureCaretVisible(int id, UpdateFlags* flags)
{
    CCaret& caret = Caret();
    CView& v = *view;
    const CDocFormat& format = Doc().format;
    const int fullRows = std::max(1, v.fullRows);
    const bool marginPane = fullRows >= kMarginMinRows && IsFindLike(id);
    auto scrolled = [&]() {
        caret.screenRow = caret.row - v.firstRow;
        *flags |= UPD_REDRAWACTIVE | UPD_CARET;
    };
    caret.screenRow = caret.row - v.firstRow;
    if (caret.screenRow < 0) {
        ScrollRows(kCmdScrollUp, -caret.screenRow);
        scrolled();
    }
    if (marginPane && caret.screenRow == 0) {
        ScrollRows(kCmdScrollUp, format.marginTopBottom);
        scrolled();
    }
    if (caret.screenRow > fullRows - 1) {
        ScrollRows(kCmdScrollDown, caret.screenRow - fullRows + 1);
        scrolled();
    }
    if (marginPane && caret.screenRow == fullRows - 1) {
        ScrollRows(kCmdScrollDown, format.marginTopBottom);
        scrolled();
    }
    if (caret.screenColumn < format.marginLeft && v.scrollColumn > 0) {
        v.scrollColumn = std::max(0, v.scrollColumn - format.marginLeft + caret.screenColumn);
        RecomputeScreenColumn();
        *flags |= UPD_REDRAWACTIVE | UPD_CARET;
    }
    if (caret.screenColumn > v.fullColumns - format.marginRight - 1) {
        v.scrollColumn += format.marginRight + 1 + caret.screenColumn - v.fullColumns;
        RecomputeScreenColumn();
        *flags |= UPD_REDRAWACTIVE | UPD_CARET;
    }
    const int rows = Doc().rowsTotal;
    if (format.exactScroll && v.firstRow > 0 && v.firstRow + fullRows > rows) {
        ScrollRows(kCmdScrollUp, std::min(v.firstRow + fullRows - rows, v.firstRow));
        scrolled();
    }
}

void CView_Move::FixCaretAtLineEnd()
{
    CCaret& caret = Caret();
    if (caret.index != -1) {
        return;
    }
    caret.index = LineEnd();
    CSelection& selection = Doc().selection;
    if (selection.selecting) {
        selection.end = CTextPos{caret.index, caret.line, caret.x, caret.row};
    }
}

void CView_Move::FixCaretAtRowEnd()
{
    CCaret& caret = Caret();
    if (caret.index == -1) {
        caret.index = RowEndPosition(caret.rowInLine);
    }
}

void CView_Move::GetDragScroll(LPARAM point, POINT* result)
{
    const int x = static_cast<short>(LOWORD(point));
    const int y = static_cast<short>(HIWORD(point));
    RECT client{};
    if (paneWindow) {
        ::GetClientRect(paneWindow, &client);
    }
    const CDocFormat& format = Doc().format;
    auto outside = [](int value, int limit, int step) {
        if (value < -120) {
            return -3 * step;
        }
        if (value < -60) {
            return -2 * step;
        }
        if (value < 0) {
            return -step;
        }
        if (value > limit + 120) {
            return limit + 3 * step;
        }
        if (value > limit + 60) {
            return limit + 2 * step;
        }
        if (value > limit) {
            return limit + step;
        }
        return value;
    };
    result->x = outside(x, client.right, format.cellWidth);
    result->y = outside(y, client.bottom, format.fontHeight);
}

void CView_Move::ToDocumentStart()
{
    CView& v = *view;
    CDocLine* first = Doc().lines.head;
    Current() = first;
    v.firstLine = first;
    v.firstRowInLine = 0;
    v.scrollColumn = 0;
    v.firstRow = 0;
    v.firstLineNumber = 0;
    Caret().MoveToStart();
}

int CView_Move::GoToLine(int mode, int number)
{
    if (number < 1) {
        return 0;
    }
    ToDocumentStart();
    CCaret& caret = Caret();
    int stepped = 0;
    // Each step scrolls the view and moves the caret one row down; once the caret stands on
    // the document's last row no step can get further, whatever the number asked for.
    for (int done = 1; mode == 0 ? done < number : caret.line + 1 < number; ++done) {
        if (!MoveNormal(kCmdDown)) {
            break;
        }
        ScrollRow(kCmdScrollDown);
        stepped = 1;
    }
    // A row step leaves the index at the line start; on a wrapped row it belongs to the row.
    caret.index = RowStart(caret.rowInLine);
    return stepped;
}

// ---------------------------------------------------------------------------------------
// Caret placement

void CView_Move::SetCaretLine(int index, int line)
{
    if (line <= Doc().linesTotal / 2) {
        SetCaretLineFromFirst(index, line);
    } else {
        SetCaretLineFromLast(index, line);
    }
}

void CView_Move::SetCaretLineFromFirst(int index, int line)
{
    CCaret& caret = Caret();
    CDocLine* current = Doc().lines.head;
    int row = 0;
    int reached = 0;
    while (reached < line && !OnLastLine(current)) {
        row += current->rowCount;
        current = current->next;
        ++reached;
    }
    Current() = current;
    caret.index = index;
    caret.line = reached;
    caret.row = row;
    caret.rowInLine = 0;
    caret.column = 0;
    caret.screenRow = row - view->firstRow;
}

void CView_Move::SetCaretLineFromLast(int index, int line)
{
    CCaret& caret = Caret();
    const CEditDoc& doc = Doc();
    const int lastNumber = std::max(0, doc.linesTotal - 1);
    line = std::min(line, lastNumber);
    // The sentinel is the list's tail; the last line stands before it.
    CDocLine* current = doc.lines.tail && doc.lines.tail->prev ? doc.lines.tail->prev : doc.lines.head;
    int row = doc.rowsTotal - current->rowCount;
    int reached = lastNumber;
    while (reached > line && current->prev) {
        current = current->prev;
        row -= current->rowCount;
        --reached;
    }
    Current() = current;
    caret.index = index;
    caret.line = reached;
    caret.row = row;
    caret.rowInLine = 0;
    caret.column = 0;
    caret.screenRow = row - view->firstRow;
}

void CView_Move::SetCaretLineFrom(CDocLine** current, int index, int line)
{
    CCaret& caret = Caret();
    CDocLine* at = *current;
    int row = caret.row - caret.rowInLine;
    int reached = caret.line;
    while (reached > line && at->prev) {
        at = at->prev;
        row -= at->rowCount;
        --reached;
    }
    while (reached < line && !OnLastLine(at)) {
        row += at->rowCount;
        at = at->next;
        ++reached;
    }
    *current = at;
    caret.index = index;
    caret.line = reached;
    caret.row = row;
    caret.rowInLine = 0;
    caret.column = 0;
    caret.screenRow = row - view->firstRow;
}

void CView_Move::SetCaretPos(CDocLine** current, int index, int line)
{
    SetCaretLineFrom(current, index, line);
    UpdateCaretX();
}

void CView_Move::SetCaretToCommand(const CCommand& command)
{
    switch (command.kind) {
    case UNDO_INSERT:
    case UNDO_BOXINSERT:
        SetCaretPos(view->currentLine, command.x2, command.y2);
        break;
    case UNDO_DELETE:
    case UNDO_BACKDELETE:
    case UNDO_BOXDELETE:
    case UNDO_DELETESELECTION:
        SetCaretPos(view->currentLine, command.x1, command.y1);
        break;
    default:
        break;
    }
}

void CView_Move::AdvancePos(const wchar_t* text, int* column, int* line)
{
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\r' || *p == L'\n') {
            if (*p == L'\r' && p[1] == L'\n') {
                ++p;
            }
            ++*line;
            *column = 0;
        } else {
            ++*column;
        }
    }
}
