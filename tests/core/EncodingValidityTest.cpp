#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "core/Encoding.h"

// Whether a file's bytes are all taken as characters by the decoder of its encoding: what
// decides that a document cannot be saved back as it was read.
namespace {

struct ValidityCase {
    const char* name;
    uint32_t codePage;
    std::string bytes;
    bool withoutLoss;
};

const ValidityCase kValidityCases[] = {
    {"empty Shift_JIS", 932, "", true},
    {"ASCII and NUL in Shift_JIS", 932, std::string("a\0b", 3), true},
    {"kana, kanji and katakana", 932, "\x82\xA0\x8A\xBF\xB1", true},
    {"a file of the one byte 82", 932, "\x82", false},
    {"a lone lead byte at the end", 932, "\x82\xA0\x82", false},
    {"a lead byte before a line feed", 932, "\x82\n", false},
    {"a pair the code page does not define", 932, "\x85\x40", false},
    {"the middle dot itself", 932, "\x81\x45", true},
    {"an NEC-selected IBM extension", 932, "\xED\x40", true},
    {"a user-defined character", 932, "\xF0\x40", true},
    {"UTF-8 kana", 65001, "\xE3\x81\x82", true},
    {"UTF-8 byte-order mark", 65001,
     "\xEF\xBB\xBF"
     "a",
     true},
    {"UTF-8 four-byte form", 65001, "\xF0\x9F\x98\x80", true},
    {"UTF-8-encoded surrogate", 65001, "\xED\xA0\x80", false},
    {"UTF-8 overlong NUL", 65001, "\xC0\x80", false},
    {"UTF-8 beyond U+10FFFF", 65001, "\xF4\x90\x80\x80", false},
    {"UTF-8 group cut at the end", 65001, "a\xE3\x81", false},
    {"UTF-8 stray continuation byte", 65001,
     "a\x80"
     "b",
     false},
    {"Shift_JIS read as UTF-8", 65001, "\x82\xA0", false},
    {"even UTF-16LE", 1200, std::string("a\0\x42\x30", 4), true},
    {"UTF-16LE lone surrogate", 1200, std::string("\0\xD8", 2), true},
    {"odd UTF-16LE with a mark", 1200,
     std::string("\xFF\xFE"
                 "a",
                 3),
     false},
    {"odd UTF-16BE", 1201, std::string("\0a\0", 3), false},
    {"EUC-JP kana and katakana", 51932, "\xA4\xA2\x8E\xB1", true},
    {"EUC-JP supplementary kanji", 51932, "\x8F\xB0\xA1", false},
    {"EUC-JP pair cut at the end", 51932, "a\xA4", false},
    {"EUC-JP row without characters", 51932, "\xA9\xA1", false},
    {"EUC-JP katakana lead before ASCII", 51932,
     "\x8E"
     "a",
     false},
    {"JIS kana", 50220, "\x1b$B$\"\x1b(B", true},
    {"JIS older escapes", 50220, "\x1b$@$\"\x1b(J\\", true},
    {"JIS 8-bit katakana", 50220, "\xB1", true},
    {"JIS supplementary kanji", 50220, "\x1b$(D0!\x1b(Ba", false},
    {"JIS half a pair at the end", 50220, "\x1b$B$", false},
    {"JIS row without characters", 50220, "\x1b$B)!\x1b(B", false},
    {"JIS 8-bit byte outside katakana", 50220, "a\x82", false},
    {"UTF-7 kana", 65000, "a+ZeVnLA-", true},
    {"UTF-7 plus sign", 65000, "1+-1", true},
    {"UTF-7 run ended by the text's end", 65000, "+AGE", true},
    {"UTF-7 padding bits set", 65000, "+AGF-", false},
    {"UTF-7 8-bit byte", 65000, "a\x80", false},
};

class DecodesWithoutLossTest : public testing::TestWithParam<ValidityCase> {};

std::wstring Decoded(uint32_t codePage, const std::string& bytes)
{
    std::wstring text;
    EXPECT_TRUE(ConvertToUnicode(codePage, bytes.data(), bytes.size(), text)) << codePage;
    return text;
}

std::string Encoded(uint32_t codePage, const std::wstring& text)
{
    std::string bytes;
    EXPECT_TRUE(ConvertFromUnicode(codePage, text.data(), text.size(), bytes)) << codePage;
    return bytes;
}

class CLcg {
public:
    uint32_t Next(uint32_t bound)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>((state_ >> 33) % bound);
    }

private:
    uint64_t state_ = 24;
};

}  // namespace

