#pragma once

#include <cstddef>

// The length of the well-formed UTF-8 sequence that starts with the 8-bit lead byte at
// bytes[at], all of it before bytes[length]; 0 when the bytes there are no character of UTF-8
// as the Unicode standard defines it (C0, C1 and F5 to FF are never lead bytes, no overlong
// form, no surrogate, no code point beyond U+10FFFF). The converter turns each of those into
// U+FFFD, so the detector weighs as UTF-8 only what this accepts.
inline size_t WellFormedUtf8Length(const unsigned char* bytes, size_t length, size_t at)
{
    const unsigned char lead = bytes[at];
    // The range of the byte after the lead, and how many continuation bytes follow it.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    size_t continuations = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (length - at <= continuations || bytes[at + 1] < low || bytes[at + 1] > high) {
        return 0;
    }
    for (size_t k = 2; k <= continuations; ++k) {
        if (bytes[at + k] < 0x80 || bytes[at + k] > 0xBF) {
            return 0;
        }
    }
    return continuations + 1;
}
