#include "print/CPrintPreview.h"

#include <windows.h>
#include <commctrl.h>
#include <winspool.h>

#include <algorithm>
#include <iterator>
#include <new>

#include "core/CEditDoc.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "print/CPrintJob.h"
#include "print/CPrintScrn.h"
#include "print/PrintLayout.h"
#include "resources/resource.h"

namespace {

constexpr MemoryErrorCode kJobMemoryError = 4121;
constexpr int kPreviewImages = 8;
constexpr int kLargeImageSize = 32;
constexpr float kZoomStep = 0.1f;

TBBUTTON Button(int image, int command, BYTE style)
{
    TBBUTTON button = {};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = style;
    return button;
}

TBBUTTON Separator()
{
    TBBUTTON button = {};
    button.fsStyle = BTNS_SEP;
    return button;
}

}  // namespace

CPrintPreview::~CPrintPreview()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
    OnDestroy();
}

int CPrintPreview::Open(CEditDoc* doc, HINSTANCE instance, HWND frameWindow)
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::BringWindowToTop(hWnd);
        return 1;
    }
    document = doc;
    hInstance = instance;
    hParent = frameWindow;
    const HWND window = ::CreateWindowExW(WS_EX_COMPOSITED, L"PRT_PREVIEW", L"印刷プレビュー",
                                          WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, frameWindow,
                                          nullptr, instance, this);
    if (!window) {
        CSystemCalls::Get().MessageBoxW(frameWindow, L"印刷プレビューを作成出来ませんでした", L"", MB_OK);
        return 0;
    }
    ::ShowWindow(window, SW_SHOW);
    return 1;
}

LRESULT CPrintPreview::DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        OnDestroy();
    }
    return CWnd::DefaultWndProc(window, message, wParam, lParam);
}

LRESULT CPrintPreview::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(window) ? 0 : -1;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        OnSize(wParam, lParam);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_NOTIFY:
        return OnNotify(lParam);
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        OnScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheel(wParam);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

CPrintScrn* CPrintPreview::Renderer() const
{
    // A preview job always makes a preview renderer.
    return job ? static_cast<CPrintScrn*>(job->renderer) : nullptr;
}

float CPrintPreview::Zoom() const
{
    const CPrintScrn* renderer = Renderer();
    return renderer ? renderer->zoom : 1.0f;
}

