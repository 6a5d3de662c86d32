#pragma once

#include <windows.h>

#include <string>

// The bytes of a text in a Windows code page, converted by the system rather than by the
// editor's own encoders, as another program would have written the file a test reads.
std::string Encoded(UINT codePage, const std::wstring& text);
