#pragma once

#include <cstddef>
#include <cstdint>

#include "core/CShiftJisCodes.h"

// Shift_JIS (code page 932) to UTF-16 by the table of CShiftJisCodes, giving exactly what the
// system's own converter (MultiByteToWideChar with code page 932 and no flags) gives for the
// same bytes, valid or not, at a fraction of its cost, and telling on the way whether every
// byte belonged to a character the code page defines (as CShiftJisCodes::IsWellFormed) and
// whether the text written back gives the same bytes (as CShiftJisCodes::WritesBackSame).
//
// A decoder may be fed a text in pieces: a lead byte that ends a piece is kept back until the
// next piece (or the end) decides what it is.
class CShiftJisDecoder {
public:
    CShiftJisDecoder();

    // Decodes the bytes into out, which has room for count + 1 units (a byte never makes more
    // than one unit; the unit kept back from the last piece may come first). last tells that
    // no piece follows. Returns the number of units written.
    size_t Decode(const unsigned char* data, size_t count, bool last, wchar_t* out);

    // Whether every byte so far belonged to a character the code page defines (no undefined
    // byte or pair, no lead byte without its trail).
    bool WellFormed() const { return (shared_ & CShiftJisCodes::kDefined) != 0; }
    // Whether, besides, every character so far is in the code the converter writes for it.
    bool SameBack() const { return (shared_ & CShiftJisCodes::kSameBack) != 0; }

private:
    const CShiftJisCodes& codes_;
    bool pendingLead_ = false;
    unsigned char lead_ = 0;
    // The bits that every entry of the characters so far has: one AND a character tells both.
    uint32_t shared_ = CShiftJisCodes::kDefined | CShiftJisCodes::kSameBack;
};