SIZE CPrintPreview::ClientSize() const
{
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

bool CPrintPreview::HasSelection() const
{
    return document && document->selection.selecting != 0;
}

bool CPrintPreview::IsButtonChecked(int command) const
{
    return toolBar.hWnd && ::SendMessageW(toolBar.hWnd, TB_ISBUTTONCHECKED, command, 0) != 0;
}

void CPrintPreview::EnableButton(int command, bool enable)
{
    if (toolBar.hWnd) {
        ::SendMessageW(toolBar.hWnd, TB_ENABLEBUTTON, command, MAKELPARAM(enable ? TRUE : FALSE, 0));
    }
}

// ---- Creation

int CPrintPreview::OnCreate(HWND window)
{
    hWnd = window;
    host_.EnablePreviewFrame(hParent, false);
    frameDisabled_ = true;
    RECT desktop = {};
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    backBuffer.Create(window, desktop.right - desktop.left, desktop.bottom - desktop.top);
    currentPage = 1;
    totalPages = 1;
    zoomMode = kPreviewFreeZoom;
    CreateToolBar();
    if (!HasSelection()) {
        EnableButton(ID_PREVIEW_SELECTION_ONLY, false);
    }
    CreateJob();
    FitZoom();
    horzScroll = SCROLLINFO{};
    horzScroll.cbSize = sizeof(horzScroll);
    vertScroll = horzScroll;
    ::SendMessageW(window, WM_COMMAND, ID_PREVIEW_ZOOM100, 0);
    UpdatePageButtons();
    return 1;
}

void CPrintPreview::CreateToolBar()
{
    toolBar.hInstance = hInstance;
    toolBar.hParent = hWnd;
    toolBar.hWnd = ::CreateWindowExW(WS_EX_COMPOSITED, TOOLBARCLASSNAMEW, nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_LIST, 0, 0, 0, 0, hWnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolBarId)), hInstance, nullptr);
    if (!toolBar.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"ツールバーコントロールを作成出来ませんでした", L"", MB_OK);
        return;
    }
    ::SendMessageW(toolBar.hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    const bool large = host_.LargeToolbar();
    if (large) {
        toolBar.SetSizes(SIZE{kLargeImageSize, kLargeImageSize}, SIZE{kLargeImageSize, kLargeImageSize});
    }
    toolBar.AddImages(hInstance, large ? IDB_PREVIEW_LARGE : IDB_PREVIEW_SMALL, kPreviewImages);
    const TBBUTTON buttons[] = {
        Button(0, ID_PREVIEW_TEN_PAGES_BACK, BTNS_BUTTON),
        Button(1, ID_PREVIEW_PAGE_BACK, BTNS_BUTTON),
        Button(2, ID_PREVIEW_PAGE_FORWARD, BTNS_BUTTON),
        Button(3, ID_PREVIEW_TEN_PAGES_FORWARD, BTNS_BUTTON),
        Separator(),
        Button(4, ID_PREVIEW_ZOOM100, BTNS_DROPDOWN),
        Separator(),
        Button(5, ID_PREVIEW_ZOOM_IN, BTNS_BUTTON),
        Button(6, ID_PREVIEW_ZOOM_OUT, BTNS_BUTTON),
        Separator(),
        Button(7, ID_PREVIEW_SELECTION_ONLY, BTNS_CHECK),
    };
    ::SendMessageW(toolBar.hWnd, TB_ADDBUTTONSW, std::size(buttons), reinterpret_cast<LPARAM>(buttons));
    ::SendMessageW(toolBar.hWnd, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    toolBar.AutoSize();
}

HDC CPrintPreview::CreateMeasureDc()
{
    wchar_t printer[MAX_PATH] = {};
    DWORD chars = MAX_PATH;
    if (!::GetDefaultPrinterW(printer, &chars) || printer[0] == L'\0') {
        return nullptr;
    }
    return ::CreateDCW(nullptr, printer, nullptr, nullptr);
}

int CPrintPreview::CreateJob()
{
    job = new (std::nothrow) CPrintJob(host_);
    if (!job) {
        FatalMemoryError(hWnd, kJobMemoryError);
    }
    job->preview = 1;
    job->selection = IsButtonChecked(ID_PREVIEW_SELECTION_ONLY) ? 1 : 0;
    job->owner = hWnd;
    job->CreatePrinter();
    job->document = document;
    job->renderer->document = document;
    measureDc = CreateMeasureDc();
    job->renderer->measureDc = measureDc;
    // With too few pages the job has said so; the preview then shows an empty page.
    job->Prepare(hWnd);
    return 1;
}

void CPrintPreview::ReleaseJob()
{
    if (job) {
        job->Release();
        delete job;
        job = nullptr;
    }
    pageDc.Reset();
    if (measureDc) {
        ::DeleteDC(measureDc);
        measureDc = nullptr;
    }
}

// ---- Zoom and page

void CPrintPreview::FitZoom()
{
    CPrintScrn* renderer = Renderer();
    if (!renderer) {
        return;
    }
    renderer->ReleasePrintFont();
    renderer->outputDc = nullptr;
    pageDc.Reset();
    const SIZE client = ClientSize();
    // A page without a size (no printer) keeps the zoom it has.
    float zoom = renderer->zoom;
    if (zoomMode == kPreviewWholePage) {
        zoom = WholePageZoom(client.cx, client.cy, toolBar.height, renderer->physicalWidth, renderer->physicalHeight);
    } else if (zoomMode == kPreviewPageWidth) {
        zoom = PageWidthZoom(client.cx, renderer->physicalWidth);
    }
    // A window too small for any page leaves the zoom as it was.
    if (zoom > 0.0f) {
        renderer->zoom = zoom;
    }
    renderer->ScaleMetrics();
    if (pageDc.Create(hWnd, renderer->zoomedPhysicalWidth, renderer->zoomedPhysicalHeight)) {
        renderer->outputDc = pageDc.Dc();
        renderer->CreatePrintFont();
    }
    job->copies = 1;
    job->collate = 0;
    totalPages = job->totalPages;
}

void CPrintPreview::RenderPage()
{
    if (!job || !pageDc.Dc()) {
        return;
    }
    const RECT page = {-1, -1, pageDc.Width() + 1, pageDc.Height() + 1};
    ::FillRect(pageDc.Dc(), &page, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    job->firstPage = currentPage;
    job->lastPage = currentPage;
    job->Print();
}

void CPrintPreview::OnPaint()
{
    PAINTSTRUCT paint = {};
    const HDC dc = ::BeginPaint(hWnd, &paint);
    if (dc && ::IsWindowVisible(hWnd) && backBuffer.Dc()) {
        RenderPage();
        const SIZE client = ClientSize();
        const RECT all = {0, 0, client.cx + 1, client.cy + 1};
        ::FillRect(backBuffer.Dc(), &all, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        if (pageDc.Dc()) {
            const int x = zoomMode == kPreviewFreeZoom ? margin / 2 - horzScroll.nPos : margin / 2;
            const int y = zoomMode == kPreviewWholePage ? margin / 2 + toolBar.height
                                                        : margin / 2 + toolBar.height - vertScroll.nPos;
            ::BitBlt(backBuffer.Dc(), x, y, pageDc.Width(), pageDc.Height(), pageDc.Dc(), 0, 0, SRCCOPY);
        }
        const RECT& dirty = paint.rcPaint;
        ::BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, backBuffer.Dc(),
                 dirty.left, dirty.top, SRCCOPY);
    }
    ::EndPaint(hWnd, &paint);
}

// ---- Commands

void CPrintPreview::SetZoomMode(PreviewZoomMode mode)
{
    zoomMode = mode;
    FitZoom();
    UpdateScrollAndZoomButtons();
}

void CPrintPreview::StepZoom(float step)
{
    CPrintScrn* renderer = Renderer();
    if (zoomMode != kPreviewFreeZoom || !renderer) {
        return;
    }
    const float zoom = renderer->zoom + step;
    renderer->zoom = SnapZoom(step > 0.0f ? std::min(largestZoom, zoom) : std::max(smallestZoom, zoom));
    FitZoom();
    UpdateScrollAndZoomButtons();
}

void CPrintPreview::OnCommand(int command)
{
    switch (command) {
    case ID_PREVIEW_PAGE_BACK:
        if (currentPage != 1) {
            --currentPage;
        }
        break;
    case ID_PREVIEW_PAGE_FORWARD:
        if (currentPage < totalPages) {
            ++currentPage;
        }
        break;
    case ID_PREVIEW_TEN_PAGES_BACK:
        if (currentPage != 1) {
            currentPage = std::max(1, currentPage - 10);
        }
        break;
    case ID_PREVIEW_TEN_PAGES_FORWARD:
        if (currentPage < totalPages) {
            currentPage = std::min(totalPages, currentPage + 10);
        }
        break;
    case ID_PREVIEW_ZOOM100:
        if (CPrintScrn* renderer = Renderer()) {
            renderer->zoom = 1.0f;
        }
        SetZoomMode(kPreviewFreeZoom);
        return;
    case ID_PREVIEW_WHOLE_PAGE:
        SetZoomMode(kPreviewWholePage);
        return;
    case ID_PREVIEW_PAGE_WIDTH:
        SetZoomMode(kPreviewPageWidth);
        return;
    case ID_PREVIEW_ZOOM_IN:
        StepZoom(kZoomStep);
        return;
    case ID_PREVIEW_ZOOM_OUT:
        StepZoom(-kZoomStep);
        return;
    case ID_PREVIEW_SELECTION_ONLY:
        if (!HasSelection()) {
            return;
        }
        ReleaseJob();
        currentPage = 1;
        CreateJob();
        FitZoom();
        RenderPage();
        UpdateScrollAndZoomButtons();
        break;
    default:
        return;
    }
    UpdatePageButtons();
}

void CPrintPreview::UpdateScrollAndZoomButtons()
{
    SetScrollRanges();
    const SIZE client = ClientSize();
    SetScrollPages(client.cx, client.cy);
    const float zoom = Zoom();
    EnableButton(ID_PREVIEW_ZOOM_IN, zoomMode == kPreviewFreeZoom && zoom != largestZoom);
    EnableButton(ID_PREVIEW_ZOOM_OUT, zoomMode == kPreviewFreeZoom && zoom != smallestZoom);
    ::InvalidateRect(hWnd, nullptr, FALSE);
    ::SendMessageW(hWnd, WM_SIZE, kZoomSizeMarker, MAKELPARAM(client.cx, client.cy));
}

void CPrintPreview::UpdatePageButtons()
{
    EnableButton(ID_PREVIEW_PAGE_BACK, currentPage != 1);
    EnableButton(ID_PREVIEW_TEN_PAGES_BACK, currentPage != 1);
    EnableButton(ID_PREVIEW_PAGE_FORWARD, currentPage != totalPages);
    EnableButton(ID_PREVIEW_TEN_PAGES_FORWARD, currentPage != totalPages);
    ::InvalidateRect(hWnd, nullptr, FALSE);
}

// ---- Size and scrolling

void CPrintPreview::SetScrollRanges()
{
    const CPrintScrn* renderer = Renderer();
    const int width = renderer ? renderer->zoomedPhysicalWidth : 0;
    const int height = renderer ? renderer->zoomedPhysicalHeight : 0;
    horzScroll.cbSize = sizeof(horzScroll);
    vertScroll.cbSize = sizeof(vertScroll);
    horzScroll.nMin = 0;
    horzScroll.nMax = margin + width;
    vertScroll.nMin = 0;
    vertScroll.nMax = margin + height;
    horzScroll.fMask = SIF_RANGE;
    vertScroll.fMask = SIF_RANGE;
    ::SetScrollInfo(hWnd, SB_HORZ, &horzScroll, TRUE);
    ::SetScrollInfo(hWnd, SB_VERT, &vertScroll, TRUE);
}

void CPrintPreview::SetScrollPages(int width, int height)
{
    horzScroll.nPage = static_cast<UINT>(std::max(0, width));
    vertScroll.nPage = static_cast<UINT>(std::max(0, height));
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO& info = ScrollOf(bar);
        if (static_cast<int>(info.nPage) >= info.nMax) {
            info.nPos = 0;
        }
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::SetScrollInfo(hWnd, bar, &info, TRUE);
    }
}

void CPrintPreview::OnSize(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0) {
        return;
    }
    toolBar.AutoSize();
    const int width = LOWORD(lParam);
    const int height = HIWORD(lParam) - toolBar.height;
    SetScrollRanges();
    horzScroll.nPage = static_cast<UINT>(std::max(0, width));
    vertScroll.nPage = static_cast<UINT>(std::max(0, height));
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO& info = ScrollOf(bar);
        const int last = std::max(0, info.nMax - static_cast<int>(info.nPage));
        info.nPos = std::min(info.nPos, last);
    }
    SetScrollPages(width, height);
    if (wParam != kZoomSizeMarker && zoomMode != kPreviewFreeZoom) {
        FitZoom();
    }
}

