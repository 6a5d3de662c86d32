#pragma once

#include <string>

#include "core/Encoding.h"

// Reads a text file whole and decodes it: encoding -1 detects the code page, 0 to 6 take the
// code page of that row of CodePageTable, anything else Shift_JIS. text receives the decoded
// text up to its first NUL. 1 when read; 0 when the file cannot be read or decoded, without
// a message of its own.
int ReadTextFile(const wchar_t* path, std::wstring& text, EncodingIndex encoding);
