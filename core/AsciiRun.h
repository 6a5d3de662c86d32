#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Whether the eight bytes at bytes are all 7-bit: runs of ASCII, the bulk of most files, are
// passed over a word at a time by the byte scanners.
inline bool IsAsciiWord(const unsigned char* bytes)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return (word & kHighBits) == 0;
}
