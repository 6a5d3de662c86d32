#pragma once

#include <windows.h>

// A memory device context compatible with a window's, holding a compatible bitmap of a given
// size: the preview's page and its back buffer. It owns both and deletes them together.
class CMemoryDc {
public:
    CMemoryDc() = default;
    ~CMemoryDc() { Reset(); }
    CMemoryDc(const CMemoryDc&) = delete;
    CMemoryDc& operator=(const CMemoryDc&) = delete;

    // Replaces the context with a new one of width x height; false (and no context) when the
    // size is empty or the context or bitmap cannot be made.
    bool Create(HWND window, int width, int height);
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
