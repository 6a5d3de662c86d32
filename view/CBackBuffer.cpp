#include "view/CBackBuffer.h"

#include <algorithm>

bool CBackBuffer::Ensure(HWND window)
{
    if (dc_) {
        return true;
    }
    RECT desktop = {};
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    HDC windowDc = ::GetDC(window);
    if (!windowDc) {
        return false;
    }
    dc_ = ::CreateCompatibleDC(windowDc);
    if (dc_) {
        bitmap_ = ::CreateCompatibleBitmap(windowDc, std::max<LONG>(desktop.right, 1), std::max<LONG>(desktop.bottom, 1));
    }
    ::ReleaseDC(window, windowDc);
    if (!bitmap_) {
        Release();
        return false;
    }
    oldBitmap_ = ::SelectObject(dc_, bitmap_);
    return true;
}

void CBackBuffer::Release()
{
    if (dc_ && oldBitmap_) {
        ::SelectObject(dc_, oldBitmap_);
    }
    oldBitmap_ = nullptr;
    if (bitmap_) {
        ::DeleteObject(bitmap_);
        bitmap_ = nullptr;
    }
    if (dc_) {
        ::DeleteDC(dc_);
        dc_ = nullptr;
    }
}
