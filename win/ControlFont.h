#pragma once

#include <windows.h>

#include "core/CUniqueHandle.h"

inline void DeleteFontHandle(HFONT font)
{
    ::DeleteObject(font);
}

// A font owned by the control that shows it.
using CFontHandle = CUniqueHandle<HFONT, DeleteFontHandle>;

// Gives a control a new font of the given height and face (Shift_JIS character set, fixed
// pitch), owned by font; the previous font is deleted once the control no longer uses it.
// Returns 1.
int SetControlFont(HWND control, CFontHandle& font, int height, const wchar_t* face);
