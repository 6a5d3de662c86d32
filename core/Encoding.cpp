#include "core/Encoding.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/CGlobal.h"
#include "core/CMyString.h"
#include "core/CSystemCalls.h"
#include "core/JisConversion.h"
#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kDecodeCode = 2601;
constexpr MemoryErrorCode kEncodeCode = 2602;

constexpr uint32_t kShiftJis = 932;
constexpr uint32_t kJis = 50220;
constexpr uint32_t kEucJp = 51932;
constexpr uint32_t kUtf16Le = 1200;
constexpr uint32_t kUtf16Be = 1201;
constexpr uint32_t kUtf8 = 65001;
constexpr uint32_t kUtf7 = 65000;

// Stateless code pages are converted in pieces, so that no count handed to the platform
// can overflow its int.
constexpr size_t kChunkUnits = size_t{1} << 24;
// The most bytes UTF-7 makes of one unit ("+AGE-" between direct characters).
constexpr size_t kUtf7BytesPerUnit = 5;

const wchar_t* const kEncodingNames[kEncodingCount] = {
    L"日本語 (Shift_JIS)", L"日本語 (JIS)",   L"日本語 (EUC)",   L"Unicode (UTF16)",
    L"Unicode (UTF16Big)", L"Unicode (UTF8)", L"Unicode (UTF7)",
};

enum class Outcome { Done, TooLong, PlatformFailed };

void ShowTooLong(MemoryErrorCode code)
{
    wchar_t text[64] = {};
    swprintf(text, 64, L"エラー：vector<T> too long\n code=%d", code);
    CSystemCalls::Get().MessageBoxW(nullptr, text, L"", MB_OK);
}

// Reports a failed conversion; the caller then fails the one operation.
bool Report(Outcome outcome, MemoryErrorCode code)
{
    switch (outcome) {
    case Outcome::Done:
        return true;
    case Outcome::TooLong:
        ShowTooLong(code);
        return false;
    case Outcome::PlatformFailed:
        CSingleton<CGlobal>::GetInstance().ShowLastError(nullptr);
        return false;
    }
    return false;
}

const unsigned char* AsBytes(const char* data)
{
    return reinterpret_cast<const unsigned char*>(data);
}

// ---- decoding ----

// The decoders write straight into the string the caller keeps, sized once.
wchar_t* SizeText(std::wstring& text, size_t units)
{
    text.resize(units);
    return text.data();
}

wchar_t* SizeText(CMyString& text, size_t units)
{
    text.Resize(units);
    return text.Data();
}

void Adopt(std::wstring& target, std::wstring& decoded)
{
    target = std::move(decoded);
}

void Adopt(CMyString& target, CMyString& decoded)
{
    target.Swap(decoded);
}

template <class Text>
Outcome PlatformDecode(uint32_t codePage, const char* data, size_t byteCount, Text& text)
{
    if (byteCount == 0) {
        SizeText(text, 0);
        return Outcome::Done;
    }
    if (byteCount > kMaxConvertBytes) {
        return Outcome::TooLong;
    }
    const int count = static_cast<int>(byteCount);
    const int units = ::MultiByteToWideChar(codePage, 0, data, count, nullptr, 0);
    if (units <= 0) {
        return Outcome::PlatformFailed;
    }
    wchar_t* out = SizeText(text, static_cast<size_t>(units));
    if (::MultiByteToWideChar(codePage, 0, data, count, out, units) != units) {
        return Outcome::PlatformFailed;
    }
    return Outcome::Done;
}

// A last odd byte cannot be a whole unit; it becomes U+FFFD so that it is seen, not lost
// without a trace.
template <class Text>
void DecodeUtf16(const char* data, size_t byteCount, bool bigEndian, Text& text)
{
    const size_t units = byteCount / 2;
    wchar_t* out = SizeText(text, units + byteCount % 2);
    if (bigEndian) {
        const unsigned char* bytes = AsBytes(data);
        for (size_t k = 0; k < units; ++k) {
            out[k] = static_cast<wchar_t>(bytes[2 * k] << 8 | bytes[2 * k + 1]);
        }
    } else {
        std::memcpy(out, data, units * sizeof(wchar_t));
    }
    if (byteCount % 2 != 0) {
        out[units] = L'\xFFFD';
    }
}

using ToShiftJisLength = size_t (*)(const unsigned char*, size_t);
using ToShiftJis = void (*)(const unsigned char*, size_t, unsigned char*);

