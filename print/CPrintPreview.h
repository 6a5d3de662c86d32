#pragma once

#include <windows.h>

#include "print/CPrintHost.h"
#include "win/CMemoryDc.h"
#include "win/CToolBar.h"
#include "win/CWnd.h"

class CEditDoc;
class CPrintJob;
class CPrintScrn;

// How the preview's zoom is chosen.
enum PreviewZoomMode : int {
    kPreviewFreeZoom = 0,
    kPreviewWholePage = 1,
    kPreviewPageWidth = 2,
};

// The print preview of a frame (window class "PRT_PREVIEW"): one printed page at a time as the
// default printer would print it, with a toolbar to page through the document, to zoom and to
// show only the selection. While its window exists the frame is disabled and the document
// carries the print layout; closing the window gives both back. The frame holds one object
// and uses it for every preview it opens.
class CPrintPreview : public CWnd {
public:
    static constexpr int kToolBarId = 140;
    // WM_SIZE's wParam when the preview sends it itself after a zoom change.
    static constexpr WPARAM kZoomSizeMarker = 1025;

    explicit CPrintPreview(CPrintHost& host) : host_(host) {}
    ~CPrintPreview() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates and shows the window for the document, owned by the frame window; 1, or 0 after
    // "印刷プレビューを作成出来ませんでした". A preview that is open already is brought to the top.
    int Open(CEditDoc* doc, HINSTANCE instance, HWND frameWindow);

    int OnCreate(HWND window);
    void OnPaint();
    LRESULT OnNotify(LPARAM lParam);
    int CreateJob();
    void FitZoom();
    void RenderPage();
    void SetScrollPages(int width, int height);
    void UpdateScrollAndZoomButtons();
    void UpdatePageButtons();

    // The job's preview renderer; null while there is no job.
    CPrintScrn* Renderer() const;
    float Zoom() const;

    int margin = 20;
    int scrollLine = 20;
    int wheelLines = 3;
    float largestZoom = 2.0f;
    float smallestZoom = 0.5f;
    CEditDoc* document = nullptr;
    CPrintJob* job = nullptr;
    HMENU contextMenu = nullptr;
    SCROLLINFO horzScroll = {};
    SCROLLINFO vertScroll = {};
    CToolBar toolBar;
    HDC measureDc = nullptr;
    CMemoryDc pageDc;
    CMemoryDc backBuffer;
    int currentPage = 1;
    int totalPages = 0;
    PreviewZoomMode zoomMode = kPreviewFreeZoom;

protected:
    // The measuring context: an information context of the default printer, or null when
    // there is none.
    virtual HDC CreateMeasureDc();
    // The window goes even while a box disables it: the job and the frame are given back.
    LRESULT DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateToolBar();
    void OnCommand(int command);
    void OnSize(WPARAM wParam, LPARAM lParam);
    void OnScroll(int bar, int code);
    void OnMouseWheel(WPARAM wParam);
    void OnDestroy();
    void ReleaseJob();
    void SetZoomMode(PreviewZoomMode mode);
    void StepZoom(float step);
    void SetScrollRanges();
    void MoveScroll(int bar, int position);
    bool HasSelection() const;
    bool IsButtonChecked(int command) const;
    void EnableButton(int command, bool enable);
    SIZE ClientSize() const;
    SCROLLINFO& ScrollOf(int bar) { return bar == SB_HORZ ? horzScroll : vertScroll; }

    // The frame was disabled for this window and waits to be enabled again.
    CPrintHost& host_;
    bool frameDisabled_ = false;
};
