#pragma once

#include <windows.h>

// A memory device context holding a bitmap as large as the desktop's client area, made once
// so that resizing a pane never makes it again. It owns both: the bitmap is deselected and
// deleted, then the DC, when the buffer is released or goes away.
class CBackBuffer {
public:
    CBackBuffer() = default;
    ~CBackBuffer() { Release(); }
    CBackBuffer(const CBackBuffer&) = delete;
    CBackBuffer& operator=(const CBackBuffer&) = delete;

    // Makes the buffer compatible with the window's DC unless it exists; false when it cannot.
    bool Ensure(HWND window);
    void Release();
    HDC Dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};
