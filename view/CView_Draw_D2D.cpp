#include "view/CView_Draw_D2D.h"

#include <dwrite.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "core/CD2DContext.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CSearchEngine.h"
#include "core/CTextMeasure.h"
#include "view/CPaintErrors.h"
#include "view/CRowPainter.h"
#include "view/CUrlSpans.h"
#include "view/CView.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "view/PaneMetrics.h"

namespace {

constexpr float kFarRight = 96000.0f;
constexpr float kRulerBandHeight = 13.0f;

UINT32 ToRgb(COLORREF color)
{
    return (static_cast<UINT32>(GetRValue(color)) << 16) | (static_cast<UINT32>(GetGValue(color)) << 8) |
           static_cast<UINT32>(GetBValue(color));
}

// The highlight colour slot of a kind, -1 for the kinds without a brush, -2 for kind 0 (the
// display text colour).
int KindSlot(int kind)
{
    static constexpr int kSlots[26] = {-2, 1,  -1, 2,  -1, 3,  -1, 4,  5,  6,  7,  8,  9,
                                       10, -1, 11, 10, 12, 13, 13, 12, 14, 15, 16, 17, 18};
    return kind >= 0 && kind <= 25 ? kSlots[kind] : -1;
}

D2D1_RECT_F Rect(float left, float top, float right, float bottom)
{
    return D2D1::RectF(left, top, right, bottom);
}

}  // namespace

CView_Draw_D2D::CView_Draw_D2D(CViewHost* owner)
    : CView_Draw_D2D(owner ? owner->HostInstance() : nullptr, owner ? owner->HostWindow() : nullptr,
                     owner ? owner->Program().Direct2D() : nullptr, owner ? owner->Program().BoxCaption() : L"")
{
}

CView_Draw_D2D::CView_Draw_D2D(HINSTANCE instance, HWND editWindow, CD2DContext* context, const wchar_t* caption)
    : CView_Draw(instance, editWindow, WS_CHILD, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                 L"エディットビュー（Draw_D2D）を作成出来ませんでした", caption),
      d2d_(context)
{
}

CView_Draw_D2D::~CView_Draw_D2D()
{
    ReleaseResources();
}

LRESULT CView_Draw_D2D::OnCreate(HWND, UINT, WPARAM, LPARAM)
{
    if (d2d_) {
        d2d_->EnsureCreated();
    }
    CreateResources();
    if (d2d_) {
        d2d_->CreateRenderingParams();
    }
    return 0;
}

LRESULT CView_Draw_D2D::OnDestroy(HWND, UINT, WPARAM, LPARAM)
{
    ReleaseResources();
    return 0;
}

const CDocFormat& CView_Draw_D2D::Format() const
{
    return view->doc->format;
}

void CView_Draw_D2D::CreateResources()
{
    if (!view || !view->doc || !d2d_) {
        return;
    }
    const CDocFormat& f = view->doc->format;
    const COLORREF* c = f.colors;
    const COLORREF* hc = f.highlightColors;
    const auto solid = [this](COLORREF color, Brush& brush) {
        return d2d_->CreateSolidBrush(ToRgb(color), brush) != 0;
    };
    const auto half = [this](COLORREF color, Brush& brush) {
        return d2d_->CreateSolidBrushAlpha(ToRgb(color), 0.5f, brush) != 0;
    };
    bool made = solid(c[1], selectionBackground_) && solid(c[19], searchHitBackground_) && solid(c[2], selectedText_);
    for (int kind = 0; made && kind < 26; ++kind) {
        const int slot = KindSlot(kind);
        if (slot == -2) {
            made = solid(c[0], kinds_[kind]);
        } else if (slot >= 0) {
            made = solid(hc[slot], kinds_[kind]);
        }
    }
    made = made && solid(c[16], lineNumberBackground_) && solid(c[17], lineNumberBorder_) &&
           solid(c[12], numberBackground_) && solid(c[13], numberText_) && solid(c[14], changedNumberBackground_) &&
           solid(c[15], changedNumberText_) && solid(c[21], rulerText_) && solid(c[20], rulerBackground_) &&
           half(c[22], rulerPosition_) && solid(c[8], underline_) && solid(c[4], lineEnd_) && solid(c[5], endOfText_) &&
           solid(c[6], tab_) && solid(c[7], wideSpace_) && solid(c[23], url_) && half(c[18], bracket_);
    if (made && !dotted_ && d2d_->factory) {
        const float dashes[] = {2.0f, 2.0f, 2.0f, 2.0f};
        const D2D1_STROKE_STYLE_PROPERTIES properties =
            D2D1::StrokeStyleProperties(D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_ROUND,
                                        D2D1_LINE_JOIN_MITER, 10.0f, D2D1_DASH_STYLE_CUSTOM, 0.0f);
        ID2D1StrokeStyle* raw = nullptr;
        if (SUCCEEDED(d2d_->factory->CreateStrokeStyle(&properties, dashes, 4, &raw))) {
            dotted_.reset(raw);
        }
    }
    if (!made) {
        ReleaseResources();
        return;
    }
    resourcesReady_ = true;
}

