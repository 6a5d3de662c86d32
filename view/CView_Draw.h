#pragma once

#include <windows.h>

#include <cstdint>

#include "view/CPaintContext.h"
#include "win/CWnd.h"

class CDocLine;
class CEditDoc;
class CEditView;
class CSearchEngine;
class CUrlSpans;
class CView;
struct CSearchHits;

// What one paint needs of its pane beyond the paint record: whether the pane is its edit
// window's active pane (only the active pane shows selection, matches, brackets, addresses
// and the caret marks), the caret's screen place, the bracket positions, the address list
// and the matches to mark. The pane fills it for every paint; a test fills it itself.
struct CPaneState {
    struct Mark {
        int32_t index = -1;
        int32_t line = -1;
    };
    bool active = false;
    int32_t caretScreenRow = -1;
    int32_t caretScreenColumn = -1;
    float caretX = -1.0f;
    // The open and close positions of the pane's two bracket pairs.
    Mark brackets[4];
    CUrlSpans* urls = nullptr;
    // The engine set up with the search request; null when no matches are to be marked.
    CSearchEngine* search = nullptr;
};

// The drawing part of a pane, one of three renderers: Direct2D/DirectWrite, GDI with a back
// buffer, or a web browser that previews the text as HTML. It draws only; the one thing it
// writes besides pixels is the ordered copy of the selection (first and second), which the
// selection test keeps up to date.
class CView_Draw : public CWnd {
public:
    ~CView_Draw() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT OnCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Paints the pane for WM_PAINT: BeginPaint and EndPaint always pair, no box is shown and
    // no exception leaves; an error of the paint is shown once after EndPaint.
    virtual void OnPaint(HWND paneWindow, CEditView* pane, CPaintContext& context) = 0;
    virtual void CreateResources() = 0;
    virtual void ReleaseResources() = 0;
    void ResetResources();

    // 1 when the character at (index, line), drawn at x on the global row, is selected;
    // writes the ordered copy of the selection.
    int IsInSelection(int index, int line, float x, int globalRow);
    int IsInBox(int index, int line, float x, int globalRow);

    // The state of the pane for one paint as far as the pane holds it: active or not, the
    // caret's screen place and the bracket records. The address list and the search engine
    // are the pane's to add when it holds them.
    static CPaneState PaneStateOf(CEditView* pane);

    // The matches of the engine in the visible lines, from the start of the first visible
    // row on. A match that ends on a later line moves the search to that line. An allocation
    // that fails ends the process after the report with the given code.
    void CollectSearchHits(CSearchEngine& engine, CSearchHits& hits, int memoryCode);

    // Whether display row k of the pane touches the area of the paint.
    bool RowInArea(int k) const;

    CView* view = nullptr;
    HWND paneWindow = nullptr;

protected:
    // Creates the part's hidden window (class "EDITVIEW", a child of the edit window);
    // failure shows the message (with caption, the program's title) and leaves the part
    // without a window.
    CView_Draw(HINSTANCE instance, HWND editWindow, DWORD style, int x, int y, int width, int height,
               const wchar_t* failure, const wchar_t* caption);

    // The caption of the part's boxes.
    const wchar_t* boxCaption_ = L"";

    // The part of the client area that a paint draws: the whole client, or the invalid
    // region that BeginPaint is about to take (held until the paint ends). Rows outside it
    // are walked but not drawn; the picture outside it is not shown.
    class CPaintArea {
    public:
        CPaintArea(const CPaintArea&) = delete;
        CPaintArea& operator=(const CPaintArea&) = delete;
        CPaintArea() = default;
        ~CPaintArea();
        // Takes the window's invalid region; call before BeginPaint.
        void TakeUpdateRegion(HWND window);
        // The area is the bounds alone.
        void DropRegion();
        void SetBounds(const RECT& bounds) { bounds_ = bounds; }
        const RECT& Bounds() const { return bounds_; }
        HRGN Region() const { return region_; }
        // Whether the band of rows from top to bottom (client pixels) touches the area.
        bool Touches(int top, int bottom) const;
        // Whether the rectangle (client pixels) touches the area.
        bool Touches(const RECT& rect) const;

    private:
        RECT bounds_ = {};
        HRGN region_ = nullptr;
    };

    CPaintArea area_;

    // Orders the selection's start and end into first and second; false when both columns
    // are beyond their lines (nothing selected).
    bool OrderSelection();
    // Orders and then makes first and second the box's corners (left x in first).
    bool OrderBox();
    const CDocLine* LastLine() const;
};

// Sizes every painter takes from the format with one character width.
struct CPaneGeometry {
    CPaneGeometry(const CDocFormat& format, const CView& view, float charWidth);
    float cw;
    int rowHeight;
    int textTop;        // ruler height + ruler gap
    int marginColumns;  // line-number digits and their gap
    float lineNumberWidth;
    float scroll;  // horizontal scroll in pixels
    float wrapWidth;
    int visibleColumns;
    int visibleRows;
    int RowTop(int k) const { return rowHeight * k + textTop; }
};

// Walks the visible rows from the pane's first visible row: row r of the line numbered
// lineNumber; ends after the visible rows or at the list's sentinel.
class CRowWalk {
public:
    CRowWalk(const CEditDoc& doc, const CView& view);
    bool Done() const;
    void Next();
    // [start, end) of the row; the last row of a line ends after the first unit of its line
    // break (the NUL of the last line).
    int RowStart() const;
    int RowEnd() const;
    bool LastRowOfLine() const;
    bool EnteredNewLine() const { return newLine_; }

    const CDocLine* line;
    int row;
    int lineNumber;
    int k = 0;  // visible row index

private:
    const CDocLine* sentinel_;
    int rows_;
    bool newLine_ = false;
};
