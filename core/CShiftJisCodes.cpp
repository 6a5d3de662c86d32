#include "core/CShiftJisCodes.h"

#include <windows.h>

#include "core/AsciiRun.h"

namespace {

constexpr UINT kShiftJis = 932;
constexpr wchar_t kSubstitute = 0x30FB;  // "・", also a character of its own (81 45)

bool IsTrail(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

struct Conversion {
    int units = 0;
    wchar_t out[4] = {};
};

Conversion Convert(const unsigned char* bytes, int count)
{
    Conversion result;
    result.units = ::MultiByteToWideChar(kShiftJis, 0, reinterpret_cast<const char*>(bytes), count, result.out, 4);
    return result;
}

// The entry of bytes that the converter made c of: its first unit, and whether it is one
// character that is not the converter's substitute.
uint32_t Entry(const Conversion& c, bool isSubstitute)
{
    uint32_t entry = 0;
    if (c.units > 0) {
        entry |= CShiftJisCodes::kMakesUnit | static_cast<uint16_t>(c.out[0]);
    }
    if (c.units == 1 && (c.out[0] != kSubstitute || isSubstitute)) {
        entry |= CShiftJisCodes::kDefined;
    }
    return entry;
}

// The code the converter writes for a unit: one byte (below 0x100), two, or none.
uint16_t WriteBack(wchar_t unit)
{
    char out[4] = {};
    BOOL usedDefault = FALSE;
    const int bytes = ::WideCharToMultiByte(kShiftJis, 0, &unit, 1, out, 4, nullptr, &usedDefault);
    if (usedDefault || bytes < 1 || bytes > 2) {
        return CShiftJisCodes::kNoCode;
    }
    const auto first = static_cast<unsigned char>(out[0]);
    return bytes == 1 ? first : static_cast<uint16_t>(first << 8 | static_cast<unsigned char>(out[1]));
}

// Adds to the entry of a code whether the converter writes that code for its character, and
// returns what it writes.
uint16_t LearnWriteBack(uint32_t& entry, uint16_t code)
{
    if (!(entry & CShiftJisCodes::kDefined)) {
        return CShiftJisCodes::kNoCode;
    }
    const uint16_t back = WriteBack(static_cast<wchar_t>(entry & CShiftJisCodes::kUnitMask));
    if (back == code) {
        entry |= CShiftJisCodes::kSameBack;
    }
    return back;
}

}  // namespace

const CShiftJisCodes& CShiftJisCodes::Get()
{
    static const CShiftJisCodes codes;
    return codes;
}

CShiftJisCodes::CShiftJisCodes()
{
    for (unsigned b = 0; b < 0x100; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        uint32_t entry = Entry(Convert(&byte, 1), false);
        if (::IsDBCSLeadByteEx(kShiftJis, byte)) {
            // A lead byte alone is never a character; what it starts is decided by the next.
            entry = (entry & ~kDefined) | kLead;
            leadIndex_[b] = static_cast<uint8_t>(pairs_.size() / 256);
            for (unsigned t = 0; t < 0x100; ++t) {
                const unsigned char pair[2] = {byte, static_cast<unsigned char>(t)};
                const Conversion c = Convert(pair, 2);
                // One unit: the pair is one character. Two: the lead stood alone and the
                // second byte starts a character of its own.
                uint32_t pairEntry = Entry(c, b == 0x81 && t == 0x45);
                if (c.units == 1) {
                    pairEntry |= kTakesTwo;
                }
                if (!IsTrail(static_cast<unsigned char>(t))) {
                    pairEntry &= ~kDefined;
                }
                pairBacks_.push_back(LearnWriteBack(pairEntry, static_cast<uint16_t>(b << 8 | t)));
                pairs_.push_back(pairEntry);
            }
        }
        singleBacks_[b] = LearnWriteBack(entry, static_cast<uint16_t>(b));
        singles_[b] = entry;
    }
}

bool CShiftJisCodes::DefinesPair(unsigned char lead, unsigned char trail) const
{
    return (singles_[lead] & kLead) != 0 && (Pair(lead, trail) & kDefined) != 0;
}

bool CShiftJisCodes::IsWellFormed(const unsigned char* bytes, size_t length) const
{
    return Walk(bytes, length, kDefined);
}

bool CShiftJisCodes::WritesBackSame(const unsigned char* bytes, size_t length) const
{
    return Walk(bytes, length, kSameBack);
}

bool CShiftJisCodes::Walk(const unsigned char* bytes, size_t length, uint32_t bit) const
{
    size_t i = 0;
    while (i < length) {
        if (i + 8 <= length && IsAsciiWord(bytes + i)) {
            i += 8;
            continue;
        }
        const unsigned char byte = bytes[i];
        if (singles_[byte] & kLead) {
            if (i + 1 >= length || !(Pair(byte, bytes[i + 1]) & bit)) {
                return false;
            }
            i += 2;
        } else {
            if (!(singles_[byte] & bit)) {
                return false;
            }
            ++i;
        }
    }
    return true;
}