void CView_Draw_D2D::ReleaseResources()
{
    resourcesReady_ = false;
    currentBrush_ = nullptr;
    run_ = Run{};
    for (Brush* brush : {&selectionBackground_, &searchHitBackground_, &selectedText_, &lineNumberBackground_,
                         &lineNumberBorder_, &numberBackground_, &numberText_, &changedNumberBackground_,
                         &changedNumberText_, &rulerText_, &rulerBackground_, &rulerPosition_, &underline_, &lineEnd_,
                         &endOfText_, &tab_, &wideSpace_, &url_, &bracket_}) {
        brush->reset();
    }
    for (Brush& brush : kinds_) {
        brush.reset();
    }
    rulerFormat_.reset();
    dotted_.reset();
}

void CView_Draw_D2D::OnPaint(HWND window, CEditView* pane, CPaintContext& context)
{
    Paint(window, context, PaneStateOf(pane));
}

void CView_Draw_D2D::Paint(HWND window, CPaintContext& context, const CPaneState& state)
{
    // Declared first so that the boxes it holds are shown after EndPaint.
    CPaintErrors errors;
    PAINTSTRUCT paint = {};
    area_.TakeUpdateRegion(window);
    HDC dc = ::BeginPaint(window, &paint);
    RECT client = {};
    ::GetClientRect(window, &client);
    if (dc) {
        Draw(dc, client, context, state, &paint.rcPaint);
    }
    ::EndPaint(window, &paint);
}

bool CView_Draw_D2D::Draw(HDC dc, const RECT& client, CPaintContext& context, const CPaneState& state, const RECT* area)
{
    if (!d2d_ || !d2d_->renderTarget || !view || !view->doc) {
        return false;
    }
    area_.SetBounds(area ? *area : client);
    if (!area) {
        // A whole picture (not a paint of the window's invalid region) draws every row.
        area_.DropRegion();
    }
    // The render target is bound to the area's bounds alone: it copies all that it is bound
    // to into the DC at EndDraw, and under Wine that copy costs with its size. One binding
    // for the bounds costs less than one for each rectangle of the region.
    return DrawBand(dc, area_.Bounds(), context, state);
}

bool CView_Draw_D2D::DrawBand(HDC dc, const RECT& band, CPaintContext& context, const CPaneState& state)
{
    ID2D1DCRenderTarget* target = d2d_->renderTarget.get();
    if (FAILED(target->BindDC(dc, &band))) {
        return false;
    }
    target_ = target;
    const float left = static_cast<float>(band.left);
    const float top = static_cast<float>(band.top);
    target->BeginDraw();
    // The picture is drawn in client coordinates; the bound rectangle is the target's origin.
    target->SetTransform(D2D1::Matrix3x2F::Translation(-left, -top));
    // Nothing outside the band is drawn, so the rows skipped there cannot show through.
    target->PushAxisAlignedClip(D2D1::RectF(left, top, static_cast<float>(band.right), static_cast<float>(band.bottom)),
                                D2D1_ANTIALIAS_MODE_ALIASED);
    target->Clear(D2D1::ColorF(ToRgb(Format().colors[3]), 1.0f));
    if (!resourcesReady_) {
        // Brushes that could not be made are tried again at every paint; until then the pane
        // shows only its background.
        CreateResources();
    }
    if (resourcesReady_) {
        try {
            DrawDocument(context, state);
        } catch (...) {
            // The failing step showed its message (held); the paint ends with what it drew.
        }
    }
    target->PopAxisAlignedClip();
    target->SetTransform(D2D1::Matrix3x2F::Identity());
    target->SetTextRenderingParams(nullptr);
    target->EndDraw();
    target_ = nullptr;
    return true;
}