template <class Text>
Outcome DecodeThroughShiftJis(const char* data, size_t byteCount, ToShiftJisLength measure, ToShiftJis convert,
                              Text& text)
{
    std::vector<unsigned char> sjis(measure(AsBytes(data), byteCount));
    convert(AsBytes(data), byteCount, sjis.data());
    return PlatformDecode(kShiftJis, reinterpret_cast<const char*>(sjis.data()), sjis.size(), text);
}

template <class Text>
Outcome Decode(uint32_t codePage, const char* data, size_t byteCount, Text& text)
{
    if (byteCount > kMaxConvertBytes) {
        return Outcome::TooLong;
    }
    switch (codePage) {
    case kUtf16Le:
    case kUtf16Be:
        DecodeUtf16(data, byteCount, codePage == kUtf16Be, text);
        return Outcome::Done;
    case kJis:
        return DecodeThroughShiftJis(data, byteCount, JisToShiftJisLength, JisToShiftJis, text);
    case kEucJp:
        return DecodeThroughShiftJis(data, byteCount, EucToShiftJisLength, EucToShiftJis, text);
    default:
        return PlatformDecode(codePage, data, byteCount, text);
    }
}

template <class Text>
bool ConvertToText(uint32_t codePage, const char* data, size_t byteCount, Text& text)
{
    try {
        Text decoded;
        const Outcome outcome = Decode(codePage, data, byteCount, decoded);
        if (outcome == Outcome::Done) {
            Adopt(text, decoded);
        }
        return Report(outcome, kDecodeCode);
    } catch (const std::bad_alloc&) {
        ShowMemoryError(nullptr, kDecodeCode);
        return false;
    } catch (const std::length_error&) {
        return Report(Outcome::TooLong, kDecodeCode);
    }
}

// ---- encoding ----

// Measures (out null) or writes (out with room for capacity bytes) the bytes of a stateless
// code page, piece by piece without splitting a surrogate pair.
Outcome PlatformEncodeInPieces(uint32_t codePage, const wchar_t* text, size_t length, size_t pieceUnits, char* out,
                               size_t capacity, size_t& total)
{
    total = 0;
    size_t start = 0;
    while (start < length) {
        size_t count = std::min(pieceUnits, length - start);
        if (start + count < length && IS_HIGH_SURROGATE(text[start + count - 1])) {
            --count;
        }
        const size_t room = out ? std::min(capacity - total, kMaxConvertBytes) : 0;
        const int bytes = ::WideCharToMultiByte(codePage, 0, text + start, static_cast<int>(count),
                                                out ? out + total : nullptr, static_cast<int>(room), nullptr, nullptr);
        if (bytes <= 0) {
            return Outcome::PlatformFailed;
        }
        total += static_cast<size_t>(bytes);
        if (total > kMaxConvertBytes) {
            return Outcome::TooLong;
        }
        start += count;
    }
    return Outcome::Done;
}

Outcome PlatformEncode(uint32_t codePage, const wchar_t* text, size_t length, size_t pieceUnits, std::string& bytes)
{
    size_t total = 0;
    Outcome outcome = PlatformEncodeInPieces(codePage, text, length, pieceUnits, nullptr, 0, total);
    if (outcome != Outcome::Done) {
        return outcome;
    }
    bytes.resize(total);
    size_t written = 0;
    outcome = PlatformEncodeInPieces(codePage, text, length, pieceUnits, bytes.data(), total, written);
    if (outcome == Outcome::Done && written != total) {
        return Outcome::PlatformFailed;
    }
    return outcome;
}

// UTF-7 keeps a shift state across characters, so it is converted in one piece.
Outcome EncodeUtf7(const wchar_t* text, size_t length, std::string& bytes)
{
    if (length > kMaxConvertBytes / kUtf7BytesPerUnit) {
        return Outcome::TooLong;
    }
    return PlatformEncode(kUtf7, text, length, std::max<size_t>(length, 1), bytes);
}

void EncodeUtf16(const wchar_t* text, size_t length, bool bigEndian, std::string& bytes)
{
    bytes.resize(length * 2);
    if (bigEndian) {
        char* out = bytes.data();
        for (size_t k = 0; k < length; ++k) {
            const uint16_t unit = static_cast<uint16_t>(text[k]);
            const uint16_t swapped = static_cast<uint16_t>(unit >> 8 | unit << 8);
            std::memcpy(out + 2 * k, &swapped, sizeof swapped);
        }
    } else {
        std::memcpy(bytes.data(), text, length * sizeof(wchar_t));
    }
}

using FromShiftJisLength = size_t (*)(const unsigned char*, size_t);
using FromShiftJis = void (*)(const unsigned char*, size_t, unsigned char*);

