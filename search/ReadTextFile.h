#pragma once

#include <string>

#include "core/Encoding.h"

// Reads a file whole and decodes it for a search: encoding -1 detects the code page from the
// bytes, 0 to 6 takes that row of CodePageTable, any other index Shift_JIS. A leading
// byte-order mark is dropped, as opening the file drops it, and the text ends at its first
// NUL. 1 when read; 0 when the file could not be read (the reader's text, without category,
// is then left in readerError when given) or decoded (the converter has shown why).
int ReadTextFile(const wchar_t* path, std::wstring& text, EncodingIndex encoding, std::wstring* readerError = nullptr);
