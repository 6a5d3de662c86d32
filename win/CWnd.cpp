#include "win/CWnd.h"

#include <cstdarg>
#include <cwchar>

#include "core/CSystemCalls.h"

namespace {

constexpr size_t kMessageChars = 1024;

}  // namespace

CWnd::~CWnd()
{
    // A window that outlives its object must not reach the freed object any more.
    if (hWnd && ::IsWindow(hWnd) && FromHandle(hWnd) == this) {
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    }
    hInstance = nullptr;
    hWnd = nullptr;
    hParent = nullptr;
}

LRESULT CWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultWndProc(window, message, wParam, lParam);
}

LRESULT CWnd::DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return keptProc_ ? ::CallWindowProcW(keptProc_, window, message, wParam, lParam)
                     : ::DefWindowProcW(window, message, wParam, lParam);
}

CWnd* CWnd::FromHandle(HWND window)
{
    return reinterpret_cast<CWnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

CWnd* CWnd::Bind(HWND window, LPARAM createParam)
{
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(createParam);
    CWnd* object = create ? static_cast<CWnd*>(create->lpCreateParams) : nullptr;
    if (object) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        object->hWnd = window;
    }
    return object;
}

void CWnd::Unbind(HWND window, CWnd* object)
{
    if (FromHandle(window) == object) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    if (object->hWnd == window) {
        object->hWnd = nullptr;
    }
}

LRESULT CALLBACK CWnd::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = FromHandle(window);
    if (!object && message == WM_CREATE) {
        object = Bind(window, lParam);
    }
    if (!object) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    // No exception may unwind into USER32: a failed message is answered as not handled, and a
    // failed WM_CREATE ends the creation.
    try {
        // A disabled window (a modal dialog or box is up) gets only default processing.
        result = ::IsWindowEnabled(window) ? object->WndProc(window, message, wParam, lParam)
                                           : object->DefaultWndProc(window, message, wParam, lParam);
    } catch (...) {
        result = message == WM_CREATE ? -1 : 0;
    }
    if (message == WM_NCDESTROY) {
        Unbind(window, object);
    }
    return result;
}

void CWnd::Subclass(int id, int x, int y, int width, int height, DWORD style)
{
    keptProc_ = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWndProc));
    CREATESTRUCTW create = {};
    create.lpCreateParams = this;
    create.hInstance = hInstance;
    create.hwndParent = hParent;
    create.hMenu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = static_cast<LONG>(style);
    ::SendMessageW(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
}

void CWnd::Unsubclass()
{
    if (keptProc_ && hWnd && ::IsWindow(hWnd)) {
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(keptProc_));
    }
    keptProc_ = nullptr;
}

int CWnd::MessageBox(UINT type, const wchar_t* caption, const wchar_t* format, ...)
{
    wchar_t text[kMessageChars] = {};
    va_list args;
    va_start(args, format);
    vswprintf(text, kMessageChars, format, args);
    va_end(args);
    text[kMessageChars - 1] = L'\0';
    return CSystemCalls::Get().MessageBoxW(hWnd, text, caption, type);
}
