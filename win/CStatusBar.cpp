#include "win/CStatusBar.h"

#include <commctrl.h>

CStatusBar::~CStatusBar()
{
    Unsubclass();
}

void CStatusBar::Attach(int id)
{
    RECT bounds = {};
    ::GetWindowRect(hWnd, &bounds);
    Subclass(id, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
             static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE)));
}

void CStatusBar::SetPartTexts(const std::wstring* texts, const bool* changed, int parts)
{
    if (!hWnd) {
        return;
    }
    holdPaints_ = true;
    for (int part = 0; part < parts; ++part) {
        if (changed[part]) {
            ::SendMessageW(hWnd, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(texts[part].c_str()));
        }
    }
    holdPaints_ = false;
}

LRESULT CStatusBar::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The binding message of Attach: the control itself was created before.
        return 0;
    case WM_PAINT:
        if (holdPaints_) {
            return 0;
        }
        break;
    default:
        break;
    }
    return DefaultWndProc(window, message, wParam, lParam);
}
