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
    // A section of its own rather than a compatible bitmap: its pixels are given back to the
    // system when it is deleted. Every tab keeps buffers as large as the desktop, and under
    // Wine a compatible bitmap's pixels come from the C library's heap, which keeps the
    // memory of the closed tabs after the first few.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = dc_ ? ::CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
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
