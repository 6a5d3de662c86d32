#include "view/CEditView.h"

#include "core/CSystemCalls.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"

namespace {

template <class Part>
Part* Required(Part* part, const wchar_t* name)
{
    if (!part) {
        throw name;
    }
    return part;
}

}  // namespace

CEditView::CEditView(CEditWnd* ownerWindow) : owner(ownerWindow)
{
    hInstance = owner->hInstance;
    hParent = owner->hWnd;
    hWnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDITVIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_BORDER,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hParent, nullptr, hInstance,
                             this);
    if (!hWnd) {
        CSystemCalls::Get().MessageBoxW(hParent, L"エディットビューを作成出来ませんでした", GetApp().title,
                                        MB_OK);
    }
}

CEditView::~CEditView()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

CView_Draw* CEditView::GetDraw()
{
    return Required(draw, L"Draw");
}

CView_Move* CEditView::GetMove()
{
    return Required(move, L"Move");
}

CView_Text* CEditView::GetText()
{
    return Required(text, L"Text");
}

CView_Clip* CEditView::GetClip()
{
    return Required(clip, L"Clip");
}

CView_File* CEditView::GetFile()
{
    return Required(file, L"File");
}

LRESULT CEditView::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_ERASEBKGND:
        // The paint covers the whole pane, so erasing first would only flicker.
        return 1;
    default:
        return CWnd::WndProc(window, message, wParam, lParam);
    }
}

void CEditView::OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    if (dc) {
        ::FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ::EndPaint(window, &paint);
}
