#include "view/LineNumberField.h"

#include <imm.h>

#include <climits>
#include <cwchar>

namespace {

constexpr int kFieldLength = 12;

}  // namespace

int ParseLineNumber(const wchar_t* text)
{
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t') {
        ++p;
    }
    bool negative = false;
    if (*p == L'-' || *p == L'+') {
        negative = *p == L'-';
        ++p;
    }
    long long value = 0;
    while (*p >= L'0' && *p <= L'9') {
        value = value * 10 + (*p - L'0');
        if (value > INT_MAX) {
            value = INT_MAX;
        }
        ++p;
    }
    return static_cast<int>(negative ? -value : value);
}

int ReadLineNumber(HWND dialog, int id)
{
    wchar_t text[kFieldLength] = {};
    ::GetDlgItemTextW(dialog, id, text, kFieldLength);
    return ParseLineNumber(text);
}

void WriteLineNumber(HWND dialog, int id, int value)
{
    wchar_t text[kFieldLength] = {};
    swprintf(text, kFieldLength, L"%d", value);
    ::SetDlgItemTextW(dialog, id, text);
}

void CDetachedIme::Detach(HWND control)
{
    Restore();
    control_ = control;
    kept_ = ::ImmAssociateContext(control, nullptr);
    detached_ = true;
}

void CDetachedIme::Restore()
{
    if (detached_) {
        if (::IsWindow(control_)) {
            ::ImmAssociateContext(control_, kept_);
        }
        detached_ = false;
        control_ = nullptr;
        kept_ = nullptr;
    }
}
