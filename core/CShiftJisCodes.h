#pragma once

#include <bitset>
#include <cstddef>

// Which Shift_JIS codes the platform's code page 932 holds a character for, learnt from the
// platform's own converter once: the converter puts "・" (U+30FB) in place of a code it does
// not define, and it takes a lead byte with the byte after it whatever that byte is (a line
// feed included), so such bytes cannot be written back as they were read.
class CShiftJisCodes {
public:
    // The one table of the process, made at first use.
    static const CShiftJisCodes& Get();

    static bool IsLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

    // A byte that is a character by itself (ASCII, half-width katakana, and the few single
    // bytes the code page gives a private-use character).
    bool DefinesByte(unsigned char byte) const { return singles_[byte]; }
    bool DefinesPair(unsigned char lead, unsigned char trail) const;
    // Whether every byte of the text belongs to a character the code page defines.
    bool IsWellFormed(const unsigned char* bytes, size_t length) const;

private:
    CShiftJisCodes();

    std::bitset<256> singles_;
    std::bitset<256 * 256> pairs_;
};
