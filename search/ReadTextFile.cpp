#include "search/ReadTextFile.h"

#include <cstdint>

#include "core/CRawFile.h"

int ReadTextFile(const wchar_t* path, std::wstring& text, EncodingIndex encoding, std::wstring* readerError)
{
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
    uint32_t codePage = 932;
    if (encoding == -1) {
        codePage = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
    } else if (encoding >= 0 && encoding < kEncodingCount) {
        codePage = CodePageTable[encoding].codePage;
    }
    std::wstring decoded;
    if (!ConvertToUnicode(codePage, bytes.data(), bytes.size(), decoded)) {
        return 0;
    }
    const size_t start = !decoded.empty() && decoded[0] == 0xFEFF ? 1 : 0;
    const size_t end = decoded.find(L'\0', start);
    text.assign(decoded, start, end == std::wstring::npos ? std::wstring::npos : end - start);
    return 1;
}
