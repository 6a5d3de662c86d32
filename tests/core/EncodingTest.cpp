#include <gtest/gtest.h>

#include <string>

#include "core/CMyString.h"
#include "core/Encoding.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

// Kana, kanji, half-width katakana with sound marks, symbols, full-width blank, NEC special
// characters, and all three line ends.
const std::wstring kJapanese = L"あいうえお　カタカナ漢字の文章です。\r\n"
                               L"ｱｲｳｴｵ ｶﾞｷﾞﾊﾟﾋﾟ ｰ｢｣､｡\n"
                               L"★☆○◎〒※→①②Ⅰ㈱ ～－＼ ABC abc 123 +-/\\~\r"
                               L"最後の行";

std::wstring Encoded(uint32_t codePage, const std::wstring& text, std::string& bytes)
{
    EXPECT_TRUE(ConvertFromUnicode(codePage, text.data(), text.size(), bytes)) << codePage;
    std::wstring back;
    EXPECT_TRUE(ConvertToUnicode(codePage, bytes.data(), bytes.size(), back)) << codePage;
    return back;
}

std::string Reencoded(uint32_t codePage, const std::string& bytes)
{
    std::wstring text;
    EXPECT_TRUE(ConvertToUnicode(codePage, bytes.data(), bytes.size(), text)) << codePage;
    std::string again;
    EXPECT_TRUE(ConvertFromUnicode(codePage, text.data(), text.size(), again)) << codePage;
    return again;
}

std::wstring Decoded(uint32_t codePage, const std::string& bytes)
{
    std::wstring text;
    EXPECT_TRUE(ConvertToUnicode(codePage, bytes.data(), bytes.size(), text)) << codePage;
    return text;
}

std::string EncodedBytes(uint32_t codePage, const std::wstring& text)
{
    std::string bytes;
    EXPECT_TRUE(ConvertFromUnicode(codePage, text.data(), text.size(), bytes)) << codePage;
    return bytes;
}

struct RoundTripCase {
    uint32_t codePage;
    bool hasMark;
};

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

}  // namespace

TEST(CodePageTableTest, HoldsTheSevenEncodingsInIndexOrder)
{
    const uint32_t codePages[] = {932, 50220, 51932, 1200, 1201, 65001, 65000};
    for (int k = 0; k < kEncodingCount; ++k) {
        EXPECT_EQ(k, CodePageTable[k].index);
        EXPECT_EQ(codePages[k], CodePageTable[k].codePage);
        EXPECT_EQ(k, FindEncodingIndex(codePages[k]));
    }
    EXPECT_EQ(-1, CodePageTable[kEncodingCount].index);
    EXPECT_EQ(0xFFFFFFFFu, CodePageTable[kEncodingCount].codePage);
    EXPECT_EQ(-1, FindEncodingIndex(1252));
    EXPECT_STREQ(L"日本語 (Shift_JIS)", GetEncodingName(0));
    EXPECT_STREQ(L"Unicode (UTF16Big)", GetEncodingName(4));
    EXPECT_STREQ(L"Unicode (UTF7)", GetEncodingName(6));
    EXPECT_EQ(nullptr, GetEncodingName(7));
    EXPECT_EQ(nullptr, GetEncodingName(-1));
}

TEST_P(RoundTripTest, JapaneseTextComesBackByteForByte)
{
    const RoundTripCase c = GetParam();
    const std::wstring text = c.hasMark ? L"\xFEFF" + kJapanese : kJapanese;
    std::string bytes;
    EXPECT_EQ(text, Encoded(c.codePage, text, bytes));
    EXPECT_EQ(bytes, Reencoded(c.codePage, bytes));
    // Which characters UTF-7 writes directly, and so its score, is the converter's choice.
    if (c.codePage != 65000) {
        EXPECT_EQ(c.codePage, DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size())));
    }
}

INSTANTIATE_TEST_SUITE_P(AllEncodings, RoundTripTest,
                         testing::Values(RoundTripCase{932, false}, RoundTripCase{50220, false},
                                         RoundTripCase{51932, false}, RoundTripCase{1200, false},
                                         RoundTripCase{1200, true}, RoundTripCase{1201, false},
                                         RoundTripCase{1201, true}, RoundTripCase{65001, false},
                                         RoundTripCase{65001, true}, RoundTripCase{65000, false},
                                         RoundTripCase{65000, true}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                             return std::to_string(info.param.codePage) + (info.param.hasMark ? "_mark" : "");
                         });

TEST(ConvertTest, UnicodeEncodingsKeepCharactersOutsideShiftJis)
{
    const std::wstring text = L"𠮷野家 😀 \x00E9\x0301 한국어";
    for (uint32_t codePage : {1200u, 1201u, 65001u, 65000u}) {
        std::string bytes;
        EXPECT_EQ(text, Encoded(codePage, text, bytes)) << codePage;
    }
}

