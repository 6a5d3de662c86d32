#pragma once

#include <windows.h>

// The number fields of the line dialogs: decimal numbers in edit boxes of 12 characters,
// and the input method kept away from them so typing digits starts no conversion.

// The decimal value at the start of the text (0 when it holds none); values beyond the
// 32-bit range saturate instead of overflowing.
int ParseLineNumber(const wchar_t* text);
int ReadLineNumber(HWND dialog, int id);
void WriteLineNumber(HWND dialog, int id, int value);

// Detaches the input-method context of a control and gives it back later.
class CDetachedIme {
public:
    CDetachedIme() = default;
    ~CDetachedIme() { Restore(); }
    CDetachedIme(const CDetachedIme&) = delete;
    CDetachedIme& operator=(const CDetachedIme&) = delete;

    void Detach(HWND control);
    void Restore();

private:
    HWND control_ = nullptr;
    HIMC kept_ = nullptr;
    bool detached_ = false;
};
