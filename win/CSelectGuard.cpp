#include "win/CSelectGuard.h"

CSelectGuard::CSelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? ::SelectObject(dc, object) : nullptr) {}

CSelectGuard::~CSelectGuard()
{
    if (old_ && old_ != HGDI_ERROR) {
        ::SelectObject(dc_, old_);
    }
}
