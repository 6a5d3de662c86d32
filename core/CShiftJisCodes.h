#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Shift_JIS as the platform's code page 932 reads it, learnt from the platform's own converter
// once: for every byte alone, and for every lead byte followed by every byte, the UTF-16 unit
// the converter makes, whether the converter takes the two bytes as one character, and
// whether the code holds a character. The converter puts "・" (U+30FB) in place of a code it
// does not define, and it takes a lead byte with the byte after it whatever that byte is (a
// line feed included), so such bytes cannot be written back as they were read. Some
// characters have two codes (the NEC-selected and the IBM extensions, and row 13 of NEC beside
// row 2 of JIS X 0208), and the converter writes only one of them: the table also tells what
// it writes for the character of each code. It reads at most two bytes for a character and
// never looks further, so a text decoded piece by piece gives the same units as decoded whole
// (CShiftJisDecoder).
class CShiftJisCodes {
public:
    // Bits of an entry beside its UTF-16 unit (bits 0 to 15).
    static constexpr uint32_t kUnitMask = 0xFFFF;
    static constexpr uint32_t kMakesUnit = 1u << 16;  // the bytes give one unit (else none)
    static constexpr uint32_t kDefined = 1u << 17;    // the code holds a character
    static constexpr uint32_t kLead = 1u << 18;       // a byte alone: a lead byte, decided by the next
    static constexpr uint32_t kTakesTwo = 1u << 19;   // a pair: the second byte belongs to the character
    static constexpr uint32_t kSameBack = 1u << 20;   // a defined code that the converter writes for its character

    // A code as WrittenAs gives it: a value below 0x100 is one byte, kNoCode none.
    static constexpr uint16_t kNoCode = 0xFFFF;

    // The one table of the process, made at first use.
    static const CShiftJisCodes& Get();

    static bool IsLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

    // The entry of a byte alone, and of a lead byte (an entry with kLead) and the byte after it.
    uint32_t Single(unsigned char byte) const { return singles_[byte]; }
    uint32_t Pair(unsigned char lead, unsigned char trail) const
    {
        return pairs_[static_cast<size_t>(leadIndex_[lead]) * 256 + trail];
    }

    // A byte that is a character by itself (ASCII, half-width katakana, and the few single
    // bytes the code page gives a private-use character).
    bool DefinesByte(unsigned char byte) const { return (singles_[byte] & (kDefined | kLead)) == kDefined; }
    bool DefinesPair(unsigned char lead, unsigned char trail) const;
    // The code the converter writes for the character of a byte alone, or of a lead byte and
    // the byte after it (kNoCode when they hold no character): the same code for most, the
    // other code of the character for the codes it never writes.
    uint16_t WrittenAs(unsigned char byte) const { return singleBacks_[byte]; }
    uint16_t WrittenAs(unsigned char lead, unsigned char trail) const
    {
        return pairBacks_[static_cast<size_t>(leadIndex_[lead]) * 256 + trail];
    }
    // Whether every byte of the text belongs to a character the code page defines.
    bool IsWellFormed(const unsigned char* bytes, size_t length) const;
    // Whether the text decoded from the bytes and written back gives the same bytes: every
    // byte belongs to a character, and each character is in the code the converter writes.
    bool WritesBackSame(const unsigned char* bytes, size_t length) const;

private:
    CShiftJisCodes();
    // Whether every character of the bytes has the bit (kDefined or kSameBack).
    bool Walk(const unsigned char* bytes, size_t length, uint32_t bit) const;

    uint32_t singles_[256] = {};
    uint8_t leadIndex_[256] = {};
    std::vector<uint32_t> pairs_;  // 256 entries per lead byte, in leadIndex_ order
    uint16_t singleBacks_[256] = {};
    std::vector<uint16_t> pairBacks_;  // as pairs_
};
