#include "view/CView_Draw_GDI.h"

#include <algorithm>
#include <cwchar>
#include <exception>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CSearchEngine.h"
#include "core/CSystemCalls.h"
#include "core/CharClass.h"
#include "view/CPaintErrors.h"
#include "view/CRowPainter.h"
#include "view/CUrlSpans.h"
#include "view/CView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "view/PaneMetrics.h"
#include "win/CSelectGuard.h"

namespace {

constexpr int kRulerBandHeight = 13;

// Keeps the text colour, background colour and mode of a DC for a scope.
class CTextStateGuard {
public:
    explicit CTextStateGuard(HDC dc)
        : dc_(dc), text_(::GetTextColor(dc)), background_(::GetBkColor(dc)), mode_(::GetBkMode(dc))
    {
    }
    ~CTextStateGuard()
    {
        ::SetTextColor(dc_, text_);
        ::SetBkColor(dc_, background_);
        ::SetBkMode(dc_, mode_);
    }
    CTextStateGuard(const CTextStateGuard&) = delete;
    CTextStateGuard& operator=(const CTextStateGuard&) = delete;

private:
    HDC dc_;
    COLORREF text_;
    COLORREF background_;
    int mode_;
};

HGDIOBJ Stock(int object)
{
    return ::GetStockObject(object);
}

// The highlight colour slot of a kind, or -1 for the kinds without a colour of their own.
int HighlightSlot(int kind)
{
    static constexpr int kSlots[26] = {-1, 1,  -1, 2,  -1, 3,  -1, 4,  5,  6,  7,  8,  9,
                                       10, -1, 11, 10, 12, 13, 13, 12, 14, 15, 16, 17, 18};
    return kind >= 0 && kind <= 25 ? kSlots[kind] : -1;
}

bool IsHighSurrogate(wchar_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Cells of the character at i other than TAB and U+3000.
int CharCells(const wchar_t* text, int i, int length)
{
    const wchar_t u = text[i];
    if (IsWideChar(u)) {
        return 2;
    }
    if (IsHighSurrogate(u) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
        return 2;
    }
    return 1;
}

// The next tab stop after x, not beyond the wrap width; x itself when the stop is 0.
float NextTabStop(float x, float tabPixels, float wrapWidth)
{
    if (tabPixels <= 0.0f) {
        return x;
    }
    const float next = (static_cast<float>(static_cast<int>(x / tabPixels)) + 1.0f) * tabPixels;
    return std::min(next, wrapWidth);
}

}  // namespace

CView_Draw_GDI::CView_Draw_GDI(CViewHost* owner)
    : CView_Draw_GDI(owner ? owner->HostInstance() : nullptr, owner ? owner->HostWindow() : nullptr,
                     owner ? owner->Program().BoxCaption() : L"")
{
}

CView_Draw_GDI::CView_Draw_GDI(HINSTANCE instance, HWND editWindow, const wchar_t* caption)
    : CView_Draw(instance, editWindow, WS_CHILD, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                 L"エディットビュー（Draw_GDI）を作成出来ませんでした", caption)
{
}

CView_Draw_GDI::~CView_Draw_GDI()
{
    ReleaseResources();
}

LRESULT CView_Draw_GDI::OnCreate(HWND window, UINT, WPARAM, LPARAM)
{
    buffer_.EnsureDesktopSized(window);
    memoryDc_ = buffer_.Dc();
    CreateResources();
    return 0;
}

LRESULT CView_Draw_GDI::OnDestroy(HWND, UINT, WPARAM, LPARAM)
{
    buffer_.Reset();
    memoryDc_ = nullptr;
    ReleaseResources();
    return 0;
}

void CView_Draw_GDI::CreateResources()
{
    if (!view || !view->doc) {
        return;
    }
    const CDocFormat& format = view->doc->format;
    const COLORREF* c = format.colors;
    LOGFONTW ruler = {};
    ruler.lfHeight = 12;
    ruler.lfCharSet = SHIFTJIS_CHARSET;
    ruler.lfOutPrecision = OUT_DEFAULT_PRECIS;
    ruler.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    ruler.lfQuality = DEFAULT_QUALITY;
    ruler.lfPitchAndFamily = FIXED_PITCH;
    std::wcscpy(ruler.lfFaceName, L"ＭＳ ゴシック");
    font_.Reset(::CreateFontIndirectW(&format.logFont));
    rulerFont_.Reset(::CreateFontIndirectW(&ruler));
    viewBackground_.Reset(::CreateSolidBrush(c[3]));
    selectionBackground_.Reset(::CreateSolidBrush(c[1]));
    selectedTextPen_.Reset(::CreatePen(PS_SOLID, 1, c[2]));
    searchHitBackground_.Reset(::CreateSolidBrush(c[19]));
    lineNumberBackground_.Reset(::CreateSolidBrush(c[16]));
    lineNumberBorder_.Reset(::CreatePen(PS_SOLID, 1, c[17]));
    rulerTextPen_.Reset(::CreatePen(PS_SOLID, 1, c[21]));
    rulerBackground_.Reset(::CreateSolidBrush(c[20]));
    underlinePen_.Reset(::CreatePen(PS_SOLID, 1, c[8]));
    urlPen_.Reset(::CreatePen(PS_SOLID, 1, c[23]));
    lineEndPen_.Reset(::CreatePen(PS_SOLID, 1, c[4]));
    tabPen_.Reset(::CreatePen(PS_SOLID, 1, c[6]));
    wideSpacePen_.Reset(::CreatePen(PS_DOT, 1, c[7]));
    selectedWideSpacePen_.Reset(::CreatePen(PS_DOT, 1, c[2]));
    bracketBrush_.Reset(::CreateSolidBrush(c[18]));
    resourcesReady_ = font_ && rulerFont_ && viewBackground_ && selectionBackground_ && selectedTextPen_ &&
                      searchHitBackground_ && lineNumberBackground_ && lineNumberBorder_ && rulerTextPen_ &&
                      rulerBackground_ && underlinePen_ && urlPen_ && lineEndPen_ && tabPen_ && wideSpacePen_ &&
                      selectedWideSpacePen_ && bracketBrush_;
}

void CView_Draw_GDI::ReleaseResources()
{
    resourcesReady_ = false;
    font_.Reset();
    rulerFont_.Reset();
    viewBackground_.Reset();
    selectionBackground_.Reset();
    selectedTextPen_.Reset();
    searchHitBackground_.Reset();
    lineNumberBackground_.Reset();
    lineNumberBorder_.Reset();
    rulerTextPen_.Reset();
    rulerBackground_.Reset();
    underlinePen_.Reset();
    urlPen_.Reset();
    lineEndPen_.Reset();
    tabPen_.Reset();
    wideSpacePen_.Reset();
    selectedWideSpacePen_.Reset();
    bracketBrush_.Reset();
}

int CView_Draw_GDI::Cell() const
{
    return std::max(Format().cellWidth, 1);
}

const CDocFormat& CView_Draw_GDI::Format() const
{
    return view->doc->format;
}

void CView_Draw_GDI::OnPaint(HWND window, CEditView* pane, CPaintContext& context)
{
    Paint(window, context, PaneStateOf(pane));
}

void CView_Draw_GDI::Paint(HWND window, CPaintContext& context, const CPaneState& state)
{
    // Declared first so that the boxes it holds are shown after EndPaint.
    CPaintErrors errors;
    PAINTSTRUCT paint = {};
    area_.TakeUpdateRegion(window);
    HDC dc = ::BeginPaint(window, &paint);
    RECT client = {};
    ::GetClientRect(window, &client);
    bool painted = false;
    try {
        if (buffer_.EnsureDesktopSized(hWnd ? hWnd : window)) {
            PaintBuffer(client, context, state, &paint.rcPaint);
            painted = true;
        }
    } catch (...) {
        // The failing step showed its message (held); the paint ends with what it drew.
        painted = buffer_.Dc() != nullptr;
    }
    if (dc && painted) {
        const RECT& r = paint.rcPaint;
        ::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, buffer_.Dc(), r.left, r.top, SRCCOPY);
    }
    ::EndPaint(window, &paint);
}

