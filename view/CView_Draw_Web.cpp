#include "view/CView_Draw_Web.h"

#include <new>
#include <string>

#include "core/CEditDoc.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "view/CPaintErrors.h"
#include "view/CViewHost.h"
#include "view/CViewProgram.h"
#include "view/CWebBrowser.h"
#include "win/CSelectGuard.h"

CView_Draw_Web::CView_Draw_Web(CViewHost* owner)
    : CView_Draw_Web(owner ? owner->HostInstance() : nullptr, owner ? owner->HostWindow() : nullptr,
                     owner ? owner->Document() : nullptr, owner ? owner->Program().BoxCaption() : L"")
{
}

CView_Draw_Web::CView_Draw_Web(HINSTANCE instance, HWND editWindow, const CEditDoc* document, const wchar_t* caption)
    : CView_Draw(instance, editWindow, WS_CHILD | WS_CLIPCHILDREN, 50, 50, 800, 600,
                 L"エディットビュー（Draw_Web）を作成出来ませんでした", caption)
{
    InitBrowser(document);
}

CView_Draw_Web::~CView_Draw_Web()
{
    browser_.reset();
}

LRESULT CView_Draw_Web::OnCreate(HWND window, UINT, WPARAM, LPARAM)
{
    buffer_.EnsureDesktopSized(window);
    return 0;
}

LRESULT CView_Draw_Web::OnDestroy(HWND, UINT, WPARAM, LPARAM)
{
    // The browser object goes with its host window: the window is destroyed while the ATL
    // library that runs it is still loaded.
    browser_.reset();
    buffer_.Reset();
    return 0;
}

int CView_Draw_Web::InitBrowser(const CEditDoc* document)
{
    if (browser_) {
        return 0;
    }
    try {
        browser_ = std::make_unique<CWebBrowser>();
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hParent, 4231);
    }
    std::wstring text;
    if (document) {
        document->TextToCodeAll(text);
    }
    CSystemCalls& calls = CSystemCalls::Get();
    browser_->boxCaption = boxCaption_;
    const wchar_t* title = boxCaption_;
    bool shown = false;
    if (!browser_->LoadAtl(CWebBrowser::kAtlModules, 6)) {
        calls.MessageBoxW(nullptr, L"atl.dll のロードに失敗しました。", title, MB_OK);
    } else if (!browser_->CreateHost(hInstance, hWnd)) {
        calls.MessageBoxW(nullptr, L"ブラウザコントロールの作成に失敗しました。", title, MB_OK);
    } else if (!browser_->TakeControl()) {
        calls.MessageBoxW(browser_->hWnd, L"IUnknown の取得に失敗しました。", title, MB_OK);
    } else if (!browser_->BlockActiveContent()) {
        // Showing the document with its scripts enabled is never the fallback: no preview.
    } else if (!browser_->NavigateBlank()) {
        calls.MessageBoxW(browser_->hWnd, L"IWebBrowser2 の取得に失敗しました。", title, MB_OK);
    } else {
        shown = browser_->WriteDocument(text) == 1;
    }
    if (!shown) {
        browser_.reset();
        return 0;
    }
    if (hWnd) {
        ::ShowWindow(hWnd, SW_SHOW);
        ::UpdateWindow(hWnd);
        ::BringWindowToTop(hWnd);
    }
    return 1;
}

void CView_Draw_Web::OnPaint(HWND window, CEditView*, CPaintContext&)
{
    Paint(window);
}

void CView_Draw_Web::Paint(HWND window)
{
    if (browser_) {
        return;
    }
    CPaintErrors errors;
    RECT client = {};
    ::GetClientRect(window, &client);
    const bool ready = buffer_.EnsureDesktopSized(hWnd ? hWnd : window);
    HDC memory = buffer_.Dc();
    if (ready) {
        {
            const CSelectGuard brush(memory, ::GetStockObject(GRAY_BRUSH));
            ::Rectangle(memory, -1, -1, client.right + 1, client.bottom + 1);
        }
        const CSelectGuard pen(memory, ::GetStockObject(BLACK_PEN));
        ::TextOutW(memory, 16, 16, L"Webブラウザが無効です。", 13);
    }
    PAINTSTRUCT paint = {};
    HDC dc = ::BeginPaint(window, &paint);
    if (dc && ready) {
        const RECT& r = paint.rcPaint;
        ::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top, SRCCOPY);
    }
    ::EndPaint(window, &paint);
}
