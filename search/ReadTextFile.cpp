#include "search/ReadTextFile.h"

#include <cwchar>

#include "core/CRawFile.h"

int ReadTextFile(const wchar_t* path, std::wstring& text, EncodingIndex encoding)
{
    std::string bytes;
    try {
        CRawFile file;
        file.ReadAll(path, bytes);
    } catch (const std::wstring&) {
        // The reader's own text says why; this caller stays silent.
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
    decoded.resize(wcsnlen(decoded.c_str(), decoded.size()));
    text.swap(decoded);
    return 1;
}
