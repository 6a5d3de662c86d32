#include "core/CShiftJisCodes.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr UINT kShiftJis = 932;
constexpr wchar_t kSubstitute = 0x30FB;  // "・", also a character of its own (81 45)

bool IsTrail(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Whether the bytes decode to one character that is not the converter's substitute.
bool DecodesToACharacter(const char* bytes, int length, bool isSubstitute)
{
    wchar_t units[2] = {};
    if (::MultiByteToWideChar(kShiftJis, 0, bytes, length, units, 2) != 1) {
        return false;
    }
    return units[0] != kSubstitute || isSubstitute;
}

}  // namespace

const CShiftJisCodes& CShiftJisCodes::Get()
{
    static const CShiftJisCodes codes;
    return codes;
}

CShiftJisCodes::CShiftJisCodes()
{
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        const char single = static_cast<char>(byte);
        if (!IsLead(static_cast<unsigned char>(byte))) {
            singles_[byte] = DecodesToACharacter(&single, 1, false);
        }
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLead(static_cast<unsigned char>(lead))) {
            continue;
        }
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsTrail(static_cast<unsigned char>(trail))) {
                continue;
            }
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            pairs_[lead << 8 | trail] = DecodesToACharacter(pair, 2, lead == 0x81 && trail == 0x45);
        }
    }
}

bool CShiftJisCodes::DefinesPair(unsigned char lead, unsigned char trail) const
{
    return pairs_[static_cast<unsigned>(lead) << 8 | trail];
}

bool CShiftJisCodes::IsWellFormed(const unsigned char* bytes, size_t length) const
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    size_t i = 0;
    while (i < length) {
        // Runs of ASCII, the bulk of most files, are passed over eight bytes at a time.
        if (i + 8 <= length) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i, sizeof word);
            if ((word & kHighBits) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char byte = bytes[i];
        if (IsLead(byte)) {
            if (i + 1 >= length || !DefinesPair(byte, bytes[i + 1])) {
                return false;
            }
            i += 2;
        } else {
            if (!singles_[byte]) {
                return false;
            }
            ++i;
        }
    }
    return true;
}
