#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CMyString;

// The seven encodings of text files: their table, the guess of a file's encoding from its
// bytes, and the conversions between bytes and UTF-16 text. Every function is stateless.

// Row of CodePageTable; -1 in a request asks for detection.
using EncodingIndex = int;

struct CodePageRow {
    EncodingIndex index;
    uint32_t codePage;
};

constexpr int kEncodingCount = 7;

// The encodings in index order, ended by {-1, all bits set}.
inline constexpr CodePageRow CodePageTable[kEncodingCount + 1] = {
    {0, 932}, {1, 50220}, {2, 51932}, {3, 1200}, {4, 1201}, {5, 65001}, {6, 65000}, {-1, 0xFFFFFFFFu},
};

// The name shown in encoding lists ("日本語 (Shift_JIS)" ...); nullptr outside 0 to 6.
const wchar_t* GetEncodingName(EncodingIndex index);
// The row of a code page, or -1 when the table has none.
EncodingIndex FindEncodingIndex(uint32_t codePage);

// The largest byte string a conversion takes or makes: a file we write must be readable
// again, and files of 2 GiB or more are refused on reading.
constexpr size_t kMaxConvertBytes = 0x7FFFFFFF;

// Guesses the code page of a whole file from its first 1000 bytes, or, when they leave the
// best encodings equal, from 8000 bytes from the file's first 8-bit byte or escape (in 7-bit
// text its first "+"); always one of the seven code pages of CodePageTable (932 when nothing
// decides, an empty file and a file of ASCII included).
uint32_t DetectCodePage(const char* data, int64_t length);

// Scores of the sample in UTF-8 and UTF-7: sum of weights x 100 / (2 x sample length);
// 50 for pure 7-bit text, 100 for text made only of well-formed groups. 9999 means certain.
int64_t ScoreUtf8(const char* data, int64_t length);
int64_t ScoreUtf7(const char* data, int64_t length);

// Decodes byteCount bytes (embedded NULs included) into text. A byte-order mark is kept as
// U+FEFF. Returns false when the conversion failed, after showing why: an input too large
// ("エラー：vector<T> too long\n code=2601"), no memory for the result, or a failure of
// the platform's converter. On failure text is left as it was; true with an empty text
// means an empty input.
bool ConvertToUnicode(uint32_t codePage, const char* data, size_t byteCount, std::wstring& text);
// The same into the string that a document takes its text from; only its text is replaced.
bool ConvertToUnicode(uint32_t codePage, const char* data, size_t byteCount, CMyString& text);

// Whether byteCount bytes decode in codePage without loss: every byte belongs to a character
// of the code page, so that none is replaced by the converter's substitute ("・", U+FFFD) or
// dropped, and the text written back in the same code page holds the same characters. A
// lone lead byte, bytes the code page does not define, UTF-8 surrogates or overlong forms
// and an odd byte of UTF-16 are not.
bool DecodesWithoutLoss(uint32_t codePage, const char* data, size_t byteCount);

// Whether the text decoded from byteCount bytes, encoded again in the same code page, gives
// the very same bytes, so that a save of the unchanged text leaves the file as it was. Never
// when something is lost (DecodesWithoutLoss); besides, Shift_JIS holds some characters in two
// codes and is written back in one (the NEC-selected and IBM extensions, row 13 of NEC beside
// JIS X 0208, and so EUC-JP and ISO-2022-JP too), ISO-2022-JP is written back with its own
// escapes and shifts, and UTF-7 has many forms of one text.
bool WritesBackSame(uint32_t codePage, const char* data, size_t byteCount);

// Whether ConvertToUnicode and ConvertFromUnicode, one after the other, give the same bytes
// back, found without their reports: a text they would refuse (too long, no memory, a failure
// of the platform's converter) does not come back.
bool ConvertsBackSame(uint32_t codePage, const char* data, size_t byteCount);

// Encodes length UTF-16 units (embedded NULs included) into bytes. Returns false when the
// conversion failed, after showing why (a result beyond kMaxConvertBytes:
// "エラー：vector<T> too long\n code=2602"). On failure bytes is left as it was.
bool ConvertFromUnicode(uint32_t codePage, const wchar_t* text, size_t length, std::string& bytes);

// Expand the escapes of setting texts: backslash "n" becomes CR LF, two backslashes become
// one, except that two backslashes and "t" stay as they are (ExpandEscapes) or become
// backslash "t" (ExpandEscapesTab, where backslash "t" becomes a TAB). The result ends with
// one NUL character that counts in its length.
std::wstring ExpandEscapes(const wchar_t* text);
std::wstring ExpandEscapesTab(const wchar_t* text);
