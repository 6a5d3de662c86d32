#include "search/CPanel.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <vector>

#include "core/CFmtSettings.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "search/CDataOutline.h"
#include "search/CSearchFrame.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"

namespace {

constexpr MemoryErrorCode kOutlinePageMemoryError = 2812;
constexpr MemoryErrorCode kBookmarkPageMemoryError = 2813;

// Colour slots of the format settings: the panel's background, title band and title text.
constexpr int kBackgroundSlot = 9;
constexpr int kTitleBandSlot = 10;
constexpr int kTitleTextSlot = 11;

constexpr int kLeftCursorId = 143;
constexpr int kRightCursorId = 144;

}  // namespace

CPanel::CPanel(CSearchFrame* owner) : frame(owner)
{
    CSearchHost& host = frame->SearchHost();
    hInstance = host.ProgramInstance();
    leftCursor_ = ::LoadCursorW(hInstance, MAKEINTRESOURCEW(kLeftCursorId));
    rightCursor_ = ::LoadCursorW(hInstance, MAKEINTRESOURCEW(kRightCursorId));
    hParent = frame->SearchFrameWindow();
    if (!::CreateWindowExW(WS_EX_CLIENTEDGE, L"PANELWND", nullptr,
                           WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, hParent, nullptr, hInstance, this)) {
        CSystemCalls::Get().MessageBoxW(hParent, L"パネルウィンドウを作成出来ませんでした", host.BoxCaption(), MB_OK);
    }
    tabStrip.hInstance = hInstance;
    tabStrip.hParent = hWnd;
    tabStrip.hWnd = ::CreateWindowExW(0, WC_TABCONTROLW, nullptr, WS_CHILD | WS_VISIBLE | TCS_BOTTOM, 0, 100, 150, 30,
                                      hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabStripId)), hInstance,
                                      nullptr);
    if (!tabStrip.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"タブコントロールを作成出来ませんでした", L"", MB_OK);
    } else {
        tabStrip.SetFont(L"Meiryo UI");
    }
    AddOutlinePage();
    AddBookmarkPage();
    if (pageCount == 0) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"エラー：パネルが不正に作成されています=2811", host.BoxCaption(), MB_OK);
    }
    selected = 0;
    ShowSelectedPage();
    if (hWnd) {
        ::ShowWindow(hWnd, SW_SHOW);
        ::UpdateWindow(hWnd);
    }
}

CPanel::~CPanel()
{
    // The pages are children of the panel window: they go with it, before their objects.
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

void CPanel::AppendPage(CWnd* page, const wchar_t* caption)
{
    pages[pageCount] = page;
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption);
    ::SendMessageW(tabStrip.hWnd, TCM_INSERTITEMW, static_cast<WPARAM>(pageCount), reinterpret_cast<LPARAM>(&item));
    ++pageCount;
}

void CPanel::AddOutlinePage()
{
    if (!frame->ShowsOutline() || outline || pageCount >= kMaxPages) {
        return;
    }
    outline.reset(new (std::nothrow) CPanelOutline(frame->SearchHost()));
    if (!outline) {
        FatalMemoryError(hWnd, kOutlinePageMemoryError);
    }
    outline->Create(hWnd);
    outline->editWnd = editWnd;
    AppendPage(outline.get(), L"アウトライン");
}

void CPanel::AddBookmarkPage()
{
    const std::vector<CSearchFrame*> frames = frame->SearchHost().ListedFrames();
    const bool firstFrame = frames.empty() || frames.front() == frame;
    if (!frame->ShowsBookmarks() || !firstFrame || bookmark || pageCount >= kMaxPages) {
        return;
    }
    try {
        bookmark.reset(new CPanelBook(frame->SearchHost()));
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hWnd, kBookmarkPageMemoryError);
    }
    if (bookmark->MakeWindow(hWnd)) {
        bookmark->Create();
    }
    bookmark->editWnd = editWnd;
    AppendPage(bookmark.get(), L"ブックマーク");
}

int CPanel::RemovePage(const CWnd* page)
{
    for (int i = 0; i < pageCount; ++i) {
        if (pages[i] == page) {
            std::copy(pages + i + 1, pages + pageCount, pages + i);
            pages[pageCount - 1] = nullptr;
            return i;
        }
    }
    return -1;
}

void CPanel::ShowSelectedPage()
{
    const LRESULT current = ::SendMessageW(tabStrip.hWnd, TCM_GETCURSEL, 0, 0);
    if (current >= 0 && current < pageCount) {
        selected = static_cast<int>(current);
    }
    title[0] = L'\0';
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    item.cchTextMax = kTitleChars;
    ::SendMessageW(tabStrip.hWnd, TCM_GETITEMW, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&item));
    for (int i = 0; i < pageCount; ++i) {
        if (pages[i] && pages[i]->hWnd) {
            ::ShowWindow(pages[i]->hWnd, i == selected ? SW_SHOW : SW_HIDE);
        }
    }
    if (outline && selected < pageCount && pages[selected] == outline.get()) {
        AttachActiveOutline();
    }
    SendClientSize();
    if (hWnd) {
        ::InvalidateRect(hWnd, nullptr, FALSE);
    }
}

void CPanel::SetEditWnd(CSearchWindow* active)
{
    editWnd = active;
    if (outline) {
        outline->editWnd = active;
        AttachActiveOutline();
    }
    if (bookmark) {
        bookmark->editWnd = active;
    }
}