Outcome EncodeThroughShiftJis(const wchar_t* text, size_t length, FromShiftJisLength measure, FromShiftJis convert,
                              std::string& bytes)
{
    std::string sjis;
    const Outcome outcome = PlatformEncode(kShiftJis, text, length, kChunkUnits, sjis);
    if (outcome != Outcome::Done) {
        return outcome;
    }
    const unsigned char* source = AsBytes(sjis.data());
    const size_t total = measure(source, sjis.size());
    if (total > kMaxConvertBytes) {
        return Outcome::TooLong;
    }
    bytes.resize(total);
    convert(source, sjis.size(), reinterpret_cast<unsigned char*>(bytes.data()));
    return Outcome::Done;
}

Outcome Encode(uint32_t codePage, const wchar_t* text, size_t length, std::string& bytes)
{
    if (length > kMaxConvertBytes) {
        return Outcome::TooLong;
    }
    switch (codePage) {
    case kUtf16Le:
    case kUtf16Be:
        if (length > kMaxConvertBytes / 2) {
            return Outcome::TooLong;
        }
        EncodeUtf16(text, length, codePage == kUtf16Be, bytes);
        return Outcome::Done;
    case kUtf7:
        return EncodeUtf7(text, length, bytes);
    case kJis:
        return EncodeThroughShiftJis(text, length, ShiftJisToJisLength, ShiftJisToJis, bytes);
    case kEucJp:
        return EncodeThroughShiftJis(text, length, ShiftJisToEucLength, ShiftJisToEuc, bytes);
    default:
        return PlatformEncode(codePage, text, length, kChunkUnits, bytes);
    }
}

// ---- escapes ----

std::wstring ExpandEscapesWith(const wchar_t* text, bool tabs)
{
    std::wstring result;
    result.reserve(std::wcslen(text) + 1);
    size_t i = 0;
    while (text[i] != L'\0') {
        const wchar_t c = text[i];
        if (c != L'\\') {
            result += c;
            ++i;
        } else if (text[i + 1] == L'n') {
            result += L"\r\n";
            i += 2;
        } else if (tabs && text[i + 1] == L't') {
            result += L'\t';
            i += 2;
        } else if (text[i + 1] == L'\\' && text[i + 2] == L't') {
            // An escaped backslash before "t": the stored form of a literal backslash-t.
            result += tabs ? L"\\t" : L"\\\\t";
            i += 3;
        } else if (text[i + 1] == L'\\') {
            result += L'\\';
            i += 2;
        } else {
            result += c;
            ++i;
        }
    }
    result += L'\0';
    return result;
}

}  // namespace

const wchar_t* GetEncodingName(EncodingIndex index)
{
    return index >= 0 && index < kEncodingCount ? kEncodingNames[index] : nullptr;
}

EncodingIndex FindEncodingIndex(uint32_t codePage)
{
    for (int k = 0; k < kEncodingCount; ++k) {
        if (CodePageTable[k].codePage == codePage) {
            return CodePageTable[k].index;
        }
    }
    return -1;
}

bool ConvertToUnicode(uint32_t codePage, const char* data, size_t byteCount, std::wstring& text)
{
    return ConvertToText(codePage, data, byteCount, text);
}

bool ConvertToUnicode(uint32_t codePage, const char* data, size_t byteCount, CMyString& text)
{
    return ConvertToText(codePage, data, byteCount, text);
}

bool ConvertsBackSame(uint32_t codePage, const char* data, size_t byteCount)
{
    try {
        std::wstring text;
        std::string bytes;
        return Decode(codePage, data, byteCount, text) == Outcome::Done &&
               Encode(codePage, text.data(), text.size(), bytes) == Outcome::Done &&
               bytes.compare(0, bytes.size(), data, byteCount) == 0;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

bool ConvertFromUnicode(uint32_t codePage, const wchar_t* text, size_t length, std::string& bytes)
{
    try {
        std::string encoded;
        const Outcome outcome = Encode(codePage, text, length, encoded);
        if (outcome == Outcome::Done) {
            bytes = std::move(encoded);
        }
        return Report(outcome, kEncodeCode);
    } catch (const std::bad_alloc&) {
        ShowMemoryError(nullptr, kEncodeCode);
        return false;
    } catch (const std::length_error&) {
        return Report(Outcome::TooLong, kEncodeCode);
    }
}

std::wstring ExpandEscapes(const wchar_t* text)
{
    return ExpandEscapesWith(text, false);
}

std::wstring ExpandEscapesTab(const wchar_t* text)
{
    return ExpandEscapesWith(text, true);
}