TEST_P(DecodesWithoutLossTest, TellsWhetherEveryByteIsTakenAsACharacter)
{
    const ValidityCase& c = GetParam();
    EXPECT_EQ(c.withoutLoss, DecodesWithoutLoss(c.codePage, c.bytes.data(), c.bytes.size())) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodesWithoutLossTest, testing::ValuesIn(kValidityCases));

// The check against the decoders themselves: Japanese text in each encoding with a few bytes
// changed, put in or taken out. Bytes it passes give a text that survives being written back;
// bytes it refuses are never written back as they were read.
TEST(DecodesWithoutLossTest, AgreesWithTheDecodersOnDamagedText)
{
    const std::wstring text = L"あいう漢字カナ、ｱｲｳ。\r\nabc 123 +-~\\\n髙﨑①Ⅱ㈱ 終わり";
    const uint32_t codePages[] = {932, 50220, 51932, 1200, 1201, 65001, 65000};
    CLcg random;
    for (uint32_t codePage : codePages) {
        const std::string clean = Encoded(codePage, text);
        ASSERT_TRUE(DecodesWithoutLoss(codePage, clean.data(), clean.size())) << codePage;
        int refused = 0;
        for (int round = 0; round < 400; ++round) {
            std::string bytes = clean;
            const uint32_t changes = 1 + random.Next(3);
            for (uint32_t k = 0; k < changes && !bytes.empty(); ++k) {
                const size_t at = random.Next(static_cast<uint32_t>(bytes.size()));
                const char byte = static_cast<char>(random.Next(256));
                switch (random.Next(3)) {
                case 0:
                    bytes[at] = byte;
                    break;
                case 1:
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), byte);
                    break;
                default:
                    bytes.erase(at, 1);
                    break;
                }
            }
            const std::wstring decoded = Decoded(codePage, bytes);
            const std::string written = Encoded(codePage, decoded);
            if (DecodesWithoutLoss(codePage, bytes.data(), bytes.size())) {
                EXPECT_EQ(decoded, Decoded(codePage, written)) << codePage << " round " << round;
            } else {
                ++refused;
                EXPECT_NE(bytes, written) << codePage << " round " << round;
            }
        }
        // Most changes break the text, and all are caught: UTF-16 only by an odd length.
        EXPECT_GT(refused, 100) << codePage;
    }
}

// The byte encodings where the text written back is the same bytes exactly when nothing was
// lost.
TEST(DecodesWithoutLossTest, MeansTheSameBytesAgainInUtf8AndUtf16)
{
    CLcg random;
    for (uint32_t codePage : {65001u, 1200u, 1201u}) {
        for (int round = 0; round < 300; ++round) {
            std::string bytes;
            const uint32_t length = random.Next(12);
            for (uint32_t k = 0; k < length; ++k) {
                // Mostly bytes of multi-byte UTF-8 groups, so that whole groups come up too.
                bytes += static_cast<char>(random.Next(4) == 0 ? random.Next(128) : 0x80 + random.Next(128));
            }
            const std::string written = Encoded(codePage, Decoded(codePage, bytes));
            EXPECT_EQ(written == bytes, DecodesWithoutLoss(codePage, bytes.data(), bytes.size()))
                << codePage << " round " << round;
        }
    }
}

