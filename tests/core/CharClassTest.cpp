#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/CharClass.h"

namespace {

struct UnitCase {
    std::uint32_t unit;
    int expected;
};

struct PairCase {
    std::uint32_t codePoint;
    int expected;
};

struct Span {
    std::uint32_t first;
    std::uint32_t last;
};

struct Region {
    std::uint32_t first;
    std::uint32_t last;
    int entries;
    int units;
};

wchar_t Unit(std::uint32_t value)
{
    return static_cast<wchar_t>(value);
}

int PairClass(std::uint32_t codePoint)
{
    const std::uint32_t offset = codePoint - 0x10000;
    return GetCharBlockPair(Unit(0xD800 + (offset >> 10)), Unit(0xDC00 + (offset & 0x3FF)));
}

// Wide entries and units of a region, counting a run of wide units as one entry.
Region CountWide(std::uint32_t first, std::uint32_t last)
{
    Region region{first, last, 0, 0};
    bool previousWide = false;
    for (std::uint32_t u = first; u <= last; ++u) {
        const bool wide = IsWideChar(Unit(u)) == 1;
        region.units += wide ? 1 : 0;
        region.entries += (wide && !previousWide) ? 1 : 0;
        previousWide = wide;
    }
    return region;
}

void ExpectUnits(int (*classify)(wchar_t), const std::vector<UnitCase>& cases)
{
    for (const UnitCase& c : cases) {
        EXPECT_EQ(c.expected, classify(Unit(c.unit))) << std::hex << "U+" << c.unit;
    }
}

}  // namespace

// clang-format off
TEST(CharClassTest, IsWideCharAtTheEdgesOfTheTable)
{
    ExpectUnits(IsWideChar, {
        {0x3000, 1}, {0x3042, 1}, {0xFF21, 1}, {0x4E00, 1}, {0xAC00, 1}, {0x0002, 1}, {0x000C, 1},
        {0x0041, 0}, {0xFF61, 0}, {0xFF9F, 0}, {0x3040, 0}, {0xD800, 0}, {0x00E9, 0},
        {0x2500, 1}, {0x250C, 1}, {0x2504, 0}, {0x2509, 0},
        // Region boundaries.
        {0x0000, 0}, {0x0001, 0}, {0x0003, 0}, {0x000B, 0}, {0x000D, 0}, {0x04FF, 0}, {0x0451, 1},
        {0x0452, 0}, {0x03FB, 1}, {0x03FC, 0}, {0x10FF, 0}, {0x1100, 1}, {0x11FF, 1}, {0x1200, 0},
        {0x2000, 0}, {0x2001, 1}, {0x27FF, 1}, {0x2E7F, 0}, {0x2E80, 1}, {0x2E9A, 0}, {0x2EF3, 1},
        {0x2EF4, 0}, {0x302A, 0}, {0x302B, 0}, {0x3096, 1}, {0x3097, 0}, {0x3098, 0}, {0x3099, 1},
        {0x4DB5, 1}, {0x4DB6, 0}, {0x4DBF, 0}, {0x4DC0, 1}, {0x9FD5, 1}, {0x9FD6, 0}, {0x9FFF, 0},
        {0xABFF, 0}, {0xD7A3, 1}, {0xD7A4, 0}, {0xD7AF, 0}, {0xD7B0, 1}, {0xD7C6, 1}, {0xD7C7, 0},
        {0xD7CA, 0}, {0xD7CB, 1}, {0xD7FB, 1}, {0xD7FC, 0}, {0xDBFF, 0}, {0xDC00, 0}, {0xDFFF, 0},
        {0xE000, 1}, {0xE00C, 1}, {0xE00D, 0}, {0xE757, 1}, {0xE7C6, 1}, {0xE7C7, 0}, {0xE7C8, 0},
        {0xE7C9, 1}, {0xFA6D, 1}, {0xFA6E, 0}, {0xFDFC, 1}, {0xFE00, 1}, {0xFE0F, 1}, {0xFE19, 1},
        {0xFE1A, 0}, {0xFE53, 0}, {0xFE67, 0}, {0xFF00, 0}, {0xFF01, 1}, {0xFF60, 1}, {0xFFDC, 0},
        {0xFFE0, 1}, {0xFFE6, 1}, {0xFFE7, 0}, {0xFFE8, 0}, {0xFFEE, 0}, {0xFFFB, 0}, {0xFFFC, 1},
        {0xFFFF, 1},
    });
}
// clang-format on

