#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "core/CFileBytes.h"
#include "core/CProgressSink.h"
#include "core/CRawFile.h"
#include "core/CTextDecoder.h"
#include "core/CTextSink.h"
#include "core/Encoding.h"
#include "tests/support/TempFolder.h"

// The decoder of the open path against ConvertToUnicode, which every other reader of files
// uses: the same units for every code page, for text larger than one piece, for bytes that
// are not valid in the code page, and for EUC-JP over every sequence of one to three bytes.
namespace {

struct Collected : CTextSink {
    void Append(const wchar_t* units, size_t count) override
    {
        text.append(units, count);
        ++pieces;
    }
    std::wstring text;
    int pieces = 0;
};

struct Reports : CProgressSink {
    void Progress(uint64_t done, uint64_t total) override
    {
        EXPECT_GE(done, last);
        EXPECT_LE(done, total);
        last = done;
        ++count;
    }
    uint64_t last = 0;
    int count = 0;
};

std::wstring Converted(uint32_t codePage, const std::string& bytes)
{
    std::wstring text;
    EXPECT_TRUE(ConvertToUnicode(codePage, bytes.data(), bytes.size(), text)) << codePage;
    return text;
}

std::wstring Decoded(uint32_t codePage, const std::string& bytes, Reports* reports = nullptr)
{
    Collected sink;
    EXPECT_TRUE(CTextDecoder::Decode(codePage, bytes.data(), bytes.size(), sink, reports)) << codePage;
    return sink.text;
}

// Japanese text with ASCII, in the code page, repeated past the size of one piece.
std::string LargeText(uint32_t codePage)
{
    const std::wstring line =
        L"吾輩は猫である。名前はまだ無い。ｶﾀｶﾅ half-width and ASCII ★☆①㈱～－＼ \U0001F600 end\r\n";
    std::wstring text;
    while (text.size() < 700000) {
        text += line;
    }
    std::string bytes;
    EXPECT_TRUE(ConvertFromUnicode(codePage, text.data(), text.size(), bytes)) << codePage;
    return bytes;
}

std::string RandomBytes(std::mt19937& random, size_t length, bool sevenBitOften)
{
    std::string bytes;
    while (bytes.size() < length) {
        const unsigned value = random() % 256;
        bytes += static_cast<char>(sevenBitOften && value < 96 ? 0x20 + value % 0x5F : value);
    }
    return bytes;
}

TEST(TextDecoderTest, LargeTextsDecodeAsConvertToUnicodeInEveryCodePage)
{
    for (const CodePageRow& row : CodePageTable) {
        if (row.index < 0) {
            break;
        }
        SCOPED_TRACE(row.codePage);
        const std::string bytes = LargeText(row.codePage);
        Reports reports;
        const std::wstring decoded = Decoded(row.codePage, bytes, &reports);
        EXPECT_EQ(Converted(row.codePage, bytes), decoded);
        EXPECT_EQ(bytes.size(), reports.last);
    }
}

TEST(TextDecoderTest, BytesThatAreNotValidDecodeAsConvertToUnicode)
{
    std::mt19937 random(2501);
    for (uint32_t codePage : {932u, 51932u, 65001u, 1200u, 1201u}) {
        SCOPED_TRACE(codePage);
        for (size_t length : {size_t{1}, size_t{2}, size_t{3}, size_t{1001}, size_t{600001}}) {
            for (bool sevenBitOften : {false, true}) {
                const std::string bytes = RandomBytes(random, length, sevenBitOften);
                ASSERT_EQ(Converted(codePage, bytes), Decoded(codePage, bytes)) << length;
            }
        }
    }
}

TEST(TextDecoderTest, EveryEucSequenceOfUpToThreeBytesDecodesAsConvertToUnicode)
{
    std::string bytes;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            bytes.assign({static_cast<char>(first), static_cast<char>(second)});
            ASSERT_EQ(Converted(51932, bytes), Decoded(51932, bytes)) << first << " " << second;
            bytes.resize(1);
            ASSERT_EQ(Converted(51932, bytes), Decoded(51932, bytes)) << first;
        }
    }
    // The three-byte form (0x8F) and a lead followed by a byte that ends a piece.
    for (int second = 0; second < 256; ++second) {
        for (int third = 0; third < 256; ++third) {
            bytes.assign({static_cast<char>(0x8F), static_cast<char>(second), static_cast<char>(third)});
            ASSERT_EQ(Converted(51932, bytes), Decoded(51932, bytes)) << second << " " << third;
        }
    }
}

TEST(TextDecoderTest, AnOddLastByteOfUtf16BecomesAReplacementCharacter)
{
    const std::string bytes("a\0b\0c", 5);
    EXPECT_EQ(Converted(1200, bytes), Decoded(1200, bytes));
    EXPECT_EQ(std::wstring(L"ab\xFFFD"), Decoded(1200, bytes));
}