// Whether a file saved without an edit gets its own bytes back: the encoders' view of the
// same question, checked against the converters that reading and saving use.
namespace {

struct WriteBackCase {
    const char* name;
    uint32_t codePage;
    std::string bytes;
    bool same;
};

const WriteBackCase kWriteBackCases[] = {
    {"empty Shift_JIS", 932, "", true},
    {"Shift_JIS kana, kanji and katakana", 932, "\x82\xA0\x8A\xBF\xB1\r\n", true},
    {"Shift_JIS circled one of NEC row 13", 932, "\x87\x40", true},
    {"Shift_JIS IBM extension small roman one", 932, "\xFA\x40", true},
    {"Shift_JIS IBM extension of 髙", 932, "\xFB\xFC", true},
    {"Shift_JIS NEC-selected 髙", 932, "a\xEE\xE0 b", false},
    {"Shift_JIS NEC-selected ED E0", 932, "\xED\xE0", false},
    {"Shift_JIS NEC-selected small roman one", 932, "\xEE\xEF", false},
    {"Shift_JIS because of NEC row 13", 932, "\x87\x9A", false},
    {"Shift_JIS because of JIS X 0208", 932, "\x81\xE6", true},
    {"Shift_JIS nearly equals of NEC row 13", 932, "\x87\x90", false},
    {"Shift_JIS IBM not sign", 932, "\xFA\x54", false},
    {"Shift_JIS NEC-selected not sign", 932, "\xEE\xF9", false},
    {"Shift_JIS not sign of JIS X 0208", 932, "\x81\xCA", true},
    {"Shift_JIS IBM roman one", 932, "\xFA\x4A", false},
    {"Shift_JIS roman one of NEC row 13", 932, "\x87\x54", true},
    {"Shift_JIS IBM kabushiki", 932, "\xFA\x58", false},
    {"Shift_JIS user-defined character", 932, "\xF0\x40", true},
    {"Shift_JIS lone lead byte", 932, "a\x82", false},
    {"EUC-JP kana and katakana", 51932, "\xA4\xA2\x8E\xB1\n", true},
    {"EUC-JP NEC-selected 髙", 51932, "\xFC\xE2", true},
    {"EUC-JP because of NEC row 13", 51932, "\xAD\xFA", false},
    {"EUC-JP because of JIS X 0208", 51932, "\xA2\xE8", true},
    {"EUC-JP NEC-selected not sign", 51932, "\xFC\xFB", false},
    {"EUC-JP supplementary kanji", 51932, "\x8F\xA2\xB7", false},
    {"JIS as the writer writes it", 50220, "a\x1b$BF|K\\\x1b(B\r\nb", true},
    {"JIS half-width katakana", 50220, "\x1b(I1\x1b(B", true},
    {"JIS ending in two-byte mode", 50220, "a\x1b$BF|", false},
    {"JIS with the older kanji escape", 50220, "\x1b$@F|\x1b(B", false},
    {"JIS with the Roman escape", 50220, "\x1b$BF|\x1b(Ja", false},
    {"JIS kanji mode across a line end", 50220, "\x1b$BF|\r\nF|\x1b(B", false},
    {"JIS escape that changes nothing", 50220, "\x1b(Ba", false},
    {"JIS 8-bit katakana", 50220, "\xB1", false},
    {"JIS because of NEC row 13", 50220, "\x1b$B-z\x1b(B", false},
    {"UTF-8 with a mark", 65001, "\xEF\xBB\xBF\xE3\x81\x82", true},
    {"UTF-8 surrogate", 65001, "\xED\xA0\x80", false},
    {"UTF-16LE lone surrogate", 1200, std::string("\0\xD8", 2), true},
    {"odd UTF-16BE", 1201, std::string("\0a\0", 3), false},
    {"UTF-7 kanji", 65000, "a+ZeVnLA-", true},
    {"UTF-7 plus sign", 65000, "1+-1", true},
    {"UTF-7 letters shifted for nothing", 65000, "+AGEAYgBj-", false},
    {"UTF-7 run ended by the text's end", 65000, "+ZeVnLA", false},
};

class WritesBackSameTest : public testing::TestWithParam<WriteBackCase> {};

bool ConvertersGiveBack(uint32_t codePage, const std::string& bytes)
{
    return Encoded(codePage, Decoded(codePage, bytes)) == bytes;
}

std::string Pair(int lead, int trail)
{
    return std::string{static_cast<char>(lead), static_cast<char>(trail)};
}

}  // namespace

TEST_P(WritesBackSameTest, TellsWhetherTheTextWrittenBackIsTheSameBytes)
{
    const WriteBackCase& c = GetParam();
    EXPECT_EQ(c.same, ConvertersGiveBack(c.codePage, c.bytes)) << c.name;
    EXPECT_EQ(c.same, WritesBackSame(c.codePage, c.bytes.data(), c.bytes.size())) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WritesBackSameTest, testing::ValuesIn(kWriteBackCases));

