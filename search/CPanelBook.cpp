#include "search/CPanelBook.h"

#include "core/CSystemCalls.h"
#include "search/CPanel.h"
#include "shell/CApp.h"

bool CPanelBook::Create(HWND panel)
{
    CApp& app = GetApp();
    hInstance = app.hInstance;
    hParent = panel;
    if (!::CreateWindowExW(0, L"BOOKMARK_VIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr, hInstance, this)) {
        CSystemCalls::Get().MessageBoxW(panel, L"ブックマークビューを作成出来ませんでした", app.title, MB_OK);
        return false;
    }
    return true;
}

LRESULT CPanelBook::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        CPanel::EraseBackground(window, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
