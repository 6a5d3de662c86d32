#include "win/CMemoryDc.h"

#include <algorithm>

bool CMemoryDc::Create(HWND window, int width, int height)
{
    Reset();
    if (width <= 0 || height <= 0) {
        return false;
    }
    const HDC windowDc = ::GetDC(window);
    if (!windowDc) {
        return false;
    }
    dc_ = ::CreateCompatibleDC(windowDc);
    bitmap_ = dc_ ? ::CreateCompatibleBitmap(windowDc, width, height) : nullptr;
    ::ReleaseDC(window, windowDc);
    if (!dc_ || !bitmap_) {
        Reset();
        return false;
    }
    oldBitmap_ = ::SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
    return true;
}

bool CMemoryDc::EnsureDesktopSized(HWND window)
{
    if (dc_) {
        return true;
    }
    RECT desktop = {};
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    return Create(window, std::max<int>(desktop.right, 1), std::max<int>(desktop.bottom, 1));
}

void CMemoryDc::Reset()
{
    if (dc_ && oldBitmap_) {
        ::SelectObject(dc_, oldBitmap_);
    }
    if (bitmap_) {
        ::DeleteObject(bitmap_);
    }
    if (dc_) {
        ::DeleteDC(dc_);
    }
    dc_ = nullptr;
    bitmap_ = nullptr;
    oldBitmap_ = nullptr;
    width_ = 0;
    height_ = 0;
}
