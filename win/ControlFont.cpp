#include "win/ControlFont.h"

#include <utility>

int SetControlFont(HWND control, CFontHandle& font, int height, const wchar_t* face)
{
    CFontHandle created(::CreateFontW(height, 0, 0, 0, 0, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, face));
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(created.Get()), 0);
    font = std::move(created);
    return 1;
}