void CView_Draw_GDI::PaintBuffer(const RECT& client, CPaintContext& context, const CPaneState& state, const RECT* area)
{
    memoryDc_ = buffer_.Dc();
    if (!memoryDc_ && paneWindow && buffer_.EnsureDesktopSized(paneWindow)) {
        memoryDc_ = buffer_.Dc();
    }
    HDC dc = memoryDc_;
    if (!dc) {
        return;
    }
    area_.SetBounds(area ? *area : client);
    // Nothing outside the area is drawn, so the rows skipped there cannot show through.
    struct ClipGuard {
        HDC dc;
        int saved;
        ~ClipGuard() { ::RestoreDC(dc, saved); }
    } clip{dc, ::SaveDC(dc)};
    const RECT& bounds = area_.Bounds();
    ::IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    if (!area) {
        area_.DropRegion();
    } else if (area_.Region()) {
        ::ExtSelectClipRgn(dc, area_.Region(), RGN_AND);
    }
    if (!resourcesReady_) {
        // Objects that could not be made are tried again at every paint; until then the
        // pane shows only its background.
        CreateResources();
    }
    if (!view || !view->doc || !resourcesReady_) {
        ::FillRect(dc, &client, static_cast<HBRUSH>(Stock(WHITE_BRUSH)));
        return;
    }
    {
        CSelectGuard brush(dc, viewBackground_.Get());
        ::Rectangle(dc, -1, -1, client.right + 1, client.bottom + 1);
    }
    const CDocFormat& format = Format();
    CSelectGuard font(dc, font_.Get());
    if (format.rulerHeight > 0 && area_.Touches(0, std::max(kRulerBandHeight, format.rulerHeight) + 1)) {
        DrawRuler(context, state);
    }
    if (state.active) {
        DrawBackgrounds(context, state);
    }
    DrawRows(context, state);
    if (format.lineNumberMode == 1) {
        DrawLineNumbersLogical(context);
    } else if (format.lineNumberMode == 2) {
        DrawLineNumbersPhysical(context);
    }
    const CPaneGeometry g(format, *view, static_cast<float>(Cell()));
    if (format.underlineLine && state.active && state.caretScreenRow >= 0 && state.caretScreenRow <= g.visibleRows) {
        CSelectGuard pen(dc, underlinePen_.Get());
        const int y = g.rowHeight * (state.caretScreenRow + 1) - format.lineSpacing + g.textTop;
        ::MoveToEx(dc, 0, y, nullptr);
        ::LineTo(dc, Cell() * (g.marginColumns + g.visibleColumns), y);
    }
}

