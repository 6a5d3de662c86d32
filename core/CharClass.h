#pragma once

#include <cstdint>

// Classification of UTF-16 units shared by layout, painting, word boundaries and saving.
// All four are pure table look-ups: no allocation, logarithmic time, fixed data that no
// font, locale or platform table can change.

// 1 when the unit can be stored in code page 932 (Shift_JIS and its relatives), else 0.
int IsCp932Char(wchar_t u);

namespace char_class_detail {
// One bit per unit, set for the units of two cells (built from the range table when the
// program is compiled).
extern const std::uint64_t* const kWideBits;
}  // namespace char_class_detail

// 1 when the unit takes two cells of the column grid, else 0. Inline because it runs for
// every character read, laid out or painted.
inline int IsWideChar(wchar_t u)
{
    const auto unit = static_cast<std::uint16_t>(u);
    return static_cast<int>((char_class_detail::kWideBits[unit >> 6] >> (unit & 63)) & 1);
}

// Word class of a unit, 0 to 160: two neighbours belong to one word exactly when their
// classes are equal and not 0. Surrogates are classified as single units here.
int GetCharBlock(wchar_t u);

// Word class 161 to 288 of the supplementary character formed by a surrogate pair, or 0
// for a code point in no block and for anything that is not a high/low surrogate pair.
int GetCharBlockPair(wchar_t high, wchar_t low);