void CPrintPreview::MoveScroll(int bar, int position)
{
    SCROLLINFO& info = ScrollOf(bar);
    const int last = std::max(0, info.nMax - static_cast<int>(info.nPage));
    position = std::clamp(position, 0, last);
    if (position != info.nPos) {
        info.nPos = position;
        info.cbSize = sizeof(info);
        info.fMask = SIF_POS;
        ::SetScrollInfo(hWnd, bar, &info, TRUE);
    }
    ::InvalidateRect(hWnd, nullptr, FALSE);
}

void CPrintPreview::OnScroll(int bar, int code)
{
    SCROLLINFO& info = ScrollOf(bar);
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP:
        position -= scrollLine;
        break;
    case SB_LINEDOWN:
        position += scrollLine;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO thumb = {};
        thumb.cbSize = sizeof(thumb);
        thumb.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(hWnd, bar, &thumb);
        position = thumb.nTrackPos;
        break;
    }
    default:
        return;
    }
    MoveScroll(bar, position);
}

void CPrintPreview::OnMouseWheel(WPARAM wParam)
{
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    if (notches == 0) {
        return;
    }
    MoveScroll(SB_VERT, vertScroll.nPos - notches * wheelLines * scrollLine);
}

// ---- The zoom menu

LRESULT CPrintPreview::OnNotify(LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->hwndFrom != toolBar.hWnd || header->code != TBN_DROPDOWN) {
        return 0;
    }
    const auto* dropDown = reinterpret_cast<const NMTOOLBARW*>(lParam);
    RECT button = {};
    ::SendMessageW(toolBar.hWnd, TB_GETRECT, dropDown->iItem, reinterpret_cast<LPARAM>(&button));
    ::MapWindowPoints(toolBar.hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&button), 2);
    contextMenu = ::LoadMenuW(hInstance, MAKEINTRESOURCEW(IDM_PREVIEW_ZOOM));
    if (!contextMenu) {
        return TBDDRET_DEFAULT;
    }
    const int checked = zoomMode == kPreviewWholePage   ? ID_PREVIEW_WHOLE_PAGE
                        : zoomMode == kPreviewPageWidth ? ID_PREVIEW_PAGE_WIDTH
                                                        : ID_PREVIEW_ZOOM100;
    for (int item : {ID_PREVIEW_ZOOM100, ID_PREVIEW_WHOLE_PAGE, ID_PREVIEW_PAGE_WIDTH}) {
        ::CheckMenuItem(contextMenu, item, MF_BYCOMMAND | (item == checked ? MF_CHECKED : MF_UNCHECKED));
    }
    TPMPARAMS exclude = {sizeof(exclude), button};
    ::TrackPopupMenuEx(::GetSubMenu(contextMenu, 0), TPM_VERTICAL, button.left, button.bottom, hWnd, &exclude);
    ::DestroyMenu(contextMenu);
    contextMenu = nullptr;
    return TBDDRET_DEFAULT;
}

// ---- Closing

void CPrintPreview::OnDestroy()
{
    ReleaseJob();
    backBuffer.Reset();
    if (contextMenu) {
        ::DestroyMenu(contextMenu);
        contextMenu = nullptr;
    }
    // The toolbar goes with the window.
    toolBar.hWnd = nullptr;
    toolBar.height = 0;
    if (!frameDisabled_) {
        return;
    }
    frameDisabled_ = false;
    host_.EnablePreviewFrame(hParent, true);
    if (::IsWindow(hParent)) {
        // The panes show the document's own layout again.
        ::RedrawWindow(hParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        ::BringWindowToTop(hParent);
    }
}
