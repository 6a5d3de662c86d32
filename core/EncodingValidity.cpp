#include "core/AsciiRun.h"
#include "core/CShiftJisCodes.h"
#include "core/Encoding.h"
#include "core/JisConversion.h"
#include "core/Utf8Sequence.h"

// Whether the decoders of Encoding.cpp take every byte as part of a character, and whether the
// encoders give the same bytes back. Kept apart from decoding, which replaces what it cannot
// read and goes on.
namespace {

using Bytes = const unsigned char*;

bool InRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// Well-formed UTF-8 as the Unicode standard defines it: no overlong form, no surrogate, no
// code point beyond U+10FFFF. The converter turns each of those into U+FFFD.
bool IsWellFormedUtf8(Bytes bytes, size_t length)
{
    size_t i = 0;
    while (i < length) {
        if (i + 8 <= length && IsAsciiWord(bytes + i)) {
            i += 8;
            continue;
        }
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const size_t sequence = WellFormedUtf8Length(bytes, length, i);
        if (sequence == 0) {
            return false;
        }
        i += sequence;
    }
    return true;
}

bool IsBase64(unsigned char byte)
{
    return InRange(byte, 'A', 'Z') || InRange(byte, 'a', 'z') || InRange(byte, '0', '9') || byte == '+' || byte == '/';
}

// UTF-7 is 7-bit; a run of base64 characters must end on a whole UTF-16 unit, with fewer
// than six bits left over and those bits zero, or the converter drops them.
bool IsWellFormedUtf7(Bytes bytes, size_t length)
{
    size_t i = 0;
    while (i < length) {
        const unsigned char byte = bytes[i];
        if (byte >= 0x80) {
            return false;
        }
        ++i;
        if (byte != '+') {
            continue;
        }
        size_t bits = 0;
        int lastValue = 0;
        while (i < length && IsBase64(bytes[i])) {
            const unsigned char c = bytes[i];
            lastValue = InRange(c, 'A', 'Z')   ? c - 'A'
                        : InRange(c, 'a', 'z') ? c - 'a' + 26
                        : InRange(c, '0', '9') ? c - '0' + 52
                        : c == '+'             ? 62
                                               : 63;
            bits += 6;
            ++i;
        }
        const size_t leftOver = bits % 16;
        if (leftOver >= 6 || (lastValue & ((1 << leftOver) - 1)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DecodesWithoutLoss(uint32_t codePage, const char* data, size_t byteCount)
{
    const Bytes bytes = reinterpret_cast<Bytes>(data);
    switch (codePage) {
    case 932:
        return CShiftJisCodes::Get().IsWellFormed(bytes, byteCount);
    case 50220:
        return JisDecodesWithoutLoss(bytes, byteCount);
    case 51932:
        return EucDecodesWithoutLoss(bytes, byteCount);
    case 1200:
    case 1201:
        // Every pair of bytes is one unit, kept as it is, lone surrogates included.
        return byteCount % 2 == 0;
    case 65001:
        return IsWellFormedUtf8(bytes, byteCount);
    case 65000:
        return IsWellFormedUtf7(bytes, byteCount);
    default:
        return false;
    }
}

bool WritesBackSame(uint32_t codePage, const char* data, size_t byteCount)
{
    const Bytes bytes = reinterpret_cast<Bytes>(data);
    switch (codePage) {
    case 932:
        return CShiftJisCodes::Get().WritesBackSame(bytes, byteCount);
    case 50220:
        return JisWritesBackSame(bytes, byteCount);
    case 51932:
        return EucWritesBackSame(bytes, byteCount);
    case 65000:
        // Many forms of one text: the converters tell which one they write.
        return IsWellFormedUtf7(bytes, byteCount) && ConvertsBackSame(codePage, data, byteCount);
    default:
        // UTF-8 and UTF-16 have one form for each text: what decodes without loss comes back.
        return DecodesWithoutLoss(codePage, data, byteCount);
    }
}
