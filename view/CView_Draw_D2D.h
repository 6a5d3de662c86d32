#pragma once

#include <windows.h>
#include <d2d1.h>
#include <dwrite.h>

#include <string>

#include "core/ComPtr.h"
#include "view/CRowPainter.h"
#include "view/CView_Draw.h"

class CD2DContext;
class CRowWalk;
class CTextMeasure;
class CViewHost;

// The drawing part of the Direct2D/DirectWrite renderer: the shared DC render target is
// bound to the paint DC for every paint; text is measured with DirectWrite and drawn run by
// run in the colours of the highlighter. Without its brushes (they could not be made) a paint
// shows only the background and the brushes are tried again at the next paint.
class CView_Draw_D2D : public CView_Draw, private CRowPainter::Surface {
public:
    using Brush = ComPtr<ID2D1SolidColorBrush>;

    explicit CView_Draw_D2D(CViewHost* owner);
    // The part for an edit window given by its handles, with the process's context.
    CView_Draw_D2D(HINSTANCE instance, HWND editWindow, CD2DContext* context, const wchar_t* caption = L"");
    ~CView_Draw_D2D() override;

    LRESULT OnCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint(HWND paneWindow, CEditView* pane, CPaintContext& context) override;
    void CreateResources() override;
    void ReleaseResources() override;

    // WM_PAINT of a pane with its state given.
    void Paint(HWND paneWindow, CPaintContext& context, const CPaneState& state);
    // Binds the render target to dc for the client rectangle and draws the whole picture, or
    // only the rows that touch area; BeginDraw and EndDraw always pair. false when nothing
    // could be drawn.
    bool Draw(HDC dc, const RECT& client, CPaintContext& context, const CPaneState& state, const RECT* area = nullptr);
    bool HasResources() const { return resourcesReady_; }

    void DrawBackgrounds(CPaintContext& context, const CPaneState& state);
    void FillRowSpan(float row, float x1, float x2, ID2D1SolidColorBrush* brush);
    void FillBoxBar(float row, float x, ID2D1SolidColorBrush* brush);
    int DrawBoxEdge(int line, CTextMeasure& measure, float globalRow);
    void DrawRows(CPaintContext& context, const CPaneState& state);
    void DrawLineEndMark(int kind, float x, float y, bool selected);
    void DrawLineNumbersLogical();
    void DrawLineNumbersPhysical();
    void DrawRuler(const CPaneState& state);

private:
    // The pending text run of a row.
    struct Run {
        ID2D1SolidColorBrush* brush = nullptr;
        int start = 0;
        int length = 0;
        float x = 0.0f;
    };

    // Binds the render target to the band (client pixels) and draws what lies in it.
    bool DrawBand(HDC dc, const RECT& band, CPaintContext& context, const CPaneState& state);
    void DrawDocument(CPaintContext& context, const CPaneState& state);
    void DrawLineNumbers(bool physical);

    // The surface of the row walk: rows measured with DirectWrite, a row outside the area
    // walked one cell a character with no text layout made.
    void DrawRow(CRowPainter& rows, CRowWalk& walk, bool visible) override;
    void DrawUnderlines(CUrlSpans& urls) override;
    int BeginBackgroundRow(const CRowWalk& walk) override;
    float NextX(const CRowWalk& walk, int i, float x, int* units) override;
    void MarkBoxEdge(const CRowWalk& walk, int i, float x) override;
    void EndBackgroundRow(const CRowWalk& walk) override;
    void FillSpan(float row, float x1, float x2, bool selection) override;

    void Flush(const CPaintContext& context, const wchar_t* rowText, bool visible);
    void DrawTabMark(float x0, float y0, ID2D1SolidColorBrush* brush);
    void DrawWideSpaceMark(float x0, float y0, ID2D1SolidColorBrush* brush);
    void DrawText(const wchar_t* text, int length, float left, float top, ID2D1SolidColorBrush* brush);
    D2D1_DRAW_TEXT_OPTIONS TextOptions() const;
    ID2D1SolidColorBrush* KindBrush(int kind) const;
    const CDocFormat& Format() const;

    CD2DContext* d2d_ = nullptr;
    ID2D1DCRenderTarget* target_ = nullptr;  // the context's, during a paint
    CTextMeasure* measure_ = nullptr;        // the document's, during a walk of the rows
    // Whether the row of the backgrounds' walk is laid out in measure_.
    bool laidOut_ = false;
    Run run_;
    // The ruler's text format, kept while the face and weight it was made for hold.
    ComPtr<IDWriteTextFormat> rulerFormat_;
    std::wstring rulerFace_;
    int rulerWeight_ = 0;
    ID2D1SolidColorBrush* currentBrush_ = nullptr;
    bool resourcesReady_ = false;

    Brush selectionBackground_;
    Brush searchHitBackground_;
    Brush selectedText_;
    Brush kinds_[26];
    Brush lineNumberBackground_;
    Brush lineNumberBorder_;
    Brush numberBackground_;
    Brush numberText_;
    Brush changedNumberBackground_;
    Brush changedNumberText_;
    Brush rulerText_;
    Brush rulerBackground_;
    Brush rulerPosition_;
    Brush underline_;
    Brush lineEnd_;
    Brush endOfText_;
    Brush tab_;
    Brush wideSpace_;
    Brush url_;
    Brush bracket_;
    // The dotted outline of a full-width space.
    ComPtr<ID2D1StrokeStyle> dotted_;
};