TEST(ConvertTest, KnownBytesOfEachEncoding)
{
    const std::wstring text = L"aあ漢ｱ\r\n";
    struct Case {
        uint32_t codePage;
        std::string bytes;
    } cases[] = {
        {932, "a\x82\xA0\x8A\xBF\xB1\r\n"},
        {50220, "a\x1b$B$\"4A\x1b(I1\x1b(B\r\n"},
        {51932, "a\xA4\xA2\xB4\xC1\x8E\xB1\r\n"},
        {1200, std::string("a\0\x42\x30\x22\x6F\x71\xFF\r\0\n\0", 12)},
        {1201, std::string("\0a\x30\x42\x6F\x22\xFF\x71\0\r\0\n", 12)},
        {65001, "a\xE3\x81\x82\xE6\xBC\xA2\xEF\xBD\xB1\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes, EncodedBytes(c.codePage, text)) << c.codePage;
        EXPECT_EQ(text, Decoded(c.codePage, c.bytes)) << c.codePage;
    }
}

TEST(ConvertTest, JisEndsInAsciiAndShiftsBackBeforeLineEnds)
{
    EXPECT_EQ("\x1b$B$\"\x1b(B", EncodedBytes(50220, L"あ"));
    EXPECT_EQ("\x1b(I1\x1b(B\n\x1b(I2\x1b(B", EncodedBytes(50220, L"ｱ\nｲ"));
}

TEST(ConvertTest, JisReadsTheOtherEscapesAndLineEndsInsideKanji)
{
    EXPECT_EQ(L"あ\\", Decoded(50220, "\x1b$@$\"\x1b(J\\"));
    EXPECT_EQ(L"あ\r\nい", Decoded(50220, "\x1b$B$\"\r\n$$\x1b(B"));
    EXPECT_EQ(L"ｱ", Decoded(50220, "\xB1"));
    EXPECT_EQ(L"・a", Decoded(50220, "\x1b$(D0!\x1b(Ba"));
}

TEST(ConvertTest, EucSupplementaryAndBrokenBytesBecomeMiddleDots)
{
    EXPECT_EQ(L"・a", Decoded(51932, "\x8F\xB0\xA1"
                                     "a"));
    EXPECT_EQ(L"a・", Decoded(51932, "a\xA4"));
    EXPECT_EQ(L"・a", Decoded(51932, "\x8E"
                                     "a"));
}

TEST(ConvertTest, IbmExtensionKanjiTakeTheirJisRows)
{
    // Code page 932 writes 髙 and 﨑 as IBM extensions (leads 0xFA-0xFC), which have no JIS
    // form; JIS and EUC-JP hold them in the NEC-selected rows 89 to 92.
    for (const wchar_t* name : {L"髙", L"﨑"}) {
        const std::string sjis = EncodedBytes(932, name);
        ASSERT_EQ(2u, sjis.size());
        EXPECT_GE(static_cast<unsigned char>(sjis[0]), 0xFA);

        const std::string euc = EncodedBytes(51932, name);
        ASSERT_EQ(2u, euc.size());
        EXPECT_GE(static_cast<unsigned char>(euc[0]), 0xF9);
        EXPECT_LE(static_cast<unsigned char>(euc[0]), 0xFC);
        EXPECT_EQ(name, Decoded(51932, euc));

        const std::string jis = EncodedBytes(50220, name);
        ASSERT_EQ(8u, jis.size());
        EXPECT_EQ(static_cast<char>(euc[0] & 0x7F), jis[3]);
        EXPECT_EQ(static_cast<char>(euc[1] & 0x7F), jis[4]);
        EXPECT_EQ(name, Decoded(50220, jis));
    }
    const std::wstring names = L"髙橋 山﨑";
    for (uint32_t codePage : {50220u, 51932u}) {
        std::string bytes;
        EXPECT_EQ(names, Encoded(codePage, names, bytes)) << codePage;
        EXPECT_EQ(bytes, Reencoded(codePage, bytes)) << codePage;
    }
}

TEST(ConvertTest, ExplicitLengthKeepsEmbeddedNuls)
{
    const std::wstring text(L"a\0あ\0", 4);
    for (const RoundTripCase& c : {RoundTripCase{932, false}, RoundTripCase{50220, false}, RoundTripCase{51932, false},
                                   RoundTripCase{1200, false}, RoundTripCase{1201, false}, RoundTripCase{65001, false},
                                   RoundTripCase{65000, false}}) {
        std::string bytes;
        EXPECT_EQ(text, Encoded(c.codePage, text, bytes)) << c.codePage;
        EXPECT_LT(4u, bytes.size()) << c.codePage;
    }
}

TEST(ConvertTest, DecodesIntoTheDocumentsString)
{
    const std::wstring text(L"漢字\0ｶﾅ\r\n", 7);
    for (const CodePageRow& row : CodePageTable) {
        if (row.index < 0) {
            break;
        }
        const std::string bytes = EncodedBytes(row.codePage, text);
        CMyString decoded;
        EXPECT_TRUE(ConvertToUnicode(row.codePage, bytes.data(), bytes.size(), decoded)) << row.codePage;
        EXPECT_EQ(text, std::wstring(decoded.c_str(), decoded.Length())) << row.codePage;
    }
    RecordingSystemCalls calls;
    CMyString kept;
    kept.Append(L"kept");
    EXPECT_FALSE(ConvertToUnicode(4711, "abc", 3, kept));
    EXPECT_EQ(std::wstring(L"kept"), kept.c_str());
}

TEST(ConvertTest, EmptyInputIsAnEmptySuccess)
{
    for (const CodePageRow& row : CodePageTable) {
        if (row.index < 0) {
            break;
        }
        std::wstring text = L"old";
        EXPECT_TRUE(ConvertToUnicode(row.codePage, "", 0, text)) << row.codePage;
        EXPECT_EQ(L"", text);
        std::string bytes = "old";
        EXPECT_TRUE(ConvertFromUnicode(row.codePage, L"", 0, bytes)) << row.codePage;
        EXPECT_EQ("", bytes);
    }
}

TEST(ConvertTest, OddLastByteOfUtf16IsShownNotDropped)
{
    EXPECT_EQ(L"a\xFFFD", Decoded(1200, std::string("a\0b", 3)));
    EXPECT_EQ(L"a\xFFFD", Decoded(1201, std::string("\0ab", 3)));
}

TEST(ConvertTest, TooLargeInputFailsOnlyThatConversion)
{
    RecordingSystemCalls calls;
    const char byte = 'a';
    std::wstring text = L"kept";
    EXPECT_FALSE(ConvertToUnicode(932, &byte, kMaxConvertBytes + 1, text));
    EXPECT_EQ(L"kept", text);

    const wchar_t unit = L'a';
    std::string bytes = "kept";
    EXPECT_FALSE(ConvertFromUnicode(65001, &unit, kMaxConvertBytes + 1, bytes));
    EXPECT_FALSE(ConvertFromUnicode(1200, &unit, kMaxConvertBytes / 2 + 1, bytes));
    EXPECT_FALSE(ConvertFromUnicode(65000, &unit, kMaxConvertBytes / 4, bytes));
    EXPECT_EQ("kept", bytes);

    ASSERT_EQ(4u, calls.boxes.size());
    EXPECT_EQ(L"エラー：vector<T> too long\n code=2601", calls.boxes[0].text);
    EXPECT_EQ(L"", calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
    for (size_t k = 1; k < 4; ++k) {
        EXPECT_EQ(L"エラー：vector<T> too long\n code=2602", calls.boxes[k].text);
    }
    EXPECT_TRUE(calls.exits.empty());
}

TEST(ConvertTest, ConverterFailureIsReportedAndNotAnEmptyText)
{
    RecordingSystemCalls calls;
    std::wstring text = L"kept";
    EXPECT_FALSE(ConvertToUnicode(4711, "abc", 3, text));
    EXPECT_EQ(L"kept", text);
    std::string bytes = "kept";
    EXPECT_FALSE(ConvertFromUnicode(4711, L"abc", 3, bytes));
    EXPECT_EQ("kept", bytes);
    EXPECT_EQ(2u, calls.boxes.size());
    EXPECT_TRUE(calls.exits.empty());
}

TEST(EscapeTest, ExpandEscapes)
{
    struct Case {
        const wchar_t* text;
        std::wstring expected;
    } cases[] = {
        {L"", std::wstring(1, L'\0')},           {L"a\\nb", std::wstring(L"a\r\nb\0", 5)},
        {L"\\\\t", std::wstring(L"\\\\t\0", 4)}, {L"\\\\n", std::wstring(L"\\n\0", 3)},
        {L"\\t", std::wstring(L"\\t\0", 3)},     {L"a\\\\b", std::wstring(L"a\\b\0", 4)},
        {L"end\\", std::wstring(L"end\\\0", 5)}, {L"漢字\\x", std::wstring(L"漢字\\x\0", 5)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ExpandEscapes(c.text)) << c.expected.size();
    }
}

TEST(EscapeTest, ExpandEscapesTab)
{
    struct Case {
        const wchar_t* text;
        std::wstring expected;
    } cases[] = {
        {L"", std::wstring(1, L'\0')},           {L"a\\nb", std::wstring(L"a\r\nb\0", 5)},
        {L"\\\\t", std::wstring(L"\\t\0", 3)},   {L"\\t", std::wstring(L"\t\0", 2)},
        {L"a\\\\b", std::wstring(L"a\\b\0", 4)}, {L"end\\", std::wstring(L"end\\\0", 5)},
        {L"\\x", std::wstring(L"\\x\0", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ExpandEscapesTab(c.text)) << c.expected.size();
    }
}
