#include "core/ResourceString.h"

std::wstring LoadResourceString(HINSTANCE instance, UINT id)
{
    // With a buffer size of 0 the system gives the resource's own read-only text, which is
    // not terminated, and its length.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(instance, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}
