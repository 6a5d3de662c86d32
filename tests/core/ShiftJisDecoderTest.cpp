#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/CShiftJisDecoder.h"
#include "core/Encoding.h"

// The table decoder against the system's own converter, which it replaces on the open path:
// every byte alone and every pair of bytes give the same units, and longer texts, decoded
// whole or in pieces cut anywhere, give the same units; the verdict it reaches on the way is
// the one the whole text gets (DecodesWithoutLoss).
namespace {

struct Reference {
    std::wstring units;
    bool valid;
};

Reference SystemDecode(const std::string& bytes)
{
    Reference result{std::wstring(), true};
    if (bytes.empty()) {
        return result;
    }
    const int count = static_cast<int>(bytes.size());
    const int units = ::MultiByteToWideChar(932, 0, bytes.data(), count, nullptr, 0);
    result.units.resize(static_cast<size_t>(units));
    ::MultiByteToWideChar(932, 0, bytes.data(), count, result.units.data(), units);
    // Whether the bytes can be written back as they were read, judged over the whole text.
    result.valid = DecodesWithoutLoss(932, bytes.data(), bytes.size());
    return result;
}

// Decodes bytes in pieces that end at the given cuts (ascending offsets).
Reference TableDecode(const std::string& bytes, const std::vector<size_t>& cuts = {})
{
    CShiftJisDecoder decoder;
    std::wstring units;
    std::vector<wchar_t> buffer(bytes.size() + 2);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t pos = 0;
    std::vector<size_t> ends = cuts;
    ends.push_back(bytes.size());
    for (size_t end : ends) {
        const size_t made = decoder.Decode(data + pos, end - pos, end == bytes.size(), buffer.data());
        units.append(buffer.data(), made);
        pos = end;
    }
    return Reference{units, decoder.WellFormed()};
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

TEST(ShiftJisDecoderTest, EveryByteAloneDecodesAsTheSystemDecodesIt)
{
    for (int b = 0; b < 256; ++b) {
        const std::string bytes = Bytes({b});
        const Reference expected = SystemDecode(bytes);
        const Reference actual = TableDecode(bytes);
        ASSERT_EQ(expected.units, actual.units) << "byte " << b;
        ASSERT_EQ(expected.valid, actual.valid) << "byte " << b;
    }
}

TEST(ShiftJisDecoderTest, EveryPairOfBytesDecodesAsTheSystemDecodesIt)
{
    int invalid = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string bytes = Bytes({first, second});
            const Reference expected = SystemDecode(bytes);
            const Reference actual = TableDecode(bytes);
            ASSERT_EQ(expected.units, actual.units) << "bytes " << first << " " << second;
            ASSERT_EQ(expected.valid, actual.valid) << "bytes " << first << " " << second;
            // Cut between the two bytes: a lead byte waits for its trail.
            const Reference cut = TableDecode(bytes, {1});
            ASSERT_EQ(expected.units, cut.units) << "cut bytes " << first << " " << second;
            ASSERT_EQ(expected.valid, cut.valid) << "cut bytes " << first << " " << second;
            invalid += expected.valid ? 0 : 1;
        }
    }
    // The sweep met undefined pairs and lone bytes, not only valid text.
    EXPECT_GT(invalid, 1000);
}

TEST(ShiftJisDecoderTest, EveryLeadByteBeforeEveryPairDecodesAsTheSystemDecodesIt)
{
    // Three bytes whose middle one may be a trail or a lead of its own.
    for (int lead = 0x81; lead < 256; ++lead) {
        if (!::IsDBCSLeadByteEx(932, static_cast<BYTE>(lead))) {
            continue;
        }
        for (int second : {0x00, 0x0A, 0x0D, 0x3F, 0x40, 0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xE0, 0xFC, 0xFD, 0xFF}) {
            for (int third = 0; third < 256; ++third) {
                const std::string bytes = Bytes({lead, second, third});
                const Reference expected = SystemDecode(bytes);
                ASSERT_EQ(expected.units, TableDecode(bytes).units) << lead << " " << second << " " << third;
                ASSERT_EQ(expected.units, TableDecode(bytes, {1}).units) << lead << " " << second << " " << third;
                ASSERT_EQ(expected.units, TableDecode(bytes, {2}).units) << lead << " " << second << " " << third;
                ASSERT_EQ(expected.valid, TableDecode(bytes, {1, 2}).valid) << lead << " " << second << " " << third;
            }
        }
    }
}

TEST(ShiftJisDecoderTest, RandomTextsDecodeAsTheSystemDecodesThemWholeOrInPieces)
{
    std::mt19937 random(25);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const size_t length = 1 + static_cast<size_t>(random() % 3000);
        while (bytes.size() < length) {
            // Mostly text as it is written (ASCII, pairs of valid leads and trails, half-width
            // kana), now and then any byte.
            const int k = kind(random);
            if (k < 4) {
                bytes += static_cast<char>(0x20 + random() % 0x5F);
            } else if (k < 8) {
                bytes += static_cast<char>(0x81 + random() % 0x1F);
                bytes += static_cast<char>(0x40 + random() % 0xBD);
            } else if (k < 9) {
                bytes += static_cast<char>(0xA1 + random() % 0x3F);
            } else {
                bytes += static_cast<char>(anyByte(random));
            }
        }
        const Reference expected = SystemDecode(bytes);
        std::vector<size_t> cuts;
        for (size_t at = 1 + random() % 7; at < bytes.size(); at += 1 + random() % 97) {
            cuts.push_back(at);
        }
        const Reference whole = TableDecode(bytes);
        const Reference pieces = TableDecode(bytes, cuts);
        ASSERT_EQ(expected.units, whole.units) << "round " << round;
        ASSERT_EQ(expected.valid, whole.valid) << "round " << round;
        ASSERT_EQ(expected.units, pieces.units) << "round " << round;
        ASSERT_EQ(expected.valid, pieces.valid) << "round " << round;
    }
}

TEST(ShiftJisDecoderTest, ALeadByteThatEndsTheTextIsDecodedAloneAndIsNotValid)
{
    const std::string bytes = Bytes({'a', 0x82});
    const Reference expected = SystemDecode(bytes);
    const Reference actual = TableDecode(bytes);
    EXPECT_EQ(expected.units, actual.units);
    EXPECT_FALSE(actual.valid);
    // Kept back at the end of a piece, it waits for the last one.
    CShiftJisDecoder decoder;
    wchar_t out[4] = {};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(1u, decoder.Decode(data, 2, false, out));
    EXPECT_EQ(expected.units.size() - 1, decoder.Decode(data, 0, true, out));
}

}  // namespace