void CView_Draw_GDI::FillRowSpan(float row, float x1, float x2, HBRUSH brush)
{
    const CDocFormat& format = Format();
    const CPaneGeometry g(format, *view, static_cast<float>(Cell()));
    if (!(x1 <= static_cast<float>(g.visibleColumns) * g.cw + g.scroll && g.scroll <= x2)) {
        return;
    }
    const int left = static_cast<int>(g.lineNumberWidth + x1 - g.scroll + 1.0f);
    const int top = static_cast<int>(static_cast<float>(g.rowHeight) * row + static_cast<float>(g.textTop));
    const int right = static_cast<int>(std::min(x2, g.wrapWidth) + g.lineNumberWidth - g.scroll + 1.0f) + 1;
    const int bottom = top + format.fontHeight + format.lineSpacing + 1;
    CSelectGuard selectBrush(memoryDc_, brush);
    CSelectGuard selectPen(memoryDc_, Stock(NULL_PEN));
    ::Rectangle(memoryDc_, left, top, right, bottom);
}

int CView_Draw_GDI::IsBoxEdge(int index, int line, float x, int globalRow, const CDocLine& lineObject)
{
    if (!OrderBox()) {
        return 0;
    }
    const CSelection& selection = view->doc->selection;
    const CTextPos& first = selection.first;
    const CTextPos& second = selection.second;
    if (line < std::min(first.line, second.line) || line > std::max(first.line, second.line) ||
        globalRow < std::min(first.row, second.row) || globalRow > std::max(first.row, second.row)) {
        return 0;
    }
    if (first.x != second.x) {
        return 0;
    }
    if (x == first.x) {
        return 1;
    }
    if (x == first.x + static_cast<float>(Cell())) {
        const int before = index - lineObject.GetPrevCharLen(index);
        const int length = static_cast<int>(lineObject.text.Length());
        if (before >= 0 && before < length) {
            const wchar_t* text = lineObject.text.c_str();
            if (CharCells(text, before, length) == 2) {
                return 1;
            }
        }
    }
    return 0;
}