TEST(TextDecoderTest, TheBytesOfAFileAreGivenBackAsTheyAreDecoded)
{
    const std::string text = LargeText(932);
    CFileBytes bytes;
    bytes.Allocate(text.size());
    std::copy(text.begin(), text.end(), bytes.Data());
    Collected sink;
    Reports reports;
    ASSERT_TRUE(CTextDecoder::Decode(932, bytes, sink, &reports));
    EXPECT_EQ(Converted(932, text), sink.text);
    EXPECT_GT(sink.pieces, 2);
    EXPECT_EQ(sink.pieces, reports.count);
    // What was decoded is no longer readable memory.
    MEMORY_BASIC_INFORMATION info = {};
    ASSERT_NE(0u, ::VirtualQuery(bytes.Data(), &info, sizeof info));
    EXPECT_EQ(static_cast<DWORD>(MEM_RESERVE), info.State);
}

// A file of a fixed disk is read without a copy: its bytes are the file itself, which no one
// else may write meanwhile; decoding gives every view back as it goes, and freeing the bytes
// lets the file go.
TEST(TextDecoderTest, AFileOfAFixedDiskIsSeenWhereItLiesAndGivenBackAsItIsDecoded)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"大きな文書.txt");
    std::string text;
    while (text.size() < (12u << 20)) {
        text += LargeText(932);
    }
    WriteFileBytes(path, text);
    CFileBytes bytes;
    ASSERT_EQ(1, CRawFile().ReadAll(path.c_str(), bytes));
    ASSERT_TRUE(bytes.Mapped());
    ASSERT_EQ(text.size(), bytes.Size());
    EXPECT_EQ(0, std::memcmp(text.data(), bytes.Data(), text.size()));
    const HANDLE writer = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(INVALID_HANDLE_VALUE, writer);
    if (writer != INVALID_HANDLE_VALUE) {
        ::CloseHandle(writer);
    }

    const char* const first = bytes.Data();
    Collected sink;
    bool withoutLoss = false;
    ASSERT_TRUE(CTextDecoder::Decode(932, bytes, sink, nullptr, &withoutLoss));
    EXPECT_EQ(Converted(932, text), sink.text);
    EXPECT_TRUE(withoutLoss);
    MEMORY_BASIC_INFORMATION info = {};
    ASSERT_NE(0u, ::VirtualQuery(first, &info, sizeof info));
    EXPECT_EQ(static_cast<DWORD>(MEM_FREE), info.State);

    bytes.Free();
    const HANDLE after = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, after);
    if (after != INVALID_HANDLE_VALUE) {
        ::CloseHandle(after);
    }
}

// What the decoder tells of lost bytes is what DecodesWithoutLoss finds in the whole text,
// whether it judges on the way (Shift_JIS) or before the bytes go (the others).
TEST(TextDecoderTest, ItTellsWhetherEveryByteBecamePartOfACharacter)
{
    struct Case {
        uint32_t codePage;
        std::string bytes;
    };
    const Case cases[] = {
        {932, "abc\x82\xA0"},           {932, "abc\x82"},    {932, "\x85\x40 undefined"},
        {932, LargeText(932) + "\xFD"}, {51932, "\xA4\xA2"}, {51932, "\xA4"},
        {65001, "\xE3\x81\x82"},        {65001, "\xC0\xAF"}, {1200, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        Collected sink;
        bool withoutLoss = !DecodesWithoutLoss(c.codePage, c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(CTextDecoder::Decode(c.codePage, c.bytes.data(), c.bytes.size(), sink, nullptr, &withoutLoss));
        EXPECT_EQ(DecodesWithoutLoss(c.codePage, c.bytes.data(), c.bytes.size()), withoutLoss)
            << c.codePage << " " << c.bytes.size();
    }
}

// What the decoder tells of bytes that do not come back is what WritesBackSame finds in the
// whole text, for a code of two in Shift_JIS also beyond the first piece.
TEST(TextDecoderTest, ItTellsWhetherTheTextWrittenBackGivesTheSameBytes)
{
    struct Case {
        uint32_t codePage;
        std::string bytes;
    };
    const Case cases[] = {
        {932, "abc\x82\xA0"},
        {932, "abc\xEE\xE0"},
        {932, LargeText(932) + "\x87\x9A"},
        {932, "\xEE\xE0" + LargeText(932)},
        {932, LargeText(932)},
        {51932, "\xA4\xA2"},
        {51932, "\xAD\xFA"},
        {50220, "\x1b$BF|\x1b(B"},
        {50220, "\x1b$BF|"},
        {65001, "\xE3\x81\x82"},
        {65001, "\xC0\xAF"},
        {1200, std::string("a\0b", 3)},
        {65000, "+AGE-"},
    };
    for (const Case& c : cases) {
        Collected sink;
        const bool expected = WritesBackSame(c.codePage, c.bytes.data(), c.bytes.size());
        bool sameBytes = !expected;
        bool withoutLoss = false;
        ASSERT_TRUE(
            CTextDecoder::Decode(c.codePage, c.bytes.data(), c.bytes.size(), sink, nullptr, &withoutLoss, &sameBytes));
        EXPECT_EQ(expected, sameBytes) << c.codePage << " " << c.bytes.size();
        EXPECT_EQ(DecodesWithoutLoss(c.codePage, c.bytes.data(), c.bytes.size()), withoutLoss)
            << c.codePage << " " << c.bytes.size();
    }
}

}  // namespace