TEST(CharClassTest, IsWideCharHoldsTheLargestEntriesOfTheScatteredRegions)
{
    const Span entries[] = {
        {0x0678, 0x0687}, {0x0BE7, 0x0BFA}, {0x0D12, 0x0D3A}, {0x120E, 0x1227}, {0x1401, 0x141B},
        {0x142B, 0x1448}, {0x150C, 0x1524}, {0x1780, 0x1799}, {0x1A60, 0x1A7C}, {0x2801, 0x2907},
        {0x29B0, 0x29D7}, {0x2A4A, 0x2A65}, {0x2B2C, 0x2B4D}, {0x2B7E, 0x2B95}, {0xA000, 0xA48C},
        {0xA490, 0xA4C6}, {0xA5EB, 0xA608}, {0xA6A0, 0xA6F7}, {0xA960, 0xA97C},
    };
    for (const Span& entry : entries) {
        const Region inside = CountWide(entry.first, entry.last);
        EXPECT_EQ(1, inside.entries) << std::hex << "U+" << entry.first;
        EXPECT_EQ(static_cast<int>(entry.last - entry.first + 1), inside.units) << std::hex << "U+" << entry.first;
        EXPECT_EQ(0, IsWideChar(Unit(entry.first - 1))) << std::hex << "U+" << entry.first;
        EXPECT_EQ(0, IsWideChar(Unit(entry.last + 1))) << std::hex << "U+" << entry.last;
    }
}

// Counting entries and units of each listed region catches a range shifted by one anywhere
// in the generated table.
// clang-format off
TEST(CharClassTest, IsWideCharCountsOfTheListedRegions)
{
    const Region regions[] = {
        {0x0000, 0x04FF, 30, 181},
        {0x1100, 0x11FF, 1, 256},
        {0x2000, 0x27FF, 142, 999},
        {0x2E80, 0x9FFF, 16, 28925},
        {0xAC00, 0xD7FF, 3, 11244},
        {0xE000, 0xFFFF, 34, 6920},
    };
    for (const Region& expected : regions) {
        const Region got = CountWide(expected.first, expected.last);
        EXPECT_EQ(expected.entries, got.entries) << std::hex << "U+" << expected.first;
        EXPECT_EQ(expected.units, got.units) << std::hex << "U+" << expected.first;
    }
}
// clang-format on

// The scattered regions take letters, digits and symbols of broad scripts and leave marks,
// punctuation and the western alphabets narrow; the units beside a named entry stay narrow.
TEST(CharClassTest, IsWideCharInTheScatteredRegions)
{
    ExpectUnits(IsWideChar,
                {
                    {0x0500, 0}, {0x0531, 0}, {0x05D0, 0}, {0x0627, 0}, {0x0677, 0}, {0x0688, 0}, {0x0710, 0},
                    {0x0915, 1}, {0x093F, 0}, {0x0966, 1}, {0x0B95, 1}, {0x0BE6, 0}, {0x0BFB, 0}, {0x0D11, 0},
                    {0x0D3B, 0}, {0x0E01, 0}, {0x0E81, 0}, {0x0F40, 0}, {0x1000, 1}, {0x10D0, 0}, {0x10FF, 0},
                    {0x1200, 0}, {0x120D, 0}, {0x1228, 0}, {0x13A0, 0}, {0x1400, 0}, {0x141C, 0}, {0x142A, 0},
                    {0x1449, 0}, {0x150B, 0}, {0x1525, 0}, {0x179A, 0}, {0x17E0, 1}, {0x1A20, 1}, {0x1A5F, 0},
                    {0x1A7D, 0}, {0x1B05, 1}, {0x1E00, 0}, {0x1F00, 0}, {0x1FFF, 0}, {0x2800, 0}, {0x2908, 0},
                    {0x297F, 0}, {0x29AF, 0}, {0x29D8, 0}, {0x2A00, 1}, {0x2A49, 0}, {0x2A66, 0}, {0x2B1B, 1},
                    {0x2B2B, 0}, {0x2B4E, 0}, {0x2B55, 1}, {0x2B7D, 0}, {0x2B96, 0}, {0x2C00, 0}, {0x2D30, 0},
                    {0x2E00, 0}, {0x2E7F, 0}, {0xA48D, 0}, {0xA48F, 0}, {0xA4C7, 0}, {0xA4D0, 0}, {0xA500, 0},
                    {0xA5EA, 0}, {0xA609, 0}, {0xA640, 0}, {0xA69F, 0}, {0xA6F8, 0}, {0xA720, 0}, {0xA800, 1},
                    {0xA95F, 0}, {0xA97D, 0}, {0xAA00, 1}, {0xAB00, 0}, {0xABC0, 1}, {0xABFF, 0},
                });
}

