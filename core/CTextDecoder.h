#pragma once

#include <cstddef>
#include <cstdint>

class CFileBytes;
class CProgressSink;
class CTextSink;

// Decodes the bytes of a whole file into a text sink piece by piece, so that a large file is
// decoded in one pass without its whole text ever being held at once, and its bytes are given
// back as they are decoded. The units are exactly those ConvertToUnicode gives for the same
// bytes: Shift_JIS and EUC-JP through the table decoder (CShiftJisDecoder), UTF-16 directly,
// UTF-8 through the system's converter in pieces cut after a 7-bit byte (which never belongs
// to a longer sequence), and the two encodings that carry a shift state from line to line
// (ISO-2022-JP and UTF-7) whole through ConvertToUnicode.
class CTextDecoder {
public:
    // Decodes bytes of the code page into sink, reporting the bytes done to progress (may be
    // null) after every piece and giving back the bytes already decoded. Returns false after
    // showing why when the conversion failed (as ConvertToUnicode does); the sink may then
    // hold part of the text. Raises std::bad_alloc when memory runs out.
    // withoutLoss (may be null) tells whether every byte became part of a character of the
    // code page (see DecodesWithoutLoss), sameBytes (may be null) whether the text written
    // back in the code page gives the same bytes (see WritesBackSame).
    static bool Decode(uint32_t codePage, CFileBytes& bytes, CTextSink& sink, CProgressSink* progress,
                       bool* withoutLoss = nullptr, bool* sameBytes = nullptr);
    // The same for bytes that stay the caller's.
    static bool Decode(uint32_t codePage, const char* data, size_t byteCount, CTextSink& sink, CProgressSink* progress,
                       bool* withoutLoss = nullptr, bool* sameBytes = nullptr);
};
