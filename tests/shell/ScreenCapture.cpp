#include "tests/shell/ScreenCapture.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/CGlobal.h"
#include "core/CSingleton.h"

namespace {

// A picture of width x height drawn by draw into a memory context of the screen's kind.
template <class Draw>
Screenshot Capture(LONG width, LONG height, Draw draw)
{
    Screenshot shot;
    shot.width = std::max(0L, width);
    shot.height = std::max(0L, height);
    if (shot.width == 0 || shot.height == 0) {
        return shot;
    }
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        draw(memory, screen);
        ::GdiFlush();
        const auto* begin = static_cast<const uint32_t*>(bits);
        shot.pixels.assign(begin, begin + static_cast<size_t>(shot.width) * shot.height);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    } else {
        shot.width = 0;
        shot.height = 0;
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return shot;
}

}  // namespace

Screenshot CaptureScreen(const RECT& area)
{
    return Capture(area.right - area.left, area.bottom - area.top, [&area](HDC memory, HDC screen) {
        ::BitBlt(memory, 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left, area.top, SRCCOPY);
    });
}

Screenshot CaptureClient(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return CaptureScreen(client);
}

Screenshot CaptureWindow(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return CaptureScreen(rect);
}

Screenshot CapturePrinted(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    return Capture(client.right, client.bottom,
                   [window](HDC memory, HDC) { ::PrintWindow(window, memory, PW_CLIENTONLY); });
}

Screenshot CaptureSettled(HWND window, Screenshot (*capture)(HWND))
{
    constexpr DWORD kLookMs = 100;
    constexpr int kSameLooks = 3;
    constexpr DWORD kSettleWaitMs = 15000;
    Screenshot last = capture(window);
    int same = 1;
    const DWORD start = ::GetTickCount();
    while (same < kSameLooks && ::GetTickCount() - start < kSettleWaitMs) {
        ::Sleep(kLookMs);
        Screenshot next = capture(window);
        same = next.pixels == last.pixels ? same + 1 : 1;
        last = std::move(next);
    }
    return last;
}

bool SaveScreenshot(const Screenshot& shot, const std::wstring& name)
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    const std::wstring directory = std::wstring(folder) + L"..\\screenshots";
    ::CreateDirectoryW(directory.c_str(), nullptr);
    const std::wstring path = directory + L"\\" + name + L".bmp";
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = shot.width;
    header.biHeight = -shot.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    const DWORD pixelBytes = static_cast<DWORD>(shot.pixels.size() * sizeof(uint32_t));
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + pixelBytes;
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    // The screen's copy leaves the fourth byte as GDI left it: zero where GDI drew. Picture
    // viewers read a 32-bit bitmap's fourth byte as opacity and would show such text as blank.
    std::vector<uint32_t> opaque(shot.pixels);
    for (uint32_t& pixel : opaque) {
        pixel |= 0xFF000000u;
    }
    DWORD written = 0;
    bool ok = ::WriteFile(handle, &file, sizeof file, &written, nullptr) &&
              ::WriteFile(handle, &header, sizeof header, &written, nullptr) &&
              ::WriteFile(handle, opaque.data(), pixelBytes, &written, nullptr);
    ::CloseHandle(handle);
    return ok;
}

namespace {

template <class Predicate>
int CountPixels(const Screenshot& shot, const RECT& area, Predicate wanted)
{
    int count = 0;
    for (int y = std::max(0L, area.top); y < std::min(static_cast<LONG>(shot.height), area.bottom); ++y) {
        for (int x = std::max(0L, area.left); x < std::min(static_cast<LONG>(shot.width), area.right); ++x) {
            count += wanted(shot.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

int DarkPixels(const Screenshot& shot, const RECT& area)
{
    return CountPixels(shot, area, [](uint32_t pixel) {
        return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 300;
    });
}

int PixelsOfColor(const Screenshot& shot, const RECT& area, uint32_t rgb)
{
    return CountPixels(shot, area, [rgb](uint32_t pixel) { return pixel == rgb; });
}
