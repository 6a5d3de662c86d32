#include "win/CToolBar.h"

#include <commctrl.h>

#include <utility>

namespace {

// The background colour of the 24-bit pictures, the button face of the classic colours.
constexpr BYTE kClassicFace = 0xC0;

// Colour channel c laid over the background b with opacity alpha (0 to 255).
BYTE Blend(BYTE c, BYTE b, BYTE alpha)
{
    return static_cast<BYTE>((c * alpha + b * (255 - alpha) + 127) / 255);
}

}  // namespace

void CToolBar::AutoSize()
{
    height = 0;
    if (!hWnd) {
        return;
    }
    ::SendMessageW(hWnd, TB_AUTOSIZE, 0, 0);
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    height = client.bottom - client.top + 3;
}

void CToolBar::SetSizes(SIZE button, SIZE bitmap)
{
    ::SendMessageW(hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(bitmap.cx, bitmap.cy));
    ::SendMessageW(hWnd, TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

bool CToolBar::AddImages(HINSTANCE instance, int bitmapId, int count)
{
    const HRSRC found = ::FindResourceW(instance, MAKEINTRESOURCEW(bitmapId), MAKEINTRESOURCEW(2));
    const HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
    const auto* header = loaded ? static_cast<const BITMAPINFOHEADER*>(::LockResource(loaded)) : nullptr;
    if (!header || ::SizeofResource(instance, found) < sizeof(BITMAPINFOHEADER) ||
        (header->biBitCount != 32 && header->biBitCount != 24) || header->biCompression != BI_RGB ||
        header->biWidth <= 0 || header->biHeight <= 0) {
        return false;
    }
    const LONG width = header->biWidth;
    const LONG height = header->biHeight;
    const size_t sourceBytes = header->biBitCount / 8;
    const size_t sourceStride = (static_cast<size_t>(width) * sourceBytes + 3) / 4 * 4;
    if (header->biSize < sizeof(BITMAPINFOHEADER) ||
        ::SizeofResource(instance, found) < header->biSize + sourceStride * static_cast<size_t>(height)) {
        return false;
    }
    const auto* source = reinterpret_cast<const BYTE*>(header) + header->biSize;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    CUniqueHandle<HBITMAP, &::DeleteObject> composed(
        ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!composed || !bits) {
        return false;
    }
    // The toolbar takes the button face colour as transparent: that mask is what lets it draw
    // a disabled button's picture greyed. Every other pixel is the picture laid over that
    // face, so its soft edges match the buttons it is drawn on.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source + static_cast<size_t>(y) * sourceStride;
        BYTE* out = static_cast<BYTE*>(bits) + static_cast<size_t>(y) * stride;
        for (LONG x = 0; x < width; ++x, in += sourceBytes, out += 3) {
            BYTE alpha = 255;
            if (sourceBytes == 4) {
                alpha = in[3];
            } else if (in[0] == kClassicFace && in[1] == kClassicFace && in[2] == kClassicFace) {
                alpha = 0;
            }
            out[0] = Blend(in[0], GetBValue(face), alpha);
            out[1] = Blend(in[1], GetGValue(face), alpha);
            out[2] = Blend(in[2], GetRValue(face), alpha);
        }
    }
    TBADDBITMAP bitmap = {nullptr, reinterpret_cast<UINT_PTR>(composed.Get())};
    if (::SendMessageW(hWnd, TB_ADDBITMAP, count, reinterpret_cast<LPARAM>(&bitmap)) < 0) {
        return false;
    }
    images_ = std::move(composed);
    return true;
}
