#include "tests/support/TestWindows.h"

#include <commctrl.h>

const wchar_t* TestWindowClass()
{
    static const wchar_t* name = [] {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &CWnd::StaticWndProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.cbWndExtra = sizeof(LONG_PTR);
        windowClass.lpszClassName = L"TarvelShellTestWindow";
        ::RegisterClassExW(&windowClass);
        return L"TarvelShellTestWindow";
    }();
    return name;
}

CRecordingWnd::~CRecordingWnd()
{
    if (hWnd) {
        ::DestroyWindow(hWnd);
    }
}

bool CRecordingWnd::Create(int x, int y, int width, int height, HWND owner)
{
    hInstance = ::GetModuleHandleW(nullptr);
    hParent = owner;
    hWnd = ::CreateWindowExW(0, TestWindowClass(), L"test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height,
                             owner, nullptr, hInstance, this);
    return hWnd != nullptr;
}

bool CRecordingWnd::CreateChild(HWND parentWindow, int x, int y, int width, int height)
{
    hInstance = ::GetModuleHandleW(nullptr);
    hParent = parentWindow;
    hWnd = ::CreateWindowExW(0, TestWindowClass(), L"child", WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, width, height,
                             parentWindow, nullptr, hInstance, this);
    return hWnd != nullptr;
}

LRESULT CRecordingWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.push_back({message, wParam, lParam});
    LRESULT result = 0;
    if (onMessage && onMessage(message, wParam, lParam, result)) {
        return result;
    }
    return CWnd::WndProc(window, message, wParam, lParam);
}

std::vector<SeenMessage> CRecordingWnd::Seen(UINT message) const
{
    std::vector<SeenMessage> found;
    for (const SeenMessage& m : seen) {
        if (m.message == message) {
            found.push_back(m);
        }
    }
    return found;
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
