#pragma once

#include <windows.h>

// Puts a GDI object into a DC for a scope and the object it replaced back at the scope's end.
// A null object selects nothing, so a font that could not be made leaves the DC's own.
class CSelectGuard {
public:
    CSelectGuard(HDC dc, HGDIOBJ object);
    ~CSelectGuard();
    CSelectGuard(const CSelectGuard&) = delete;
    CSelectGuard& operator=(const CSelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};