void CView_Draw_D2D::DrawDocument(CPaintContext& context, const CPaneState& state)
{
    const CEditDoc& doc = *view->doc;
    const CDocFormat& format = doc.format;
    const float rulerBottom = std::max(kRulerBandHeight, static_cast<float>(format.rulerHeight));
    if (format.rulerHeight > 0 && area_.Touches(0, static_cast<int>(rulerBottom) + 1)) {
        const int weight = format.logFont.lfWeight ? format.logFont.lfWeight : 400;
        if (!rulerFormat_ || rulerFace_ != format.logFont.lfFaceName || rulerWeight_ != weight) {
            rulerFormat_.reset();
            rulerFace_ = format.logFont.lfFaceName;
            rulerWeight_ = weight;
            // The ruler's digits in the document's own face, which the context resolves to a
            // family that DirectWrite can draw.
            d2d_->CreateTextFormat(format.logFont.lfFaceName, static_cast<DWRITE_FONT_WEIGHT>(weight), 0, 10.0f, 0,
                                   rulerFormat_);
        }
        if (rulerFormat_) {
            d2d_->SetTextFormat(rulerFormat_.get());
            DrawRuler(state);
            d2d_->ForgetTextFormat(rulerFormat_.get());
        }
    }
    d2d_->SetTextFormat(doc.TextFormat());
    target_->SetTextRenderingParams(d2d_->renderingParams.get());
    if (state.active) {
        DrawBackgrounds(context, state);
    }
    DrawRows(context, state);
    if (format.lineNumberMode == 1) {
        DrawLineNumbersLogical();
    } else if (format.lineNumberMode == 2) {
        DrawLineNumbersPhysical();
    }
    const CPaneGeometry g(format, *view, format.charWidth);
    if (format.underlineLine && state.active && state.caretScreenRow >= 0 && state.caretScreenRow <= g.visibleRows) {
        const float y = static_cast<float>(g.rowHeight * (state.caretScreenRow + 1) + g.textTop - format.lineSpacing);
        const float x = std::trunc(static_cast<float>(g.marginColumns + g.visibleColumns) * g.cw);
        target_->DrawLine(D2D1::Point2F(0.0f, y), D2D1::Point2F(x, y), underline_.get(), 1.0f, nullptr);
    }
}

void CView_Draw_D2D::FillRowSpan(float row, float x1, float x2, ID2D1SolidColorBrush* brush)
{
    const CDocFormat& format = Format();
    const CPaneGeometry g(format, *view, format.charWidth);
    if (!(x1 <= static_cast<float>(g.visibleColumns) * g.cw + g.scroll && g.scroll <= x2)) {
        return;
    }
    x2 = std::min(x2, g.wrapWidth);
    const float top = static_cast<float>(g.rowHeight) * row + static_cast<float>(g.textTop);
    const float bottom = top + static_cast<float>(format.fontHeight + format.lineSpacing);
    target_->FillRectangle(
        Rect(x1 + g.lineNumberWidth - g.scroll + 1.0f, top, x2 + g.lineNumberWidth - g.scroll + 1.0f, bottom), brush);
}

void CView_Draw_D2D::FillBoxBar(float row, float x, ID2D1SolidColorBrush* brush)
{
    const CDocFormat& format = Format();
    const CPaneGeometry g(format, *view, format.charWidth);
    if (!(x <= static_cast<float>(g.visibleColumns) * g.cw + g.scroll && g.scroll <= x)) {
        return;
    }
    const float left = x + g.lineNumberWidth - g.scroll + 1.0f;
    const float top = static_cast<float>(g.rowHeight) * row + static_cast<float>(g.textTop);
    target_->FillRectangle(
        Rect(left, top, left + 2.0f, top + static_cast<float>(format.fontHeight + format.lineSpacing)), brush);
}