void CView_Draw_GDI::DrawBackgrounds(CPaintContext& context, const CPaneState& state)
{
    HDC dc = memoryDc_;
    CSelectGuard brush(dc, Stock(NULL_BRUSH));
    CSelectGuard pen(dc, Stock(NULL_PEN));
    CRowPainter rows(*this, context, state, static_cast<float>(Cell()));
    rows.DrawBackgrounds(*this, state.search && state.search->regex ? 3221 : 3222);
}

int CView_Draw_GDI::BeginBackgroundRow(const CRowWalk& walk)
{
    // The last row of a line goes on to its line break or the end of the text.
    return walk.LastRowOfLine() ? static_cast<int>(walk.line->text.Length()) + 1 : walk.RowEnd();
}

float CView_Draw_GDI::NextX(const CRowWalk& walk, int i, float x, int* units)
{
    const CDocFormat& format = Format();
    const CPaneGeometry g(format, *view, static_cast<float>(Cell()));
    const wchar_t* text = walk.line->text.c_str();
    const int length = static_cast<int>(walk.line->text.Length());
    *units = walk.line->GetCharLen(i);
    const wchar_t u = text[i];
    if (u == L'\t') {
        const float tabPixels = static_cast<float>(format.tabWidth) * g.cw;
        if (tabPixels <= 0.0f) {
            CSystemCalls::Get().MessageBoxW(nullptr, L"エラー：タブストップがゼロです", L"", MB_OK);
        }
        return NextTabStop(x, tabPixels, g.wrapWidth);
    }
    if (u == 0x3000) {
        return x + 2.0f * g.cw;
    }
    return x + static_cast<float>(CharCells(text, i, length)) * g.cw;
}

void CView_Draw_GDI::MarkBoxEdge(const CRowWalk& walk, int i, float x)
{
    const CDocFormat& format = Format();
    const CPaneGeometry g(format, *view, static_cast<float>(Cell()));
    if (IsBoxEdge(i, walk.lineNumber, x, view->firstRow + walk.k, *walk.line) &&
        x <= static_cast<float>(g.visibleColumns) * g.cw + g.scroll && g.scroll <= x) {
        const int left = static_cast<int>(g.lineNumberWidth + x - g.scroll + 1.0f);
        const int top = g.RowTop(walk.k);
        CSelectGuard bar(memoryDc_, selectionBackground_.Get());
        ::Rectangle(memoryDc_, left, top, left + 3, top + format.fontHeight + format.lineSpacing + 1);
    }
}

void CView_Draw_GDI::EndBackgroundRow(const CRowWalk&) {}

void CView_Draw_GDI::FillSpan(float row, float x1, float x2, bool selection)
{
    FillRowSpan(row, x1, x2, selection ? selectionBackground_.Get() : searchHitBackground_.Get());
}

void CView_Draw_GDI::DrawLineNumbersLogical(const CPaintContext& context)
{
    DrawLineNumbers(context, false);
}

void CView_Draw_GDI::DrawLineNumbersPhysical(const CPaintContext& context)
{
    DrawLineNumbers(context, true);
}