// Code page 932 stores in two bytes only characters meant for the double cell; all but 45 of
// its user-defined codes are in the wide table.
TEST(CharClassTest, EveryTwoByteUnitOfCp932IsWideButFortyFiveUserDefined)
{
    int narrowUserDefined = 0;
    for (std::uint32_t u = 0x0100; u <= 0xFFFF; ++u) {
        const bool singleByte = (u >= 0xFF61 && u <= 0xFF9F) || (u >= 0xF8F0 && u <= 0xF8F3);
        if (singleByte || IsCp932Char(Unit(u)) == 0 || IsWideChar(Unit(u)) == 1) {
            continue;
        }
        EXPECT_TRUE(u >= 0xE000 && u <= 0xE757) << std::hex << "U+" << u;
        ++narrowUserDefined;
    }
    EXPECT_EQ(45, narrowUserDefined);
}

// clang-format off
TEST(CharClassTest, IsCp932CharTellingCases)
{
    ExpectUnits(IsCp932Char, {
        {0x0000, 0}, {0x0001, 1}, {0x0041, 1}, {0x007F, 1}, {0x0080, 1}, {0x0081, 0}, {0x009F, 0},
        {0x00A0, 0}, {0x00A1, 1}, {0x00A2, 1}, {0x00A3, 1}, {0x00A4, 0}, {0x00A5, 1}, {0x00A6, 1},
        {0x00AC, 1}, {0x00BB, 1}, {0x00BC, 0}, {0x00BF, 0}, {0x00C0, 1}, {0x00E9, 1}, {0x00FF, 1},
        {0x0100, 0}, {0x3094, 1}, {0x3095, 0},
        // Codes of JIS X 0208 that decode to other units than their JIS names suggest.
        {0xFF5E, 1}, {0x301C, 0}, {0x2225, 1}, {0x2016, 0}, {0xFF0D, 1}, {0x2212, 0}, {0xFFE0, 1},
        {0xFFE1, 1}, {0xFFE2, 1},
        // Half-width katakana, user-defined codes and the single bytes 0xA0, 0xFD-0xFF.
        {0xFF60, 0}, {0xFF61, 1}, {0xFF9F, 1}, {0xFFA0, 0}, {0xDFFF, 0}, {0xE000, 1}, {0xE757, 1},
        {0xE758, 0}, {0xF8EF, 0}, {0xF8F0, 1}, {0xF8F3, 1}, {0xF8F4, 0},
        // NEC special characters, NEC-selected and IBM extensions.
        {0x2460, 1}, {0x2473, 1}, {0x2474, 0}, {0x2170, 1}, {0x2179, 1}, {0x217A, 0}, {0x7E8A, 1},
        {0x9ED1, 1}, {0xFA0E, 1}, {0xFA2D, 1}, {0xFA2E, 0}, {0xFFE4, 1}, {0xFF07, 1}, {0xFF02, 1},
        // Outside code page 932.
        {0x20AC, 0}, {0x0101, 0}, {0x3040, 0}, {0x30F7, 0}, {0xAC00, 0}, {0xD800, 0}, {0xFFFF, 0},
    });
}
// clang-format on

// Each gap must be missing whole, and its neighbours present.
TEST(CharClassTest, IsCp932CharGaps)
{
    const Region gaps[] = {
        {0x0081, 0x00A0, 0, 0},  // C1 controls and no-break space
        {0x3095, 0x309A, 0, 0},  // after hiragana VU
        {0x30F7, 0x30FA, 0, 0},  // katakana VA to VO
        {0xE758, 0xF8EF, 0, 0},  // private use beyond the user-defined codes
        {0xFFA0, 0xFFDF, 0, 0},  // half-width Hangul
    };
    for (const Region& gap : gaps) {
        for (std::uint32_t u = gap.first; u <= gap.last; ++u) {
            EXPECT_EQ(0, IsCp932Char(Unit(u))) << std::hex << "U+" << u;
        }
        EXPECT_EQ(1, IsCp932Char(Unit(gap.first - 1))) << std::hex << "U+" << gap.first;
        EXPECT_EQ(1, IsCp932Char(Unit(gap.last + 1))) << std::hex << "U+" << gap.last;
    }
}

TEST(CharClassTest, Cp932HiraganaKatakanaAndUserDefinedCounts)
{
    int count = 0;
    for (std::uint32_t u = 0xE000; u <= 0xF8FF; ++u) {
        count += IsCp932Char(Unit(u));
    }
    EXPECT_EQ(1880 + 4, count);  // 94 x 20 user-defined codes and four single bytes
    count = 0;
    for (std::uint32_t u = 0x3041; u <= 0x3094; ++u) {
        count += IsCp932Char(Unit(u));
    }
    EXPECT_EQ(0x3094 - 0x3041 + 1, count);
}