int CView_Draw_D2D::DrawBoxEdge(int line, CTextMeasure& measure, float globalRow)
{
    if (!OrderBox()) {
        return 0;
    }
    const CSelection& selection = view->doc->selection;
    const CTextPos& first = selection.first;
    const CTextPos& second = selection.second;
    const int row = static_cast<int>(globalRow);
    if (line < std::min(first.line, second.line) || line > std::max(first.line, second.line) ||
        row < std::min(first.row, second.row) || row > std::max(first.row, second.row)) {
        return 0;
    }
    const CDocFormat& format = Format();
    PointHit hit;
    if (!measure.HitTestPoint(first.x, static_cast<float>(format.fontHeight + format.lineSpacing) * 0.5f, &hit) ||
        !hit.inside) {
        return 0;
    }
    const float x = first.x > hit.cluster.left ? hit.cluster.left + hit.cluster.width : hit.cluster.left;
    FillBoxBar(globalRow - static_cast<float>(view->firstRow), x, selectionBackground_.get());
    return 1;
}

void CView_Draw_D2D::DrawBackgrounds(CPaintContext& context, const CPaneState& state)
{
    measure_ = view->doc->TextMeasure();
    CRowPainter rows(*this, context, state, Format().charWidth);
    rows.DrawBackgrounds(*this, state.search && state.search->regex ? 3212 : 3213);
    measure_ = nullptr;
}

int CView_Draw_D2D::BeginBackgroundRow(const CRowWalk& walk)
{
    const CDocFormat& format = Format();
    const CPaneGeometry g(format, *view, format.charWidth);
    const int rowStart = walk.RowStart();
    const int length = static_cast<int>(walk.line->text.Length());
    const int rowEnd = std::max(walk.RowEnd(), rowStart + 1);
    const int measured = std::clamp(rowEnd, rowStart, length) - rowStart;
    // A row outside the area is walked one unit at a time for the spans that go on.
    laidOut_ = measure_ && RowInArea(walk.k) &&
               measure_->Layout(walk.line->text.c_str() + rowStart, static_cast<uint32_t>(measured), g.wrapWidth);
    return rowEnd;
}

float CView_Draw_D2D::NextX(const CRowWalk& walk, int i, float x, int* units)
{
    ClusterHit cluster;
    if (laidOut_ &&
        measure_->HitTestTextPosition(static_cast<uint32_t>(i - walk.RowStart()), false, nullptr, &cluster)) {
        *units = static_cast<int>(std::max<uint32_t>(cluster.length, 1));
        return x + cluster.width;
    }
    *units = 1;
    return x + Format().charWidth;
}

void CView_Draw_D2D::MarkBoxEdge(const CRowWalk&, int, float)
{
    // The bar of an empty box selection is placed by a hit test after the row.
}

void CView_Draw_D2D::EndBackgroundRow(const CRowWalk& walk)
{
    if (view->doc->selection.boxMode && laidOut_) {
        DrawBoxEdge(walk.lineNumber, *measure_, static_cast<float>(view->firstRow + walk.k));
    }
}

void CView_Draw_D2D::FillSpan(float row, float x1, float x2, bool selection)
{
    FillRowSpan(row, x1, x2, selection ? selectionBackground_.get() : searchHitBackground_.get());
}

D2D1_DRAW_TEXT_OPTIONS CView_Draw_D2D::TextOptions() const
{
    return d2d_->colorEmoji ? D2D1_DRAW_TEXT_OPTIONS_ENABLE_COLOR_FONT : D2D1_DRAW_TEXT_OPTIONS_NONE;
}

void CView_Draw_D2D::DrawText(const wchar_t* text, int length, float left, float top, ID2D1SolidColorBrush* brush)
{
    IDWriteTextFormat* format = d2d_->TextFormat();
    if (length <= 0 || !brush || !format) {
        return;
    }
    target_->DrawText(text, static_cast<UINT32>(length), format,
                      Rect(left, top, kFarRight, std::max(d2d_->targetSize.height, top + 1.0f)), brush, TextOptions(),
                      DWRITE_MEASURING_MODE_NATURAL);
}

ID2D1SolidColorBrush* CView_Draw_D2D::KindBrush(int kind) const
{
    return kind >= 0 && kind <= 25 ? kinds_[kind].get() : nullptr;
}

void CView_Draw_D2D::Flush(const CPaintContext& context, const wchar_t* rowText, bool visible)
{
    if (visible) {
        const CDocFormat& format = Format();
        const CPaneGeometry g(format, *view, format.charWidth);
        const float left = run_.x + 1.0f - g.scroll + g.lineNumberWidth;
        DrawText(rowText + run_.start, run_.length, left, context.currentY, run_.brush);
    }
    run_.length = 0;
}

