#include "search/CPanelOutline.h"

#include "core/CSystemCalls.h"
#include "search/CPanel.h"
#include "shell/CApp.h"

bool CPanelOutline::Create(HWND panel)
{
    CApp& app = GetApp();
    hInstance = app.hInstance;
    hParent = panel;
    if (!::CreateWindowExW(0, L"OUTLINE_VIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr, hInstance, this)) {
        CSystemCalls::Get().MessageBoxW(panel, L"アウトラインビューを作成出来ませんでした", app.title, MB_OK);
        return false;
    }
    button.hInstance = hInstance;
    button.hParent = hWnd;
    button.hWnd = ::CreateWindowExW(0, L"BUTTON", L"▼", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), hInstance, nullptr);
    if (!button.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"ボタンコントロールを作成出来ませんでした", L"", MB_OK);
    } else {
        button.SetFont();
    }
    ::ShowWindow(hWnd, SW_SHOW);
    ::UpdateWindow(hWnd);
    return true;
}

LRESULT CPanelOutline::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        CPanel::EraseBackground(window, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
