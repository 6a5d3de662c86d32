#include "core/CHighlight.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <new>
#include <string_view>

#include "core/CGlobal.h"
#include "core/MemoryError.h"

namespace {

const wchar_t kAppTitle[] = L"タルベルエディタ";

constexpr MemoryErrorCode kDelimiterMemoryError = 2701;
constexpr MemoryErrorCode kKeywordMemoryError = 2702;
constexpr MemoryErrorCode kEscapeMemoryError = 2703;

constexpr int kMaxNumberDigits = 10;
constexpr int kAttributeKind = 15;
constexpr int kEscapeKind = 1000;

bool IsSeparator(unsigned char byte)
{
    return byte == ' ' || byte == '\r' || byte == '\n';
}

// Walks the bytes of a definition file as pairs of a kind number and a word. Pairs are not
// bound to lines; every byte stands for the UTF-16 unit of the same value.
class PairReader {
public:
    explicit PairReader(const std::string& bytes) : bytes_(bytes) {}

    // Reads the next pair; false at the end of the file (a number without a word adds nothing).
    bool Next(long long& number, std::wstring& word)
    {
        SkipSeparators();
        if (AtEnd()) {
            return false;
        }
        number = ReadNumber();
        SkipSeparators();
        if (AtEnd()) {
            return false;
        }
        word = ReadWord();
        return true;
    }

private:
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    unsigned char Peek() const { return static_cast<unsigned char>(bytes_[pos_]); }

    void SkipSeparators()
    {
        while (!AtEnd() && IsSeparator(Peek())) {
            ++pos_;
        }
    }

    // At most ten digits; further digits begin the word. No digit at all gives 0, so the
    // tail of an over-long word is read as a pair that nothing files.
    long long ReadNumber()
    {
        long long number = 0;
        for (int digits = 0; digits < kMaxNumberDigits && !AtEnd() && Peek() >= '0' && Peek() <= '9'; ++digits) {
            number = number * 10 + (Peek() - '0');
            ++pos_;
        }
        return number;
    }

    std::wstring ReadWord()
    {
        std::wstring word;
        while (!AtEnd() && !IsSeparator(Peek()) && word.size() < CHighlightEntry::kMaxWordLength) {
            word.push_back(static_cast<wchar_t>(Peek()));
            ++pos_;
        }
        return word;
    }

    const std::string& bytes_;
    size_t pos_ = 0;
};

// Reads a whole file. Binary mode: in text mode the C runtime ends the file at a 0x1A byte
// and the rest of the definition would be lost; CR needs no translation, being a separator.
bool ReadWholeFile(const wchar_t* path, std::string& bytes)
{
    FILE* file = _wfopen(path, L"rb");
    if (!file) {
        return false;
    }
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, read);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

// True when the text begins with the entry's word. The text ends at its terminating zero,
// so nothing past it is read.
bool BeginsWith(const wchar_t* text, const CHighlightEntry& entry)
{
    if (entry.length <= 0) {
        return false;
    }
    for (int k = 0; k < entry.length; ++k) {
        if (text[k] == L'\0' || text[k] != entry.word[k]) {
            return false;
        }
    }
    return true;
}

std::wstring_view WordOf(const CHighlightEntry& entry)
{
    return std::wstring_view(entry.word, static_cast<size_t>(entry.length));
}

CHighlightEntry EntryAt(const std::vector<CHighlightEntry>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return CHighlightEntry::Empty();
    }
    return list[static_cast<size_t>(index)];
}

}  // namespace

CHighlight::CHighlight() = default;