void CPanel::AttachActiveOutline()
{
    if (!outline || !outline->hWnd || !editWnd || !editWnd->OutlineList() || !editWnd->OutlineList()->hWnd) {
        return;
    }
    CDataOutline& list = *editWnd->OutlineList();
    if (::GetParent(list.hWnd) != outline->hWnd) {
        ::SetParent(list.hWnd, outline->hWnd);
        list.hParent = outline->hWnd;
    }
    for (int tab = 0; tab < frame->TabCount(); ++tab) {
        const CSearchWindow* each = frame->SearchTab(tab);
        if (each && each != editWnd && each->OutlineList() && each->OutlineList()->hWnd) {
            ::ShowWindow(each->OutlineList()->hWnd, SW_HIDE);
        }
    }
    ::ShowWindow(list.hWnd, SW_SHOW);
    RECT client = {};
    ::GetClientRect(outline->hWnd, &client);
    ::SendMessageW(outline->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void CPanel::ReleaseOutlines()
{
    for (int tab = 0; tab < frame->TabCount(); ++tab) {
        CSearchWindow* each = frame->SearchTab(tab);
        if (each && each->OutlineList()) {
            each->OutlineList()->MoveTo(each->HostWindow());
        }
    }
}

void CPanel::EraseBackground(HWND window, HDC dc, const CFmtSettings& settings)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    const HBRUSH background = ::CreateSolidBrush(settings.colors[kBackgroundSlot]);
    ::FillRect(dc, &client, background);
    ::DeleteObject(background);
}

void CPanel::SendClientSize()
{
    if (!hWnd) {
        return;
    }
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    ::SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void CPanel::OnSize(int width, int height)
{
    if (width == 0 && height == 0) {
        return;
    }
    width_ = width;
    height_ = height;
    const int pageHeight = std::max(height - kTitleHeight - kTabStripHeight, 0);
    if (selected >= 0 && selected < pageCount && pages[selected] && pages[selected]->hWnd) {
        const HWND page = pages[selected]->hWnd;
        ::MoveWindow(page, 0, kTitleHeight, width, pageHeight, TRUE);
        ::SendMessageW(page, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, pageHeight));
    }
    ::MoveWindow(tabStrip.hWnd, 0, height - kTabStripHeight, width, kTabStripHeight, TRUE);
    // The tab control paints only its tabs and leaves the rest of its row to the erase of its
    // background; a move keeps the bits it had, so after a resize that row stood black beside
    // the tabs until something erased it. The whole strip is erased and painted again.
    if (tabStrip.hWnd) {
        ::InvalidateRect(tabStrip.hWnd, nullptr, TRUE);
    }
}

void CPanel::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(hWnd, &paint);
    const HDC memory = backBuffer_.Dc();
    if (dc && memory) {
        const COLORREF* colors = frame->SearchHost().FormatSettings().colors;
        const RECT whole = {0, 0, width_, height_};
        const RECT band = {0, 0, width_, kTitleHeight};
        const HBRUSH background = ::CreateSolidBrush(colors[kBackgroundSlot]);
        const HBRUSH titleBand = ::CreateSolidBrush(colors[kTitleBandSlot]);
        ::FillRect(memory, &whole, background);
        ::FillRect(memory, &band, titleBand);
        ::DeleteObject(background);
        ::DeleteObject(titleBand);
        ::SetTextColor(memory, colors[kTitleTextSlot]);
        ::SetBkMode(memory, TRANSPARENT);
        ::TextOutW(memory, 0, 0, title, static_cast<int>(wcslen(title)));
        const RECT& area = paint.rcPaint;
        ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left, area.top,
                 SRCCOPY);
    }
    ::EndPaint(hWnd, &paint);
}

void CPanel::OnButtonDown(int y)
{
    if (y < 0 || y >= kTitleHeight) {
        return;
    }
    dragging_ = 1;
    ::SetCapture(hWnd);
}

void CPanel::OnMouseMove(int x)
{
    if (!dragging_) {
        return;
    }
    const HCURSOR arrow = frame->SearchHost().ArrowCursor();
    if (x < 0) {
        ::SetCursor(leftCursor_ ? leftCursor_ : arrow);
    } else if (x > width_) {
        ::SetCursor(rightCursor_ ? rightCursor_ : arrow);
    } else {
        ::SetCursor(arrow);
    }
}

void CPanel::OnButtonUp(int x)
{
    if (!dragging_) {
        return;
    }
    const bool moved = x < 0 || x > width_;
    if (moved) {
        // The frame lays the panel out on the side this setting names.
        frame->SearchHost().FormatSettings().sideViews[0] = x < 0 ? -1 : 1;
        RECT client = {};
        ::GetClientRect(frame->SearchFrameWindow(), &client);
        ::SendMessageW(frame->SearchFrameWindow(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    EndDrag();
}

void CPanel::EndDrag()
{
    // Cleared first: giving up the capture reports a capture change.
    dragging_ = 0;
    if (::GetCapture() == hWnd) {
        ::ReleaseCapture();
    }
}

LRESULT CPanel::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        backBuffer_.EnsureDesktopSized(window);
        return 0;
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->hwndFrom == tabStrip.hWnd && header->code == TCN_SELCHANGE) {
            ShowSelectedPage();
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(GET_X_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(GET_X_LPARAM(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        dragging_ = 0;
        return 0;
    case WM_DESTROY:
        backBuffer_.Reset();
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}
