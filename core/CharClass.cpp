#include "core/CharClass.h"

#include <algorithm>
#include <cstdint>

namespace {

struct UnitRange {
    std::uint16_t first;
    std::uint16_t last;
};

struct UnitClassStart {
    std::uint16_t first;
    std::uint8_t blockClass;
};

struct PairClassStart {
    std::uint32_t first;
    std::uint16_t blockClass;
};

#include "core/CharClassTables.inc"

// Bisection over sorted, disjoint ranges.
template <std::size_t N>
bool InRanges(const UnitRange (&ranges)[N], std::uint16_t unit)
{
    const UnitRange* after = std::upper_bound(
        ranges, ranges + N, unit, [](std::uint16_t value, const UnitRange& range) { return value < range.first; });
    return after != ranges && unit <= (after - 1)->last;
}

// The class of the last entry that starts at or before the value; the tables start at the
// lowest value they cover, so such an entry always exists.
template <class Entry, std::size_t N, class Value>
int ClassAt(const Entry (&starts)[N], Value value)
{
    const Entry* after = std::upper_bound(starts, starts + N, value,
                                          [](Value v, const Entry& entry) { return v < entry.first; });
    return (after - 1)->blockClass;
}

// IsWideChar runs for every character laid out or painted: one bit per unit, built from
// the range table when the program is compiled.
struct WideBitmap {
    std::uint64_t words[65536 / 64] = {};
};

constexpr WideBitmap MakeWideBitmap()
{
    WideBitmap bitmap;
    for (const UnitRange& range : kWideRanges) {
        for (std::uint32_t unit = range.first; unit <= range.last; ++unit) {
            bitmap.words[unit >> 6] |= std::uint64_t{1} << (unit & 63);
        }
    }
    return bitmap;
}

constexpr WideBitmap kWideBitmap = MakeWideBitmap();

bool IsHighSurrogate(std::uint16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(std::uint16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

const std::uint64_t* const char_class_detail::kWideBits = kWideBitmap.words;

int IsCp932Char(wchar_t u)
{
    return InRanges(kCp932Ranges, static_cast<std::uint16_t>(u)) ? 1 : 0;
}

int GetCharBlock(wchar_t u)
{
    return ClassAt(kUnitClassStarts, static_cast<std::uint16_t>(u));
}

int GetCharBlockPair(wchar_t high, wchar_t low)
{
    const auto h = static_cast<std::uint16_t>(high);
    const auto l = static_cast<std::uint16_t>(low);
    if (!IsHighSurrogate(h) || !IsLowSurrogate(l)) {
        return 0;
    }
    const std::uint32_t codePoint = 0x10000u + ((h - 0xD800u) << 10) + (l - 0xDC00u);
    return ClassAt(kPairClassStarts, codePoint);
}
