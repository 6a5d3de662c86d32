#include <gtest/gtest.h>

#include <string>

#include "core/Encoding.h"

namespace {

struct DetectCase {
    const char* name;
    std::string bytes;
    uint32_t codePage;
};

std::string Repeat(const std::string& piece, size_t times)
{
    std::string result;
    for (size_t k = 0; k < times; ++k) {
        result += piece;
    }
    return result;
}

const DetectCase kDetectCases[] = {
    {"empty data is Shift_JIS", "", 932},
    {"odd-length ASCII ties and goes to Shift_JIS", "abc", 932},
    {"UTF-16LE byte-order mark",
     std::string("\xFF\xFE"
                 "A\0",
                 4),
     1200},
    {"UTF-16BE byte-order mark", std::string("\xFE\xFF\0A", 4), 1201},
    {"odd length is never UTF-16LE, mark or not",
     std::string("\xFF\xFE"
                 "A",
                 3),
     932},
    {"odd length is never UTF-16BE, mark or not", std::string("\xFE\xFF\0", 3), 932},
    {"ESC $ B gives JIS", "abc\x1b$B$\"\x1b(B", 50220},
    {"ESC $ @ gives JIS", "\x1b$@$\"", 50220},
    {"ESC $ D gives JIS", "x\x1b$Dab", 50220},
    {"ESC ( B gives JIS", "a\x1b(Bb", 50220},
    {"ESC ( I gives JIS", "\x1b(I1", 50220},
    {"ESC ( J gives JIS", "\x1b(Jab", 50220},
    {"ESC $ B after a UTF-16LE mark is still JIS", std::string("\xFF\xFE\x1b$B\0", 6), 50220},
    {"ESC $ B after a UTF-8 mark is still JIS", "\xEF\xBB\xBF\x1b$B", 50220},
    {"ESC $ F is not an escape of JIS", "\x1b$Fabcd", 932},
    {"an escape needs two bytes after it in the data", "abcde\x1b$", 932},
    {"UTF-16LE pair with a low byte below 0x20 is certain", std::string("A\0\x01\xD8\x02\xDC", 6), 1200},
    {"UTF-16BE pair with a low byte below 0x20 is certain", std::string("\xD8\x01\xDC\x02", 4), 1201},
    {"kana and a line break in UTF-16LE", std::string("\x42\x30\x44\x30\x46\x30\r\0\n\0", 10), 1200},
    {"kana and a line break in UTF-16BE", std::string("\x30\x42\x30\x44\x30\x46\0\r\0\n", 10), 1201},
    {"even-length ASCII without a line break is not UTF-16", "here", 932},
    {"even-length ASCII is not UTF-16", "opened", 932},
    {"ASCII with a line feed is not UTF-16", std::string("a\nbc", 4), 932},
    {"short EUC-JP with a line break is not UTF-16", "a\xC6\xFC\xCB\xDC\r\nb", 51932},
    {"UTF-8 byte-order mark",
     "\xEF\xBB\xBF"
     "A",
     65001},
    {"UTF-8 byte-order mark inside the sample", "abc\xEF\xBB\xBF", 65001},
    {"kana in UTF-8", "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", 65001},
    {"kana in UTF-7", "+MEIwRDBG-", 65000},
    {"kana in Shift_JIS ties with UTF-16BE and wins by order", "\x82\xA0\x82\xA2\x82\xA4", 932},
    {"kanji and kana in Shift_JIS", "\x8a\xbf\x8e\x9a\x82\xa9\x82\xc8.", 932},
    {"kana in EUC-JP beats Shift_JIS", "\xA4\xA2\xA4\xA4\xA4\xA6", 51932},
    {"kanji in EUC-JP", "\xB4\xC1\xBB\xFA\xA4\xC7\xA4\xB9.", 51932},
    {"a short EUC-JP heading whose kanji C1 B0 is no UTF-8", ".SH \xCC\xBE\xC1\xB0\r\n", 51932},
    {"EUC-JP half-width katakana ties with Shift_JIS and loses by order", "\x8E\xB1\x8E\xB2.", 932},
    {"EUC-JP supplementary kanji weigh 6", "\x8F\xB0\xA1\x8F\xB0\xA2.", 51932},
};

class DetectCodePageTest : public testing::TestWithParam<DetectCase> {};

}  // namespace