void CView_Draw_D2D::DrawTabMark(float x0, float y0, ID2D1SolidColorBrush* brush)
{
    const CDocFormat& format = Format();
    const float cw = format.charWidth;
    const float h = static_cast<float>(format.fontHeight);
    const D2D1_POINT_2F tip = D2D1::Point2F(x0 + 0.75f * cw, y0 + 0.5f * h);
    target_->DrawLine(tip, D2D1::Point2F(x0 + 0.25f * cw, y0 + 0.375f * h), brush, 1.0f, nullptr);
    target_->DrawLine(tip, D2D1::Point2F(x0 + 0.25f * cw, y0 + 0.625f * h), brush, 1.0f, nullptr);
}

void CView_Draw_D2D::DrawWideSpaceMark(float x0, float y0, ID2D1SolidColorBrush* brush)
{
    const CDocFormat& format = Format();
    if (!dotted_) {
        return;
    }
    target_->DrawRectangle(Rect(x0 + 2.0f, y0 + 2.0f, x0 + 2.0f * format.charWidth - 2.0f,
                                y0 + static_cast<float>(format.fontHeight) - 2.0f),
                           brush, 1.0f, dotted_.get());
}

void CView_Draw_D2D::DrawLineEndMark(int kind, float x0, float y0, bool selected)
{
    const CDocFormat& format = Format();
    const float cw = format.charWidth;
    const float h = static_cast<float>(format.fontHeight);
    ID2D1SolidColorBrush* brush = selected ? selectedText_.get() : lineEnd_.get();
    const auto line = [this, brush](float xa, float ya, float xb, float yb) {
        target_->DrawLine(D2D1::Point2F(xa, ya), D2D1::Point2F(xb, yb), brush, 1.0f, nullptr);
    };
    switch (kind) {
    case EOL_NONE:
        DrawText(L"[EOF]", 5, x0, y0, endOfText_.get());
        break;
    case EOL_CRLF: {
        const float ym = y0 + h / 2.0f - 1.0f;
        line(x0 + cw - 1.0f, y0 + 1.0f, x0 + cw - 1.0f, ym);
        line(x0 + cw - 1.0f, ym, x0, ym);
        line(x0, ym, x0 + cw / 2.0f, ym - cw / 2.0f);
        line(x0, ym, x0 + cw / 2.0f, ym + cw / 2.0f);
        break;
    }
    case EOL_LF: {
        const float xm = x0 + cw / 2.0f;
        const float yb = y0 + h - 1.0f;
        line(xm, y0 + 1.0f, xm, yb);
        line(xm, yb, x0, yb - cw / 2.0f);
        line(xm, yb, xm + cw / 2.0f, yb - cw / 2.0f);
        break;
    }
    case EOL_CR: {
        const float ym = y0 + h / 2.0f + 1.0f;
        line(x0 + cw - 1.0f, ym, x0, ym);
        line(x0, ym, x0 + cw / 2.0f, ym - cw / 2.0f);
        line(x0, ym, x0 + cw / 2.0f, ym + cw / 2.0f);
        break;
    }
    default:
        break;
    }
}

void CView_Draw_D2D::DrawRows(CPaintContext& context, const CPaneState& state)
{
    CRowPainter rows(*this, context, state, Format().charWidth);
    currentBrush_ = kinds_[0].get();
    measure_ = view->doc->TextMeasure();
    if (!measure_) {
        return;
    }
    rows.DrawRows(*this);
    measure_ = nullptr;
}

void CView_Draw_D2D::DrawUnderlines(CUrlSpans& urls)
{
    urls.DrawD2D(*d2d_, view->scrollColumn, Format().wrapColumns, url_.get());
}

