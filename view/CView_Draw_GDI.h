#pragma once

#include <windows.h>

#include "core/CHighlightState.h"
#include "core/CUniqueHandle.h"
#include "view/CRowPainter.h"
#include "view/CView_Draw.h"
#include "win/CMemoryDc.h"

struct CPaneGeometry;
class CRowWalk;
class CViewHost;

// The drawing part of the GDI renderer: the pane is painted on a fixed column grid into a
// back buffer as large as the desktop, character by character, and the invalid rectangle is
// copied to the window at the end.
class CView_Draw_GDI : public CView_Draw, private CRowPainter::Surface {
public:
    explicit CView_Draw_GDI(CViewHost* owner);
    // The part for an edit window given by its handles.
    CView_Draw_GDI(HINSTANCE instance, HWND editWindow, const wchar_t* caption = L"");
    ~CView_Draw_GDI() override;

    LRESULT OnCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint(HWND paneWindow, CEditView* pane, CPaintContext& context) override;
    void CreateResources() override;
    void ReleaseResources() override;

    // WM_PAINT of a pane with its state given.
    void Paint(HWND paneWindow, CPaintContext& context, const CPaneState& state);
    // Paints the picture of a client area into the back buffer: all of it, or only the rows
    // that touch area (the rest of the buffer keeps what it held).
    void PaintBuffer(const RECT& client, CPaintContext& context, const CPaneState& state, const RECT* area = nullptr);
    HDC BackBuffer() const { return buffer_.Dc(); }
    bool HasResources() const { return resourcesReady_; }

    void DrawBackgrounds(CPaintContext& context, const CPaneState& state);
    void FillRowSpan(float row, float x1, float x2, HBRUSH brush);
    int IsBoxEdge(int index, int line, float x, int globalRow, const CDocLine& lineObject);
    void DrawLineNumbersLogical(const CPaintContext& context);
    void DrawLineNumbersPhysical(const CPaintContext& context);
    void DrawRuler(const CPaintContext& context, const CPaneState& state);
    void DrawRows(CPaintContext& context, const CPaneState& state);
    void SetCharColor(const CPaintContext& context, const CHighlightState& state);
    void DrawLineEndMark(int kind, float x, float y, bool selected);

private:
    using Font = CUniqueHandle<HFONT, &::DeleteObject>;
    using Brush = CUniqueHandle<HBRUSH, &::DeleteObject>;
    using Pen = CUniqueHandle<HPEN, &::DeleteObject>;

    void DrawLineNumbers(const CPaintContext& context, bool physical);

    // The surface of the row walk: the grid's cells, character by character.
    void DrawRow(CRowPainter& rows, CRowWalk& walk, bool visible) override;
    void DrawUnderlines(CUrlSpans& urls) override;
    int BeginBackgroundRow(const CRowWalk& walk) override;
    float NextX(const CRowWalk& walk, int i, float x, int* units) override;
    void MarkBoxEdge(const CRowWalk& walk, int i, float x) override;
    void EndBackgroundRow(const CRowWalk& walk) override;
    void FillSpan(float row, float x1, float x2, bool selection) override;
    void SetTextColorCached(COLORREF color);
    // The cell width, at least 1 so no division by it can fail.
    int Cell() const;
    const CDocFormat& Format() const;

    CMemoryDc buffer_;
    // The back buffer's DC while a paint draws into it.
    HDC memoryDc_ = nullptr;

    Font font_;
    Font rulerFont_;
    COLORREF textColor_ = 0;
    // The colour that characters of a kind without a colour of its own keep.
    COLORREF keptColor_ = 0;
    bool resourcesReady_ = false;

    Brush viewBackground_;
    Brush selectionBackground_;
    Pen selectedTextPen_;
    Brush searchHitBackground_;
    Brush lineNumberBackground_;
    Pen lineNumberBorder_;
    Pen rulerTextPen_;
    Brush rulerBackground_;
    Pen underlinePen_;
    Pen urlPen_;
    Pen lineEndPen_;
    Pen tabPen_;
    Pen wideSpacePen_;
    Pen selectedWideSpacePen_;
    Brush bracketBrush_;
};
