#include "view/CWordList.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <new>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CRawFile.h"
#include "core/Encoding.h"
#include "core/MemoryError.h"

namespace {

constexpr int kWordFileMemory = 4101;
constexpr int kDocumentMemory = 4102;
constexpr int kAutoFileMemory = 4103;

bool IsAsciiWordChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_';
}

// Reads a file whole and decodes it in the encoding its bytes show; false when it cannot be
// read or decoded.
bool ReadText(const wchar_t* path, std::wstring& text)
{
    std::string bytes;
    try {
        CRawFile file;
        file.ReadAll(path, bytes);
    } catch (const std::wstring&) {
        return false;
    }
    const uint32_t codePage = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
    return ConvertToUnicode(codePage, bytes.data(), bytes.size(), text);
}

// The records of a word file, read as a stream of white-space separated fields.
class WordFileReader {
public:
    explicit WordFileReader(const std::wstring& text) : text_(text) {}

    bool AtEnd()
    {
        SkipSpace();
        return pos_ >= text_.size();
    }

    // A decimal integer with an optional sign, as a formatted stream read takes it; false
    // when no digit follows or the value does not fit.
    bool ReadKind(int32_t& kind)
    {
        SkipSpace();
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == L'+' || text_[pos_] == L'-')) {
            negative = text_[pos_] == L'-';
            ++pos_;
        }
        int64_t value = 0;
        size_t digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= L'0' && text_[pos_] <= L'9') {
            value = value * 10 + (text_[pos_] - L'0');
            if (value > 0x80000000LL) {
                return false;
            }
            ++pos_;
            ++digits;
        }
        if (digits == 0 || (!negative && value > 0x7FFFFFFFLL)) {
            return false;
        }
        kind = static_cast<int32_t>(negative ? -value : value);
        return true;
    }

    // The next field; empty at the end of the text.
    std::wstring ReadWord()
    {
        SkipSpace();
        const size_t start = pos_;
        while (pos_ < text_.size() && !std::iswspace(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

private:
    void SkipSpace()
    {
        while (pos_ < text_.size() && std::iswspace(text_[pos_])) {
            ++pos_;
        }
    }

    const std::wstring& text_;
    size_t pos_ = 0;
};

}  // namespace

int CWordList::LoadWordFile(const wchar_t* path)
{
    std::wstring text;
    if (!ReadText(path, text)) {
        return 0;
    }
    if (!text.empty() && text[0] == 0xFEFF) {
        text.erase(0, 1);
    }
    WordFileReader reader(text);
    while (!reader.AtEnd()) {
        int32_t kind = 0;
        if (!reader.ReadKind(kind)) {
            // The records read so far stay, in the order the popup searches in.
            Sort();
            return 0;
        }
        std::wstring word = reader.ReadWord();
        if (word.empty()) {
            break;
        }
        Append(std::move(word), kind, kWordFileMemory);
    }
    Sort();
    return 1;
}

int CWordList::LoadAutoDictionaryFile(const wchar_t* path)
{
    std::wstring text;
    if (!ReadText(path, text)) {
        return 0;
    }
    CollectWords(text.data(), text.size(), kAutoFileMemory);
    Sort();
    return 1;
}

void CWordList::BuildAutoDictionary(const CEditDoc& document)
{
    for (const CDocLine* line = document.lines.head; line; line = line->next) {
        CollectWords(line->text.c_str(), static_cast<size_t>(line->VisibleLength()), kDocumentMemory);
    }
    Sort();
}

int CWordList::Sort()
{
    std::sort(entries.begin(), entries.end(), LessExact);
    RemoveDuplicates();
    std::sort(entries.begin(), entries.end(), LessNoCase);
    return 1;
}

int CWordList::RemoveDuplicates()
{
    if (entries.empty()) {
        return 1;
    }
    size_t kept = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
        const CWordEntry& last = entries[kept];
        const bool duplicate = entries[i].word == last.word &&
                               (entries[i].kind == last.kind || entries[i].kind == kAutoKind);
        if (!duplicate) {
            ++kept;
            if (kept != i) {
                entries[kept] = std::move(entries[i]);
            }
        }
    }
    entries.resize(kept + 1);
    entries.shrink_to_fit();
    return 1;
}

bool CWordList::LessNoCase(const CWordEntry& a, const CWordEntry& b)
{
    const int folded = _wcsicmp(a.word.c_str(), b.word.c_str());
    if (folded != 0) {
        return folded < 0;
    }
    if (a.word != b.word) {
        return a.word < b.word;
    }
    return a.kind < b.kind;
}

bool CWordList::LessExact(const CWordEntry& a, const CWordEntry& b)
{
    if (a.word != b.word) {
        return a.word < b.word;
    }
    return a.kind < b.kind;
}

void CWordList::SetExtraWordChars(const wchar_t* text)
{
    wcsncpy(extraWordChars, text, kExtraCharsMax);
    extraWordChars[kExtraCharsMax] = L'\0';
}

bool CWordList::IsWordChar(wchar_t c) const
{
    return IsAsciiWordChar(c) || (c != L'\0' && std::wcschr(extraWordChars, c) != nullptr);
}

void CWordList::CollectWords(const wchar_t* text, size_t length, int memoryCode)
{
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && IsWordChar(text[i])) {
            continue;
        }
        if (i > start) {
            Append(std::wstring(text + start, i - start), kAutoKind, memoryCode);
        }
        start = i + 1;
    }
}

void CWordList::Append(std::wstring word, int32_t kind, int memoryCode)
{
    try {
        entries.push_back(CWordEntry{std::move(word), kind});
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, memoryCode);
    }
}
