#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A part of the screen as a person sees it, 32-bit pixels top-down.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

// The screen inside area (screen coordinates).
Screenshot CaptureScreen(const RECT& area);
// The client area of a window, or the whole window with its frame.
Screenshot CaptureClient(HWND window);
Screenshot CaptureWindow(HWND window);
// The client area of a window as it paints itself into a picture (PrintWindow), wherever it
// stands: also a window off the screen.
Screenshot CapturePrinted(HWND window);
// The window as the screen shows it once what it painted has reached the screen: Wine copies a
// window's paint to the screen a little later, so the picture is taken when it stayed the same
// over three looks a tenth of a second apart (or the last look after a wait that a busy machine
// does not need).
Screenshot CaptureSettled(HWND window, Screenshot (*capture)(HWND) = CaptureClient);

// Kept beside the tests as build/screenshots/<name>.bmp, for whoever looks at a run
// afterwards; false when the file could not be written.
bool SaveScreenshot(const Screenshot& shot, const std::wstring& name);

// Pixels darker than mid-grey inside area (the shot's own coordinates): text, lines, marks.
int DarkPixels(const Screenshot& shot, const RECT& area);
// Pixels of exactly this colour (0x00RRGGBB) inside area.
int PixelsOfColor(const Screenshot& shot, const RECT& area, uint32_t rgb);