void CView_Draw_GDI::DrawLineNumbers(const CPaintContext&, bool physical)
{
    HDC dc = memoryDc_;
    const CEditDoc& doc = *view->doc;
    const CDocFormat& format = doc.format;
    const int cw = Cell();
    const CPaneGeometry g(format, *view, static_cast<float>(cw));
    CTextStateGuard textState(dc);
    CSelectGuard brush(dc, lineNumberBackground_.Get());
    CSelectGuard pen(dc, Stock(NULL_PEN));
    ::Rectangle(dc, 0, 0, cw * g.marginColumns + 1, g.rowHeight * g.visibleRows + g.textTop + 1);
    ::SetBkMode(dc, OPAQUE);
    const int place = doc.Settings().changedLineColorPlace;
    int rowsWalked = 0;
    for (CRowWalk walk(doc, *view); !walk.Done(); walk.Next()) {
        ++rowsWalked;
        if (!physical && walk.row != 0) {
            continue;
        }
        const bool changed = walk.lineNumber >= 0 && static_cast<size_t>(walk.lineNumber) < doc.lineStates.size() &&
                             doc.lineStates[static_cast<size_t>(walk.lineNumber)].modified != 0;
        const bool changedText = changed && (place == 1 || place == 3);
        const bool changedBack = changed && (place == 2 || place == 3);
        ::SetBkColor(dc, changedBack ? format.colors[14] : format.colors[12]);
        ::SetTextColor(dc, changedText ? format.colors[15] : format.colors[13]);
        if (!RowInArea(walk.k)) {
            continue;
        }
        const int number = physical ? view->firstRow + walk.k + 1 : walk.lineNumber + 1;
        wchar_t digits[32] = {};
        const int count = std::swprintf(digits, 32, L"%*d", std::min(format.lineNumberDigits, 20), number);
        if (count > 0) {
            ::TextOutW(dc, 1, g.RowTop(walk.k), digits, count);
        }
    }
    CSelectGuard border(dc, lineNumberBorder_.Get());
    const int xb = cw * g.marginColumns - cw / 2;
    ::MoveToEx(dc, xb, g.textTop, nullptr);
    ::LineTo(dc, xb, g.rowHeight * rowsWalked + g.textTop);
}

void CView_Draw_GDI::DrawRuler(const CPaintContext&, const CPaneState& state)
{
    HDC dc = memoryDc_;
    const CDocFormat& format = Format();
    const int cw = Cell();
    const CPaneGeometry geometry(format, *view, static_cast<float>(cw));
    const int g = geometry.marginColumns;
    const int s = view->scrollColumn;
    const int w = format.wrapColumns;
    const int rh = format.rulerHeight;
    CTextStateGuard textState(dc);
    CSelectGuard font(dc, rulerFont_.Get());
    CSelectGuard brush(dc, rulerBackground_.Get());
    {
        CSelectGuard noPen(dc, Stock(NULL_PEN));
        ::Rectangle(dc, 0, 0, (w - s + g) * cw + 3, kRulerBandHeight);
    }
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, format.colors[20]);
    ::SetTextColor(dc, format.colors[21]);
    CSelectGuard pen(dc, rulerTextPen_.Get());
    ::MoveToEx(dc, cw * g, rh - 1, nullptr);
    ::LineTo(dc, (w - s + g) * cw + 1, rh - 1);
    for (int k = 0; k < geometry.visibleColumns; ++k) {
        const int c = s + k;
        if (c > w) {
            break;
        }
        const int top = c % 10 == 0 ? 0 : (c % 5 == 0 ? (rh / 5) * 3 : rh - 3);
        const int x = (k + g) * cw;
        ::MoveToEx(dc, x, top, nullptr);
        ::LineTo(dc, x, rh);
        if (c % 10 == 0) {
            wchar_t label[16] = {};
            const int count = std::swprintf(label, 16, L"%d", c);
            if (count > 0) {
                ::TextOutW(dc, x + 2, 0, label, count);
            }
        }
    }
    if (state.active && state.caretScreenColumn >= 0) {
        const int old = ::SetROP2(dc, R2_NOT);
        CSelectGuard noPen(dc, Stock(NULL_PEN));
        ::Rectangle(dc, cw * (state.caretScreenColumn + g) + 1, 0, (state.caretScreenColumn + g + 1) * cw, rh - 1);
        ::SetROP2(dc, old);
    }
}

