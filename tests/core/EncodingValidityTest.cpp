#include <gtest/gtest.h>

#include <cstdint>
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
