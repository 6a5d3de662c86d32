#pragma once

#include <windows.h>

// A memory device context compatible with a window's, holding a 32-bit bitmap of a given size
// (a DIB section): a back buffer, the print preview's page. It owns both: the bitmap is deselected and
// deleted, then the DC, when the context is reset or goes away.
class CMemoryDc {
public:
    CMemoryDc() = default;
    ~CMemoryDc() { Reset(); }
    CMemoryDc(const CMemoryDc&) = delete;
    CMemoryDc& operator=(const CMemoryDc&) = delete;

    // Replaces the context with a new one of width x height; false (and no context) when the
    // size is empty or the context or bitmap cannot be made.
    bool Create(HWND window, int width, int height);
    // Makes a context as large as the desktop's client area unless one exists, so that
    // resizing a window never makes it again; false when there is none.
    bool EnsureDesktopSized(HWND window);
    void Reset();

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
