#pragma once

#include <windows.h>

#include <string>

// The bytes of a text in a Windows code page, converted by the system rather than by the
// editor's own encoders, as another program would have written the file a test reads.
std::string Encoded(UINT codePage, const std::wstring& text);
// The text in UTF-16LE, without a byte-order mark or a terminator.
std::string Utf16Bytes(const std::wstring& text);
// The bytes of a file in the program's own profile format: the byte-order mark, then the
// text in UTF-16LE (the text's lines end with CR LF where the caller wrote them).
std::string ProfileBytes(const std::wstring& text);