TEST(WritesBackSameTest, AgreesWithTheConvertersOnEveryShiftJisCode)
{
    int changed = 0;
    for (int lead = 0; lead < 256; ++lead) {
        const std::string single(1, static_cast<char>(lead));
        ASSERT_EQ(ConvertersGiveBack(932, single), WritesBackSame(932, single.data(), 1)) << lead;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string bytes = Pair(lead, trail);
            const bool same = ConvertersGiveBack(932, bytes);
            ASSERT_EQ(same, WritesBackSame(932, bytes.data(), 2)) << lead << " " << trail;
            changed += same || !DecodesWithoutLoss(932, bytes.data(), 2) ? 0 : 1;
        }
    }
    // The NEC-selected IBM extensions (two rows), NEC row 13 and the IBM codes of the rest.
    EXPECT_GT(changed, 350);
}

TEST(WritesBackSameTest, AgreesWithTheConvertersOnEveryJisX0208Code)
{
    int changed = 0;
    for (int row = 0x21; row <= 0x7E; ++row) {
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            const std::string euc = Pair(row | 0x80, cell | 0x80);
            const bool same = ConvertersGiveBack(51932, euc);
            ASSERT_EQ(same, WritesBackSame(51932, euc.data(), euc.size())) << row << " " << cell;
            const std::string jis = "\x1b$B" + Pair(row, cell) + "\x1b(B";
            ASSERT_EQ(same, ConvertersGiveBack(50220, jis)) << row << " " << cell;
            ASSERT_EQ(same, WritesBackSame(50220, jis.data(), jis.size())) << row << " " << cell;
            changed += same || !DecodesWithoutLoss(51932, euc.data(), euc.size()) ? 0 : 1;
        }
    }
    // NEC row 13 and the NEC-selected codes with a second code in JIS X 0208.
    EXPECT_GT(changed, 5);
    for (int kana = 0xA1; kana <= 0xDF; ++kana) {
        const std::string euc = Pair(0x8E, kana);
        EXPECT_TRUE(WritesBackSame(51932, euc.data(), euc.size())) << kana;
        EXPECT_TRUE(ConvertersGiveBack(51932, euc)) << kana;
    }
}

// Japanese text in each encoding with a few bytes changed, put in or taken out, escapes and
// characters of two codes among them: the verdict is always what the converters do.
TEST(WritesBackSameTest, AgreesWithTheConvertersOnDamagedText)
{
    const std::wstring text = L"あいう漢字カナ、ｱｲｳ。\r\nabc 123 +-~\\\n髙﨑①Ⅱ㈱∵¬ⅰ 終わり";
    const std::string pieces[] = {"\x1b$B",   "\x1b(B",   "\x1b(J",   "\x1b$@", "\x1b(I", "\xEE\xE0",
                                  "\x87\x9A", "\xFA\x54", "\xAD\xFA", "+",      "-"};
    const uint32_t codePages[] = {932, 50220, 51932, 1200, 1201, 65001, 65000};
    CLcg random;
    for (uint32_t codePage : codePages) {
        const std::string clean = Encoded(codePage, text);
        ASSERT_TRUE(WritesBackSame(codePage, clean.data(), clean.size())) << codePage;
        int same = 0;
        for (int round = 0; round < 400; ++round) {
            std::string bytes = clean;
            const uint32_t changes = 1 + random.Next(3);
            for (uint32_t k = 0; k < changes && !bytes.empty(); ++k) {
                const size_t at = random.Next(static_cast<uint32_t>(bytes.size()));
                switch (random.Next(4)) {
                case 0:
                    bytes[at] = static_cast<char>(random.Next(256));
                    break;
                case 1:
                    bytes.insert(at, 1, static_cast<char>(random.Next(256)));
                    break;
                case 2:
                    bytes.insert(at, pieces[random.Next(static_cast<uint32_t>(std::size(pieces)))]);
                    break;
                default:
                    bytes.erase(at, 1);
                    break;
                }
            }
            const bool back = ConvertersGiveBack(codePage, bytes);
            EXPECT_EQ(back, WritesBackSame(codePage, bytes.data(), bytes.size())) << codePage << " round " << round;
            same += back ? 1 : 0;
        }
        EXPECT_GT(same, 0) << codePage;
    }
}