// clang-format off
TEST(CharClassTest, GetCharBlockOfAsciiAndBlocks)
{
    ExpectUnits(GetCharBlock, {
        {L'_', 2}, {L'\t', 1}, {0x0000, 1}, {0x001F, 1}, {L' ', 0}, {0x007F, 0}, {L'0', 2}, {L'9', 2},
        {L'A', 2}, {L'Z', 2}, {L'a', 2}, {L'z', 2}, {L'/', 0}, {L':', 0}, {L'@', 0}, {L'[', 0},
        {L'^', 0}, {L'`', 0}, {L'{', 0},
        {0x0080, 6}, {0x00FF, 6}, {0x0100, 7}, {0x0180, 8}, {0x0400, 13}, {0x04FF, 13},
        {0x1100, 39}, {0x11FF, 39}, {0x2000, 70}, {0x206F, 70}, {0x2500, 82}, {0x257F, 82},
        {0x3000, 105}, {0x303F, 105}, {0x3040, 106}, {0x3042, 106}, {0x309F, 106}, {0x30A0, 107},
        {0x30A2, 107}, {0x30FF, 107}, {0x3300, 115}, {0x3400, 116}, {0x4E00, 118}, {0x9FFF, 118},
        {0xAC00, 141}, {0xD7A3, 141}, {0xD800, 143}, {0xDB7F, 143}, {0xDB80, 144}, {0xDBFF, 144},
        {0xDC00, 145}, {0xDFFF, 145}, {0xE000, 146}, {0xF8FF, 146}, {0xF900, 147}, {0xFEFF, 155},
        {0xFF10, 156}, {0xFF19, 156}, {0xFF21, 157}, {0xFF3A, 157}, {0xFF41, 158}, {0xFF5A, 158},
        {0xFF66, 159}, {0xFF9F, 159}, {0xFFF0, 160}, {0xFFFF, 160},
        // The rest of Halfwidth and Fullwidth Forms separates.
        {0xFF00, 0}, {0xFF01, 0}, {0xFF0F, 0}, {0xFF1A, 0}, {0xFF20, 0}, {0xFF3B, 0}, {0xFF40, 0},
        {0xFF5B, 0}, {0xFF65, 0}, {0xFFA0, 0}, {0xFFEF, 0},
        // Blocks that came after Unicode 6.0 and units in no block.
        {0x0860, 0}, {0x08A0, 0}, {0x08FF, 0}, {0x1AB0, 0}, {0x1AFF, 0}, {0x1C80, 0}, {0x1CCF, 0},
        {0x2FE0, 0}, {0x2FEF, 0}, {0xA9E0, 0}, {0xA9FF, 0}, {0xAAE0, 0}, {0xAAFF, 0}, {0xAB30, 0},
        {0xABBF, 0},
    });
}
// clang-format on

TEST(CharClassTest, GetCharBlockNeverReturnsThreeToFive)
{
    for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
        const int blockClass = GetCharBlock(Unit(u));
        ASSERT_TRUE(blockClass >= 0 && blockClass <= 160 && (blockClass < 3 || blockClass > 5)) << std::hex << u;
    }
}

// clang-format off
TEST(CharClassTest, GetCharBlockPairOfSupplementaryBlocks)
{
    const PairCase cases[] = {
        {0x10000, 161}, {0x1007F, 161}, {0x20000, 279}, {0x2A6DF, 279}, {0x1F600, 271}, {0x1F64F, 271},
        {0x12000, 233}, {0x123FF, 233}, {0x1EF00, 264}, {0x1EE00, 264}, {0x1EFFF, 264}, {0x1FA70, 0},
        {0x2CEB0, 283}, {0xE0000, 285}, {0xE0100, 286}, {0xE01EF, 286}, {0x100000, 288},
        {0x10FFFF, 288},
        // Blocks that reach past their published ends.
        {0x107FF, PairClass(0x10600)}, {0x1127F, PairClass(0x11200)}, {0x11ABF, PairClass(0x11A50)},
        // Code points in no block.
        {0x1E800 - 1, 0}, {0x2FFFF, 0}, {0xDFFFF, 0}, {0xE01F0, 0},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(c.expected, PairClass(c.codePoint)) << std::hex << "U+" << c.codePoint;
    }
    EXPECT_NE(0, PairClass(0x10600));
    EXPECT_NE(0, PairClass(0x11200));
    EXPECT_NE(0, PairClass(0x11A50));
}
// clang-format on

TEST(CharClassTest, GetCharBlockPairRejectsWhatIsNoSurrogatePair)
{
    EXPECT_EQ(0, GetCharBlockPair(Unit(0xDC00), Unit(0xDC00)));
    EXPECT_EQ(0, GetCharBlockPair(Unit(0xD800), Unit(0xD800)));
    EXPECT_EQ(0, GetCharBlockPair(Unit(0x0041), Unit(0xDC00)));
    EXPECT_EQ(0, GetCharBlockPair(Unit(0xD800), Unit(0xE000)));
}