void CView_Draw_D2D::DrawRow(CRowPainter& rows, CRowWalk& walk, bool visible)
{
    CTextMeasure& measure = *measure_;
    CPaintContext& context = rows.Context();
    const CPaneState& state = rows.State();
    const CDocFormat& format = Format();
    const CPaneGeometry g(format, *view, format.charWidth);
    const CDocLine& line = *walk.line;
    const wchar_t* text = line.text.c_str();
    const int length = static_cast<int>(line.text.Length());
    const int rowStart = walk.RowStart();
    const int rowEnd = std::max(walk.RowEnd(), rowStart + 1);
    const int measured = std::clamp(rowEnd, rowStart, length) - rowStart;
    const bool laidOut = visible && measure.Layout(text + rowStart, static_cast<uint32_t>(measured), g.wrapWidth);
    const float tabPixels = static_cast<float>(format.tabWidth) * context.charWidth;
    const float h = static_cast<float>(format.fontHeight);
    const bool bracketsShown = context.bracketMatch && state.active && view->doc->selection.selecting == 0;
    context.currentY = static_cast<float>(g.RowTop(walk.k));
    const wchar_t* rowText = text + rowStart;
    run_ = Run{currentBrush_, 0, 0, 0.0f};
    float x = 0.0f;
    for (int i = rowStart; i < rowEnd && i <= length;) {
        const wchar_t u = text[i];
        rows.BeforeCharacter(walk, i, x);
        if (!CRowPainter::IsRowEnd(u)) {
            rows.MatchKeyword(text, i);
        }
        ClusterHit cluster;
        const bool measuredCluster = !CRowPainter::IsRowEnd(u) && laidOut &&
                                     measure.HitTestTextPosition(static_cast<uint32_t>(i - rowStart), false, nullptr,
                                                                 &cluster);
        const int units = measuredCluster ? static_cast<int>(std::max<uint32_t>(cluster.length, 1))
                                          : (visible ? 1 : std::max(line.GetCharLen(i), 1));
        const float width = measuredCluster ? cluster.width : context.charWidth;
        if (CRowPainter::IsRowEnd(u)) {
            Flush(context, rowText, visible);
            if (context.showEol && visible) {
                DrawLineEndMark(line.eolKind, context.currentX, context.currentY, context.selected);
            }
            return;
        }
        if (u == L'\t') {
            if (context.showTab && visible) {
                DrawTabMark(context.currentX, context.currentY, context.selected ? selectedText_.get() : tab_.get());
            }
            Flush(context, rowText, visible);
            if (tabPixels > 0.0f) {
                x = std::min((std::floor(x / tabPixels) + 1.0f) * tabPixels, g.wrapWidth);
            }
            run_ = Run{currentBrush_, i - rowStart + units, 0, x};
        } else {
            if (u == 0x3000) {
                if (context.showWideSpace && visible) {
                    DrawWideSpaceMark(context.currentX, context.currentY,
                                      context.selected ? selectedText_.get() : wideSpace_.get());
                }
            } else {
                if (context.selected) {
                    currentBrush_ = selectedText_.get();
                } else if (context.inUrl) {
                    currentBrush_ = url_.get();
                } else if (context.highlight) {
                    const HighlightKind scanned = rows.Scan().kind;
                    const int kind = scanned >= 1000 ? scanned - 1000 : scanned;
                    if (ID2D1SolidColorBrush* brush = KindBrush(kind)) {
                        currentBrush_ = brush;
                    }
                }
                if (bracketsShown && visible) {
                    for (const CPaneState::Mark& mark : state.brackets) {
                        if (mark.index >= 0 && mark.index == i && mark.line == walk.lineNumber) {
                            target_->FillRectangle(Rect(context.currentX, context.currentY,
                                                        context.currentX + context.charWidth, context.currentY + h),
                                                   bracket_.get());
                        }
                    }
                }
            }
            if (currentBrush_ != run_.brush) {
                Flush(context, rowText, visible);
                run_ = Run{currentBrush_, i - rowStart, 0, x};
            }
            run_.length += units;
            if (context.selected || context.inUrl) {
                currentBrush_ = kinds_[0].get();
            }
            x += width;
        }
        rows.MatchClose(text, i + units - 1);
        i += units;
    }
    Flush(context, rowText, visible);
}

void CView_Draw_D2D::DrawLineNumbersLogical()
{
    DrawLineNumbers(false);
}

void CView_Draw_D2D::DrawLineNumbersPhysical()
{
    DrawLineNumbers(true);
}