void CView_Draw_GDI::SetTextColorCached(COLORREF color)
{
    if (color != textColor_) {
        ::SetTextColor(memoryDc_, color);
        textColor_ = color;
    }
}

void CView_Draw_GDI::SetCharColor(const CPaintContext& context, const CHighlightState& state)
{
    const CDocFormat& format = Format();
    COLORREF color = keptColor_;
    if (context.selected) {
        color = format.colors[2];
    } else if (context.inUrl) {
        color = format.colors[23];
    } else if (context.highlight) {
        const int kind = state.kind >= 1000 ? state.kind - 1000 : state.kind;
        if (kind == 0) {
            color = format.colors[0];
        } else if (HighlightSlot(kind) >= 0) {
            color = format.highlightColors[HighlightSlot(kind)];
        }
        keptColor_ = color;
    } else {
        color = format.colors[0];
        keptColor_ = color;
    }
    SetTextColorCached(color);
}

void CView_Draw_GDI::DrawLineEndMark(int kind, float x, float y, bool selected)
{
    HDC dc = memoryDc_;
    const CDocFormat& format = Format();
    const int cw = Cell();
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const int h = format.fontHeight;
    if (kind == EOL_NONE) {
        const COLORREF previous = textColor_;
        SetTextColorCached(format.colors[5]);
        ::TextOutW(dc, x0, y0, L"[EOF]", 5);
        SetTextColorCached(previous);
        return;
    }
    POINT points[6] = {};
    DWORD counts[2] = {};
    switch (kind) {
    case EOL_CRLF: {
        const int ym = y0 - 2 + h / 2;
        points[0] = {x0 + cw - 1, y0 + 1};
        points[1] = {x0 + cw - 1, ym};
        points[2] = {x0 + 1, ym};
        points[3] = {x0 + 1 + cw / 2, ym - cw / 2};
        points[4] = {x0 + 1, ym};
        points[5] = {x0 + 1 + cw / 2, ym + cw / 2};
        counts[0] = 4;
        counts[1] = 2;
        break;
    }
    case EOL_LF: {
        const int yb = y0 - 2 + h;
        points[0] = {x0 + cw / 2, y0 + 1};
        points[1] = {x0 + cw / 2, yb};
        points[2] = {x0 + 2 * (cw / 2), yb - cw / 2};
        points[3] = {x0 + cw / 2, yb};
        points[4] = {x0, yb - cw / 2};
        counts[0] = 3;
        counts[1] = 2;
        break;
    }
    case EOL_CR: {
        const int ym = y0 + h / 2;
        points[0] = {x0 + cw - 1, ym};
        points[1] = {x0, ym};
        points[2] = {x0 + cw / 2, ym - cw / 2};
        points[3] = {x0, ym};
        points[4] = {x0 + cw / 2, ym + cw / 2};
        counts[0] = 3;
        counts[1] = 2;
        break;
    }
    default:
        return;
    }
    CSelectGuard pen(dc, selected ? selectedTextPen_.Get() : lineEndPen_.Get());
    ::PolyPolyline(dc, points, counts, 2);
}

void CView_Draw_GDI::DrawRows(CPaintContext& context, const CPaneState& state)
{
    HDC dc = memoryDc_;
    const CDocFormat& format = Format();
    CTextStateGuard textState(dc);
    ::SetTextColor(dc, format.colors[0]);
    textColor_ = format.colors[0];
    keptColor_ = format.colors[0];
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, 0);
    CSelectGuard brush(dc, Stock(NULL_BRUSH));
    CSelectGuard pen(dc, Stock(NULL_PEN));
    CRowPainter rows(*this, context, state, static_cast<float>(Cell()));
    rows.DrawRows(*this);
}

