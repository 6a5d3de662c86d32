#include "core/CTextDecoder.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/CFileBytes.h"
#include "core/CGlobal.h"
#include "core/CProgressSink.h"
#include "core/CShiftJisDecoder.h"
#include "core/CSystemCalls.h"
#include "core/CTextSink.h"
#include "core/Encoding.h"
#include "core/JisConversion.h"

namespace {

constexpr uint32_t kShiftJis = 932;
constexpr uint32_t kEucJp = 51932;
constexpr uint32_t kUtf16Le = 1200;
constexpr uint32_t kUtf16Be = 1201;
constexpr uint32_t kUtf8 = 65001;

// Bytes decoded in one piece: large enough that the calls cost nothing, small enough that
// the piece's units stay in the processor's cache on their way into the lines.
constexpr size_t kPieceBytes = 256 * 1024;

// Where the bytes come from, and where the decoded ones go back to.
struct Source {
    const unsigned char* data;
    size_t size;
    CFileBytes* owner;  // null when the bytes stay the caller's
    CProgressSink* progress;

    void Done(size_t offset) const
    {
        if (owner) {
            owner->ReleaseBefore(offset);
        }
        if (progress) {
            progress->Progress(offset, size);
        }
    }
};

// The end of the piece that starts at pos: at most kPieceBytes on, moved back to just after
// a 7-bit byte when cut must not split a sequence; a piece without one runs on to the next.
size_t PieceEnd(const Source& source, size_t pos, bool atSevenBit)
{
    size_t end = std::min(source.size, pos + kPieceBytes);
    if (!atSevenBit || end == source.size) {
        return end;
    }
    for (size_t k = end; k > pos; --k) {
        if (source.data[k - 1] < 0x80) {
            return k;
        }
    }
    while (end < source.size && source.data[end - 1] >= 0x80) {
        ++end;
    }
    return end;
}

// Tells whether every byte belonged to a character and whether each is in the code that
// writing it back gives.
void DecodeShiftJis(const Source& source, CTextSink& sink, bool& wellFormed, bool& sameBack)
{
    CShiftJisDecoder decoder;
    // No larger than the file: a search decodes thousands of small ones.
    std::vector<wchar_t> units(std::min(kPieceBytes, source.size) + 1);
    for (size_t pos = 0; pos < source.size;) {
        const size_t end = PieceEnd(source, pos, false);
        const size_t made = decoder.Decode(source.data + pos, end - pos, end == source.size, units.data());
        sink.Append(units.data(), made);
        pos = end;
        source.Done(pos);
    }
    wellFormed = decoder.WellFormed();
    sameBack = decoder.SameBack();
}

// EUC-JP is turned into Shift_JIS as ConvertToUnicode does, piece by piece: the converter
// takes a byte below 0x80 alone, so a piece that ends after one leaves nothing half done.
void DecodeEucJp(const Source& source, CTextSink& sink)
{
    CShiftJisDecoder decoder;
    std::vector<unsigned char> sjis;
    std::vector<wchar_t> units;
    for (size_t pos = 0; pos < source.size;) {
        const size_t end = PieceEnd(source, pos, true);
        const size_t length = end - pos;
        sjis.resize(EucToShiftJisLength(source.data + pos, length));
        EucToShiftJis(source.data + pos, length, sjis.data());
        units.resize(sjis.size() + 1);
        const size_t made = decoder.Decode(sjis.data(), sjis.size(), end == source.size, units.data());
        sink.Append(units.data(), made);
        pos = end;
        source.Done(pos);
    }
}

// A last odd byte becomes U+FFFD, as ConvertToUnicode gives it.
void DecodeUtf16(const Source& source, bool bigEndian, CTextSink& sink)
{
    std::vector<wchar_t> units(std::min(kPieceBytes, source.size) / 2);
    const size_t whole = source.size / 2 * 2;
    for (size_t pos = 0; pos < whole;) {
        const size_t end = std::min(whole, pos + kPieceBytes);
        const size_t count = (end - pos) / 2;
        const unsigned char* bytes = source.data + pos;
        for (size_t k = 0; k < count; ++k) {
            units[k] = bigEndian ? static_cast<wchar_t>(bytes[2 * k] << 8 | bytes[2 * k + 1])
                                 : static_cast<wchar_t>(bytes[2 * k + 1] << 8 | bytes[2 * k]);
        }
        sink.Append(units.data(), count);
        pos = end;
        source.Done(pos);
    }
    if (source.size % 2 != 0) {
        const wchar_t replacement = 0xFFFD;
        sink.Append(&replacement, 1);
        source.Done(source.size);
    }
}

bool DecodeUtf8(const Source& source, CTextSink& sink)
{
    std::vector<wchar_t> units;
    for (size_t pos = 0; pos < source.size;) {
        const size_t end = PieceEnd(source, pos, true);
        const int count = static_cast<int>(end - pos);
        const auto* bytes = reinterpret_cast<const char*>(source.data + pos);
        units.resize(end - pos);
        const int made = ::MultiByteToWideChar(kUtf8, 0, bytes, count, units.data(), count);
        if (made <= 0) {
            CSingleton<CGlobal>::GetInstance().ShowLastError(nullptr);
            return false;
        }
        sink.Append(units.data(), static_cast<size_t>(made));
        pos = end;
        source.Done(pos);
    }
    return true;
}

bool DecodeWhole(uint32_t codePage, const Source& source, CTextSink& sink)
{
    std::wstring text;
    if (!ConvertToUnicode(codePage, reinterpret_cast<const char*>(source.data), source.size, text)) {
        return false;
    }
    source.Done(source.size);
    sink.Append(text.data(), text.size());
    return true;
}

bool DecodeSource(uint32_t codePage, const Source& source, CTextSink& sink, bool* withoutLoss, bool* sameBytes)
{
    if (source.size > kMaxConvertBytes) {
        // The whole conversion says why, as it does for any text too long for it.
        return DecodeWhole(codePage, source, sink);
    }
    if (codePage == kShiftJis) {
        // The table tells on the way, in the one pass over the bytes.
        bool wellFormed = true;
        bool sameBack = true;
        DecodeShiftJis(source, sink, wellFormed, sameBack);
        if (withoutLoss) {
            *withoutLoss = wellFormed;
        }
        if (sameBytes) {
            *sameBytes = sameBack;
        }
        return true;
    }
    // The bytes go as they are decoded: they are judged first. Bytes that come back the same
    // lost nothing, so most files are walked once.
    const auto* data = reinterpret_cast<const char*>(source.data);
    const bool same = (withoutLoss || sameBytes) && WritesBackSame(codePage, data, source.size);
    if (sameBytes) {
        *sameBytes = same;
    }
    if (withoutLoss) {
        *withoutLoss = same || DecodesWithoutLoss(codePage, data, source.size);
    }
    switch (codePage) {
    case kEucJp:
        DecodeEucJp(source, sink);
        return true;
    case kUtf16Le:
    case kUtf16Be:
        DecodeUtf16(source, codePage == kUtf16Be, sink);
        return true;
    case kUtf8:
        return DecodeUtf8(source, sink);
    default:
        return DecodeWhole(codePage, source, sink);
    }
}

}  // namespace

bool CTextDecoder::Decode(uint32_t codePage, CFileBytes& bytes, CTextSink& sink, CProgressSink* progress,
                          bool* withoutLoss, bool* sameBytes)
{
    const Source source{reinterpret_cast<const unsigned char*>(bytes.Data()), bytes.Size(), &bytes, progress};
    return DecodeSource(codePage, source, sink, withoutLoss, sameBytes);
}

bool CTextDecoder::Decode(uint32_t codePage, const char* data, size_t byteCount, CTextSink& sink,
                          CProgressSink* progress, bool* withoutLoss, bool* sameBytes)
{
    const Source source{reinterpret_cast<const unsigned char*>(data), byteCount, nullptr, progress};
    return DecodeSource(codePage, source, sink, withoutLoss, sameBytes);
}