void CHighlight::Load(const wchar_t* path)
{
    owner_ = nullptr;
    Clear();
    try {
        wchar_t fullPath[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetFullPath(fullPath, path);
        ReadFile(fullPath);
        FindBlockCommentOpeners();
    } catch (...) {
        Clear();
        throw;
    }
}

int CHighlight::ReadFile(const wchar_t* fullPath)
{
    std::string bytes;
    if (!ReadWholeFile(fullPath, bytes)) {
        CSingleton<CGlobal>::GetInstance().MessageBoxFormat(nullptr, MB_OK, kAppTitle,
                                                            L"強調定義体ファイルが読み込めませんでした\n%ls", fullPath);
        return 0;
    }
    PairReader reader(bytes);
    long long number = 0;
    std::wstring word;
    while (reader.Next(number, word)) {
        const int kind = static_cast<int>(number);
        if (number >= 21 && number <= 25) {
            AddKeyword(kind, word.c_str());
        } else if (number == kAttributeKind) {
            // An attribute is entered by the blank before it, whatever the file writes.
            AddDelimiter(kind, L" ");
        } else if (number >= 1 && number <= 20) {
            AddDelimiter(kind, word.c_str());
        } else if (number == kEscapeKind) {
            AddEscape(kind, word.c_str());
        }
    }
    SortList(keywords_);
    SortList(escapes_);
    return 1;
}

CHighlightEntry CHighlight::MakeEntry(int kind, const wchar_t* word)
{
    CHighlightEntry entry;
    const size_t length = std::min<size_t>(std::wcslen(word), CHighlightEntry::kMaxWordLength);
    std::copy(word, word + length, entry.word);
    entry.word[length] = L'\0';
    entry.length = static_cast<int>(length);
    entry.kinds[0] = kind;
    return entry;
}

void CHighlight::Append(EntryList& list, const CHighlightEntry& entry, int memoryErrorCode)
{
    try {
        list.push_back(entry);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, memoryErrorCode);
    }
}

void CHighlight::AddDelimiter(int kind, const wchar_t* word)
{
    const CHighlightEntry entry = MakeEntry(kind, word);
    // A word seen before only gains a kind, so the same word can open several constructs.
    const auto same = std::find_if(delimiters_.begin(), delimiters_.end(),
                                   [&](const CHighlightEntry& e) { return WordOf(e) == WordOf(entry); });
    if (same != delimiters_.end()) {
        for (int& slot : same->kinds) {
            if (slot == 0) {
                slot = kind;
                return;
            }
        }
    }
    Append(delimiters_, entry, kDelimiterMemoryError);
    if (entry.length > 0) {
        delimiterFirstUnits_.set(entry.word[0]);
    }
}

void CHighlight::AddKeyword(int kind, const wchar_t* word)
{
    const CHighlightEntry entry = MakeEntry(kind, word);
    Append(keywords_, entry, kKeywordMemoryError);
    if (entry.length > 0) {
        keywordFirstUnits_.set(entry.word[0]);
    }
}

void CHighlight::AddEscape(int kind, const wchar_t* word)
{
    const CHighlightEntry entry = MakeEntry(kind, word);
    Append(escapes_, entry, kEscapeMemoryError);
    if (entry.length > 0) {
        escapeFirstUnits_.set(entry.word[0]);
    }
}

void CHighlight::SortList(EntryList& list)
{
    // UTF-16 unit order; a word that is a prefix of another sorts first.
    std::stable_sort(list.begin(), list.end(),
                     [](const CHighlightEntry& a, const CHighlightEntry& b) { return WordOf(a) < WordOf(b); });
}

// The delimiters keep their file order: a closer is found as the entry after its opener.
void CHighlight::Sort()
{
    SortList(keywords_);
    SortList(escapes_);
}

void CHighlight::Clear()
{
    EntryList().swap(delimiters_);
    EntryList().swap(keywords_);
    EntryList().swap(escapes_);
    delimiterFirstUnits_.reset();
    keywordFirstUnits_.reset();
    escapeFirstUnits_.reset();
    std::fill(std::begin(blockCommentOpeners_), std::end(blockCommentOpeners_), -1);
}

void CHighlight::FindBlockCommentOpeners()
{
    std::fill(std::begin(blockCommentOpeners_), std::end(blockCommentOpeners_), -1);
    for (int i = 0; i < GetDelimiterCount(); ++i) {
        const int kind = delimiters_[static_cast<size_t>(i)].kinds[0];
        if (kind == 1 || kind == 3 || kind == 5) {
            blockCommentOpeners_[kind / 2] = i;
        }
    }
}

CHighlightEntry CHighlight::GetDelimiter(int index) const
{
    return EntryAt(delimiters_, index);
}

CHighlightEntry CHighlight::GetKeyword(int index) const
{
    return EntryAt(keywords_, index);
}

CHighlightEntry CHighlight::GetEscape(int index) const
{
    return EntryAt(escapes_, index);
}

int CHighlight::FindIn(const EntryList& list, const std::bitset<65536>& firstUnits, const wchar_t* text)
{
    if (!firstUnits.test(static_cast<size_t>(text[0]))) {
        return -1;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (BeginsWith(text, list[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CHighlight::FindDelimiter(const wchar_t* text) const
{
    return FindIn(delimiters_, delimiterFirstUnits_, text);
}

int CHighlight::FindEscape(const wchar_t* text) const
{
    return FindIn(escapes_, escapeFirstUnits_, text);
}
