#include "search/ReadTextFile.h"

#include <cstdint>
#include <new>

#include "core/CRawFile.h"
#include "core/CTextDecoder.h"
#include "core/CTextSink.h"
#include "core/MemoryError.h"
#include "view/CView_File.h"

namespace {

// The out-of-memory code of a decoding.
constexpr MemoryErrorCode kDecodeMemoryError = 2601;

// The decoded pieces, one after another, into the caller's text.
class TextAppender : public CTextSink {
public:
    explicit TextAppender(std::wstring& text) : text_(text) {}
    void Append(const wchar_t* units, size_t count) override { text_.append(units, count); }

private:
    std::wstring& text_;
};

}  // namespace

int ReadTextFile(const wchar_t* path, std::wstring& text, EncodingIndex encoding, std::wstring* readerError)
{
    // Decoded as a document is opened: the code page detected from the bytes, the table
    // decoders. The bytes come in one read: the files of a search are many and mostly small,
    // and under Wine learning the drive of each and mapping it costs more than reading it.
    std::string bytes;
    try {
        CRawFile file;
        file.ReadAll(path, bytes);
    } catch (const std::wstring& message) {
        if (readerError) {
            *readerError = message;
        }
        return 0;
    }
    const uint32_t codePage = encoding == -1 ? DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()))
                                             : CodePageOf(encoding);
    text.clear();
    try {
        // The text of one file is about as long as its bytes.
        text.reserve(bytes.size());
        TextAppender appender(text);
        // A failed conversion has shown why.
        if (!CTextDecoder::Decode(codePage, bytes.data(), bytes.size(), appender, nullptr)) {
            text.clear();
            return 0;
        }
    } catch (const std::bad_alloc&) {
        text.clear();
        ShowMemoryError(nullptr, kDecodeMemoryError);
        return 0;
    }
    const size_t end = text.find(L'\0');
    if (end != std::wstring::npos) {
        text.resize(end);
    }
    if (!text.empty() && text[0] == 0xFEFF) {
        text.erase(0, 1);
    }
    return 1;
}