void CView_Draw_GDI::DrawUnderlines(CUrlSpans& urls)
{
    urls.DrawGdi(memoryDc_, urlPen_.Get(), view->scrollColumn, Format().wrapColumns);
}

void CView_Draw_GDI::DrawRow(CRowPainter& rows, CRowWalk& walk, bool visible)
{
    HDC dc = memoryDc_;
    CPaintContext& context = rows.Context();
    const CPaneState& state = rows.State();
    const CDocFormat& format = Format();
    const CPaneGeometry g(format, *view, static_cast<float>(Cell()));
    const int cw = Cell();
    const int h = format.fontHeight;
    const CDocLine& line = *walk.line;
    const wchar_t* text = line.text.c_str();
    const int length = static_cast<int>(line.text.Length());
    const int rowEnd = walk.RowEnd();
    const bool lastRow = walk.LastRowOfLine();
    const float tabPixels = static_cast<float>(format.tabWidth) * g.cw;
    const bool bracketsShown = context.bracketMatch && state.active && view->doc->selection.selecting == 0;
    context.currentY = static_cast<float>(g.RowTop(walk.k));
    float x = 0.0f;
    for (int i = walk.RowStart(); i <= length && (lastRow || i < rowEnd);) {
        rows.BeforeCharacter(walk, i, x);
        rows.MatchKeyword(text, i);
        const int x0 = static_cast<int>(context.currentX);
        const int y0 = static_cast<int>(context.currentY);
        const wchar_t u = text[i];
        if (CRowPainter::IsRowEnd(u)) {
            if (context.showEol && visible) {
                DrawLineEndMark(line.eolKind, context.currentX, context.currentY, context.selected);
            }
            break;
        }
        const int units = std::max(line.GetCharLen(i), 1);
        if (u == L'\t') {
            if (context.showTab && visible) {
                const POINT points[4] = {{x0 + cw / 4, y0 + 3 * h / 8 - 1},
                                         {x0 + 3 * cw / 4, y0 + h / 2},
                                         {x0 + cw / 4, y0 + 5 * h / 8},
                                         {x0 + 3 * cw / 4, y0 + h / 2}};
                const DWORD counts[2] = {2, 2};
                CSelectGuard pen(dc, context.selected ? selectedTextPen_.Get() : tabPen_.Get());
                ::PolyPolyline(dc, points, counts, 2);
            }
            x = NextTabStop(x, tabPixels, g.wrapWidth);
        } else if (u == 0x3000) {
            if (context.showWideSpace && visible) {
                CSelectGuard pen(dc, context.selected ? selectedWideSpacePen_.Get() : wideSpacePen_.Get());
                CSelectGuard brush(dc, context.selected ? static_cast<HGDIOBJ>(selectionBackground_.Get())
                                                        : Stock(NULL_BRUSH));
                ::Rectangle(dc, x0 + 2, y0 + 2, x0 + 2 * cw - 2, y0 + h - 2);
            }
            x += 2.0f * g.cw;
        } else {
            SetCharColor(context, rows.Scan());
            if (bracketsShown && visible) {
                for (const CPaneState::Mark& mark : state.brackets) {
                    if (mark.index >= 0 && mark.index == i && mark.line == walk.lineNumber) {
                        CSelectGuard brush(dc, bracketBrush_.Get());
                        CSelectGuard pen(dc, Stock(NULL_PEN));
                        ::Rectangle(dc, x0, y0, x0 + cw + 1, y0 + h + 1);
                    }
                }
            }
            if (visible && x >= g.scroll - g.cw && x <= static_cast<float>(g.visibleColumns) * g.cw + g.scroll) {
                ::TextOutW(dc, x0, y0, text + i, std::min(units, length - i));
            }
            x += static_cast<float>(CharCells(text, i, length)) * g.cw;
            if (context.selected || context.inUrl) {
                keptColor_ = format.colors[0];
            }
        }
        rows.MatchClose(text, i + units - 1);
        i += units;
    }
}