void CView_Draw_D2D::DrawLineNumbers(bool physical)
{
    const CEditDoc& doc = *view->doc;
    const CDocFormat& format = doc.format;
    const CPaneGeometry g(format, *view, format.charWidth);
    target_->FillRectangle(Rect(0.0f, 0.0f, g.lineNumberWidth,
                                static_cast<float>(g.rowHeight * g.visibleRows + g.textTop)),
                           lineNumberBackground_.get());
    const int place = doc.Settings().changedLineColorPlace;
    int rowsWalked = 0;
    for (CRowWalk walk(doc, *view); !walk.Done(); walk.Next()) {
        ++rowsWalked;
        if (!physical && walk.row != 0) {
            continue;
        }
        const bool changed = walk.lineNumber >= 0 && static_cast<size_t>(walk.lineNumber) < doc.lineStates.size() &&
                             doc.lineStates[static_cast<size_t>(walk.lineNumber)].modified != 0;
        ID2D1SolidColorBrush* background = changed && (place == 2 || place == 3) ? changedNumberBackground_.get()
                                                                                 : numberBackground_.get();
        ID2D1SolidColorBrush* textBrush = changed && (place == 1 || place == 3) ? changedNumberText_.get()
                                                                                : numberText_.get();
        if (!RowInArea(walk.k)) {
            continue;
        }
        const float y = static_cast<float>(g.RowTop(walk.k));
        target_->FillRectangle(Rect(1.0f, y, static_cast<float>(format.lineNumberDigits) * g.cw + 1.0f,
                                    y + static_cast<float>(format.fontHeight)),
                               background);
        const int number = physical ? view->firstRow + walk.k + 1 : walk.lineNumber + 1;
        wchar_t digits[32] = {};
        const int count = std::swprintf(digits, 32, L"%*d", std::min(format.lineNumberDigits, 20), number);
        DrawText(digits, count, 1.0f, y, textBrush);
    }
    target_->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    const float xb = g.lineNumberWidth - g.cw * 0.5f + 1.0f;
    target_->DrawLine(D2D1::Point2F(xb, static_cast<float>(g.textTop)),
                      D2D1::Point2F(xb, static_cast<float>(g.rowHeight * rowsWalked + g.textTop)),
                      lineNumberBorder_.get(), 1.0f, nullptr);
    target_->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
}

void CView_Draw_D2D::DrawRuler(const CPaneState& state)
{
    const CDocFormat& format = Format();
    const CPaneGeometry geometry(format, *view, format.charWidth);
    const float cw = geometry.cw;
    const int g = geometry.marginColumns;
    const int s = view->scrollColumn;
    const int w = format.wrapColumns;
    const float rh = static_cast<float>(format.rulerHeight);
    ID2D1SolidColorBrush* ink = rulerText_.get();
    target_->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    target_->FillRectangle(Rect(0.0f, 0.0f, static_cast<float>(w - s + 3 + g) * cw, kRulerBandHeight),
                           rulerBackground_.get());
    target_->DrawLine(D2D1::Point2F(static_cast<float>(g) * cw + 1.0f, rh),
                      D2D1::Point2F(static_cast<float>(w - s) * cw + static_cast<float>(g) * cw + 1.0f, rh), ink, 1.0f,
                      nullptr);
    for (int k = 0; k < geometry.visibleColumns; ++k) {
        const int c = s + k;
        if (c > w) {
            break;
        }
        const float x = cw * static_cast<float>(k + g) + 1.0f;
        const float top = c % 10 == 0 ? 0.0f
                                      : (c % 5 == 0 ? static_cast<float>((format.rulerHeight / 5) * 3) : rh - 3.0f);
        // Only what lies in the area is drawn: a keystroke repaints the caret's mark alone.
        const int ix = static_cast<int>(x);
        if (area_.Touches(RECT{ix - 2, 0, ix + 2, static_cast<int>(rh) + 2})) {
            target_->DrawLine(D2D1::Point2F(x, top), D2D1::Point2F(x, rh), ink, 1.0f, nullptr);
        }
        if (c % 10 == 0) {
            wchar_t label[16] = {};
            const int count = std::swprintf(label, 16, L"%d", c);
            const float labelX = static_cast<float>(k + g) * cw + 3.0f;
            const RECT labelBox = {static_cast<int>(labelX) - 2, 0,
                                   static_cast<int>(labelX) + 12 * std::max(count, 1) + 2,
                                   static_cast<int>(kRulerBandHeight) + 4};
            if (area_.Touches(labelBox)) {
                DrawText(label, count, labelX, -1.0f, ink);
            }
        }
    }
    const float d = state.caretX - static_cast<float>(s) * cw;
    if (d >= 0.0f && state.active) {
        target_->FillRectangle(Rect(static_cast<float>(g) * cw + d + 1.0f, 0.0f, static_cast<float>(g + 1) * cw + d,
                                    rh - 1.0f),
                               rulerPosition_.get());
    }
    target_->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
}