TEST_P(DetectCodePageTest, GivesTheCodePageOfTheRule)
{
    const DetectCase& c = GetParam();
    EXPECT_EQ(c.codePage, DetectCodePage(c.bytes.data(), static_cast<int64_t>(c.bytes.size()))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rules, DetectCodePageTest, testing::ValuesIn(kDetectCases));

// Text that begins with a long run of ASCII (a licence, a header, markup) is detected from
// the bytes after it; a first sample that decides keeps its result.
namespace {

const wchar_t kProse[] = L"日本語の文章です。ひらがなとカタカナ、漢字が混ざっています。\r\n"
                         L"設定ファイルを読み込んで、結果を表示します。\r\n";

std::string EncodedProse(uint32_t codePage, size_t repeats = 20)
{
    std::wstring text;
    for (size_t k = 0; k < repeats; ++k) {
        text += kProse;
    }
    std::string bytes;
    EXPECT_TRUE(ConvertFromUnicode(codePage, text.data(), text.size(), bytes)) << codePage;
    return bytes;
}

// ASCII lines of the given length, as the header of a program source or a manual page.
std::string AsciiHead(size_t length)
{
    const std::string line = ".\\\" Permission is granted to copy and distribute this manual.\n";
    std::string head;
    while (head.size() < length) {
        head += line;
    }
    head.resize(length);
    return head;
}

uint32_t Detect(const std::string& bytes)
{
    return DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace

TEST(DetectCodePageTest, TextAfterALongAsciiHeadIsDetectedFromItsOwnBytes)
{
    const uint32_t codePages[] = {932, 50220, 51932, 65001, 65000};
    const size_t heads[] = {0, 999, 1000, 1001, 20000};
    for (uint32_t codePage : codePages) {
        const std::string prose = EncodedProse(codePage);
        for (size_t head : heads) {
            // Both parities: an even length keeps the UTF-16 scorers in the race.
            for (const char* tail : {"", "."}) {
                const std::string bytes = AsciiHead(head) + prose + tail;
                EXPECT_EQ(codePage, Detect(bytes)) << "head " << head << ", length " << bytes.size();
            }
        }
    }
}

TEST(DetectCodePageTest, AWordInTheFirstSampleDoesNotDecideAgainstTheTextAfterIt)
{
    // One word near the start, kilobytes of ASCII, then the text: the first sample ties
    // Shift_JIS with the file's encoding, and the text decides.
    const uint32_t codePages[] = {65001, 51932};
    for (uint32_t codePage : codePages) {
        std::string word;
        const std::wstring month = L"月";
        ASSERT_TRUE(ConvertFromUnicode(codePage, month.data(), month.size(), word));
        const std::string bytes = AsciiHead(170) + word + "\\ \\&2023\n" + AsciiHead(3000) + EncodedProse(codePage);
        EXPECT_EQ(codePage, Detect(bytes)) << codePage;
    }
}

TEST(DetectCodePageTest, PureAsciiIsShiftJisWhateverItsLength)
{
    for (size_t length : {999, 1000, 1001, 20000, 20001}) {
        EXPECT_EQ(932u, Detect(AsciiHead(length))) << length;
        EXPECT_EQ(932u, Detect(AsciiHead(length) + "C++ a+b")) << length;
    }
}

TEST(DetectCodePageTest, AnEscapeSequenceAfterTheHeadGivesJis)
{
    const std::string beyond = std::string(1002, 'a') + "\x1b$B";
    EXPECT_EQ(50220u, Detect(beyond));
    const std::string within = std::string(996, 'a') + "\x1b$B";
    EXPECT_EQ(50220u, Detect(within));
    const std::string far = AsciiHead(20000) + "\x1b$B$\"\x1b(B";
    EXPECT_EQ(50220u, Detect(far));
}

TEST(DetectCodePageTest, AFirstSampleThatDecidesKeepsItsResult)
{
    // Shift_JIS text in the first sample wins by its score; UTF-8 text later is not looked at.
    const std::string sjis = EncodedProse(932, 2);
    ASSERT_LT(sjis.size(), 1000u);
    EXPECT_EQ(932u, Detect(sjis + AsciiHead(5000) + EncodedProse(65001)));
    // Unmarked UTF-16 is decided by its first sample, a long ASCII text included.
    std::wstring ascii;
    for (char c : AsciiHead(3000)) {
        ascii += static_cast<wchar_t>(c);
    }
    std::string utf16;
    ASSERT_TRUE(ConvertFromUnicode(1200, ascii.data(), ascii.size(), utf16));
    EXPECT_EQ(1200u, Detect(utf16 + EncodedProse(1200)));
}

TEST(DetectCodePageTest, EveryResultIsACodePageOfTheTable)
{
    std::string bytes;
    for (int k = 0; k < 3000; ++k) {
        bytes += static_cast<char>((k * 7919 + k / 3) & 0xFF);
        const uint32_t codePage = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
        ASSERT_NE(-1, FindEncodingIndex(codePage)) << codePage;
    }
}

struct ScoreCase {
    const char* name;
    std::string bytes;
    int64_t score;
};

TEST(ScoreUtf8Test, WeighsWellFormedGroupsTwicePerByte)
{
    const ScoreCase cases[] = {
        {"empty", "", 0},
        {"7-bit text", "abcd", 50},
        {"one kana", "\xE3\x81\x82", 100},
        {"two-byte group", "\xC3\xA9", 100},
        {"four-byte group", "\xF0\x9F\x98\x80", 100},
        {"last code point", "\xF4\x8F\xBF\xBF", 100},
        {"lead without its continuations", "\xE3\x41", 25},
        {"stray continuation byte",
         "\x80"
         "a",
         25},
        {"byte-order mark", "a\xEF\xBB\xBF", 9999},
    };
    for (const ScoreCase& c : cases) {
        EXPECT_EQ(c.score, ScoreUtf8(c.bytes.data(), static_cast<int64_t>(c.bytes.size()))) << c.name;
    }
}

// Bytes the converter turns into U+FFFD are no UTF-8 character and weigh nothing, whatever
// continuation bytes follow them; each byte after them is then weighed on its own.
TEST(ScoreUtf8Test, WeighsNothingTheConverterCannotRead)
{
    const ScoreCase cases[] = {
        {"C0 is never a lead byte", "\xC0\x80", 0},
        {"C1 is never a lead byte (EUC-JP kanji C1 B0)", "\xC1\xB0", 0},
        {"overlong three-byte form", "\xE0\x80\x80", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"overlong four-byte form", "\xF0\x80\x80\x80", 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"F5 is never a lead byte", "\xF5\x80\x80\x80", 0},
        {"old five-byte form", "\xF8\x80\x80\x80\x80", 0},
        {"old six-byte form", "\xFC\x80\x80\x80\x80\x80", 0},
        {"FF",
         "\xFF"
         "ab",
         33},
        {"a refused lead byte, then a character", "\xC1\xC3\xA9", 66},
    };
    for (const ScoreCase& c : cases) {
        EXPECT_EQ(c.score, ScoreUtf8(c.bytes.data(), static_cast<int64_t>(c.bytes.size()))) << c.name;
    }
}

TEST(ScoreUtf8Test, AGroupMayEndBeyondTheSampleButNotBeyondTheData)
{
    const std::string straddling = Repeat("a", 999) + "\xE3\x81\x82";
    EXPECT_EQ(50, ScoreUtf8(straddling.data(), static_cast<int64_t>(straddling.size())));
    const std::string cut = Repeat("a", 999) + "\xE3\x81";
    EXPECT_EQ(49, ScoreUtf8(cut.data(), static_cast<int64_t>(cut.size())));
    const std::string markAtEdge = Repeat("a", 999) + "\xEF\xBB\xBF";
    EXPECT_EQ(9999, ScoreUtf8(markAtEdge.data(), static_cast<int64_t>(markAtEdge.size())));
    const std::string markBeyond = Repeat("a", 1000) + "\xEF\xBB\xBF";
    EXPECT_EQ(50, ScoreUtf8(markBeyond.data(), static_cast<int64_t>(markBeyond.size())));
}

TEST(ScoreUtf7Test, WeighsRunsThatEndCleanly)
{
    const ScoreCase cases[] = {
        {"empty", "", 0},
        {"7-bit text", "abcd", 50},
        {"encoded plus sign", "+-", 100},
        {"one unit with zero padding", "+AGE-", 100},
        {"padding bits set", "+AGF-", 0},
        {"too few base64 characters", "+AB-", 0},
        {"run still open at the end", "+AGE", 0},
        {"a byte outside base64 ends the run unweighed", "+AG!ab", 16},
        {"minus outside a run", "a-b-", 50},
        {"8-bit bytes weigh nothing", "\xA4\xA2", 0},
        {"three kana", "+MEIwRDBG-", 100},
    };
    for (const ScoreCase& c : cases) {
        EXPECT_EQ(c.score, ScoreUtf7(c.bytes.data(), static_cast<int64_t>(c.bytes.size()))) << c.name;
    }
}
