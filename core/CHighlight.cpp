#include "core/CHighlight.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <new>
#include <string_view>

#include "core/CDocHighlightLines.h"
#include "core/CGlobal.h"
#include "core/CSystemCalls.h"
#include "core/CharClass.h"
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

// The entry at index, or the empty entry (kinds {-1, 0, 0}) outside the list.
const CHighlightEntry& EntryAt(const std::vector<CHighlightEntry>& list, int index)
{
    static const CHighlightEntry empty = CHighlightEntry::Empty();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return empty;
    }
    return list[static_cast<size_t>(index)];
}

}  // namespace

CHighlight::CHighlight() = default;

int CHighlight::Load(const wchar_t* path, bool tellFailure)
{
    owner_ = nullptr;
    Clear();
    try {
        wchar_t fullPath[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetFullPath(fullPath, path);
        const int read = ReadFile(fullPath, tellFailure);
        FindBlockCommentOpeners();
        return read;
    } catch (...) {
        Clear();
        throw;
    }
}

int CHighlight::ReadFile(const wchar_t* fullPath, bool tellFailure)
{
    std::string bytes;
    if (!ReadWholeFile(fullPath, bytes)) {
        if (tellFailure) {
            CSingleton<CGlobal>::GetInstance().MessageBoxFormat(nullptr, MB_OK, kAppTitle,
                                                                L"強調定義体ファイルが読み込めませんでした\n%ls",
                                                                fullPath);
        }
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
    if (entry.length > 0 && !delimiterFirstUnits_.test(entry.word[0])) {
        delimiterFirstUnits_.set(entry.word[0]);
        UpdateKeywordsHideDelimiters();
    }
}

void CHighlight::AddKeyword(int kind, const wchar_t* word)
{
    const CHighlightEntry entry = MakeEntry(kind, word);
    Append(keywords_, entry, kKeywordMemoryError);
    if (entry.length > 0) {
        keywordFirstUnits_.set(entry.word[0]);
    }
    keywordsHideDelimiters_ = keywordsHideDelimiters_ || KeywordHidesDelimiter(entry);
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
    keywordsHideDelimiters_ = false;
    std::fill(std::begin(blockCommentOpeners_), std::end(blockCommentOpeners_), -1);
}

bool CHighlight::KeywordHidesDelimiter(const CHighlightEntry& keyword) const
{
    for (int k = 1; k < keyword.length; ++k) {
        if (delimiterFirstUnits_.test(keyword.word[k])) {
            return true;
        }
    }
    return false;
}

void CHighlight::UpdateKeywordsHideDelimiters()
{
    keywordsHideDelimiters_ = std::any_of(keywords_.begin(), keywords_.end(), [this](const CHighlightEntry& keyword) {
        return KeywordHidesDelimiter(keyword);
    });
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

// ---- The scanner ----

namespace {

const wchar_t kUnexpectedSummary[] = L"ＰＧエラー：予期されない強調定義です";
constexpr MemoryErrorCode kScanMemoryError = 2711;

// A line summary holds the kind at the line's end for each kind a line can start in.
constexpr int kSummarySize = 4;
constexpr HighlightKind kSummaryStarts[kSummarySize] = {0, 1, 3, 5};

int SummarySlot(HighlightKind start)
{
    switch (start) {
    case 1:
        return 1;
    case 3:
        return 2;
    case 5:
        return 3;
    default:
        return 0;
    }
}

bool IsValidSummary(const CScanEvents& events)
{
    if (events.size() != kSummarySize) {
        return false;
    }
    return std::all_of(events.begin(), events.end(),
                       [](unsigned char end) { return end == 0 || highlight_kind::IsBlockComment(end); });
}

// The length of a line's text without its end-of-line characters.
int VisibleLength(const wchar_t* text)
{
    int length = static_cast<int>(std::wcslen(text));
    if (length > 0 && text[length - 1] == L'\n') {
        --length;
    }
    if (length > 0 && text[length - 1] == L'\r') {
        --length;
    }
    return length;
}

bool IsWordBoundary(wchar_t before, wchar_t after)
{
    const int a = GetCharBlock(before);
    const int b = GetCharBlock(after);
    return a != b || a == 0 || b == 0;
}

// Compares the text with the first units of the entry's word; the end of the text sorts
// before any unit, and nothing past it is read.
int ComparePrefix(const wchar_t* text, const CHighlightEntry& entry)
{
    for (int k = 0; k < entry.length; ++k) {
        if (text[k] == L'\0') {
            return -1;
        }
        if (text[k] != entry.word[k]) {
            return text[k] < entry.word[k] ? -1 : 1;
        }
    }
    return 0;
}

void CopyWord(wchar_t* to, const wchar_t* from)
{
    std::wmemcpy(to, from, CHighlightEntry::kMaxWordLength + 1);
}

bool IsClosingKind(HighlightKind kind)
{
    return kind == 2 || kind == 4 || kind == 6 || kind == 14;
}

}  // namespace

void CHighlight::SetState(HighlightKind kind, CHighlightState& state) const
{
    if (!highlight_kind::IsBlockComment(kind)) {
        state.Reset();
        return;
    }
    const int opener = blockCommentOpeners_[kind / 2];
    if (opener < 0) {
        return;
    }
    const CHighlightEntry& entry = delimiters_[static_cast<size_t>(opener)];
    state.kind = kind;
    state.entry = opener;
    CopyWord(state.word, entry.word);
    // The opener counts as passed, so its closer may follow at once.
    state.counter = entry.length;
}

bool CHighlight::EndsAtWordBoundary(const wchar_t* text, int end) const
{
    return IsWordBoundary(text[end - 1], text[end]);
}

int CHighlight::FindKeyword(const wchar_t* text, int i) const
{
    if (keywords_.empty() || !keywordFirstUnits_.test(static_cast<size_t>(text[i]))) {
        return -1;
    }
    // Where no word begins no keyword can match, whatever the search would compare.
    if (i > 0 && !IsWordBoundary(text[i - 1], text[i])) {
        return -1;
    }
    int low = 0;
    int high = GetKeywordCount() - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const CHighlightEntry& keyword = keywords_[static_cast<size_t>(mid)];
        const int order = ComparePrefix(text + i, keyword);
        if (order < 0) {
            high = mid - 1;
        } else if (order > 0) {
            low = mid + 1;
        } else if (EndsAtWordBoundary(text, i + keyword.length)) {
            return mid;
        } else {
            low = mid + 1;
        }
    }
    return -1;
}

void CHighlight::MatchKeyword(const wchar_t* text, int i, CHighlightState& state) const
{
    Open(text, i, state, true);
}

void CHighlight::Open(const wchar_t* text, int i, CHighlightState& state, bool withKeywords) const
{
    const HighlightKind k = state.kind;
    if (k >= highlight_kind::kStringFirst && k <= highlight_kind::kStringLast) {
        const int escape = FindEscape(text + i);
        if (escape >= 0) {
            state.kind = k + highlight_kind::kEscapeOffset;
            state.escape = escape;
            state.counter = 0;
            return;
        }
    }
    const CHighlightEntry* candidate = nullptr;
    int index = FindDelimiter(text + i);
    if (index >= 0) {
        candidate = &delimiters_[static_cast<size_t>(index)];
    } else if (k == highlight_kind::kText && withKeywords) {
        index = FindKeyword(text, i);
        if (index >= 0) {
            candidate = &keywords_[static_cast<size_t>(index)];
        }
    }
    if (!candidate) {
        return;
    }
    HighlightKind chosen = -1;
    for (const int slot : candidate->kinds) {
        if (slot > 0 && slot <= highlight_kind::kLastTableKind && HighlightKindTable[slot].mayOpenIn == k) {
            chosen = slot;
            break;
        }
    }
    // A closing word is MatchClose's work.
    if (chosen < 0 || IsClosingKind(chosen)) {
        return;
    }
    if (chosen >= highlight_kind::kHtmlStringFirst && chosen <= highlight_kind::kHtmlStringLast) {
        CHighlightState::Saved saved;
        saved.entry = state.entry;
        CopyWord(saved.word, state.word);
        try {
            state.saved.push_back(saved);
        } catch (const std::bad_alloc&) {
            FatalMemoryError(nullptr, kScanMemoryError);
        }
    }
    state.entry = index;
    state.kind = chosen;
    CopyWord(state.word, candidate->word);
    state.counter = 0;
}

void CHighlight::MatchClose(const wchar_t* text, int i, CHighlightState& state) const
{
    if (state.counter < INT_MAX) {
        ++state.counter;
    }
    const HighlightKind k = state.kind;
    if (k == highlight_kind::kText) {
        return;
    }
    if (k == highlight_kind::kAttributeEnd) {
        state.Reset();
        return;
    }
    if (k >= highlight_kind::kEscapeOffset) {
        // An escape covers its word and the one unit after it.
        if (state.counter == EntryAt(escapes_, state.escape).length + 1) {
            state.kind = k - highlight_kind::kEscapeOffset;
            state.escape = -1;
        }
        return;
    }
    if (k < 0 || k > highlight_kind::kLastTableKind) {
        return;
    }
    const HighlightKind closing = HighlightKindTable[k].closingKind;
    if (closing == 0) {
        return;
    }
    int need = 0;
    if (closing == -1) {
        need = EntryAt(keywords_, state.entry).length - 1;
    } else {
        const int distance = closing - k;
        const CHighlightEntry& closer = EntryAt(delimiters_, state.entry + distance);
        if (closer.kinds[0] == -1) {
            return;
        }
        const int start = i - closer.length + 1;
        if (start < 0 || !BeginsWith(text + start, closer)) {
            return;
        }
        // The closing word must lie wholly behind the opening word: in "/*/" the asterisk
        // cannot serve both.
        need = EntryAt(delimiters_, state.entry).length + (distance == 1 ? closer.length - 1 : 0);
    }
    if (state.counter <= need) {
        return;
    }
    const HighlightKind after = HighlightKindTable[k].afterClosing;
    state.kind = after;
    if (after == highlight_kind::kAttribute) {
        return;
    }
    if (after == highlight_kind::kText || state.saved.empty()) {
        state.entry = -1;
        state.word[0] = L'\0';
        return;
    }
    state.entry = state.saved.back().entry;
    CopyWord(state.word, state.saved.back().word);
    state.saved.pop_back();
}

void CHighlight::RunLine(const wchar_t* text, int visibleLength, CHighlightState& state) const
{
    for (int i = 0; i < visibleLength; ++i) {
        i = SkipInertUnits(text, i, visibleLength, state);
        if (i == visibleLength) {
            break;
        }
        if (highlight_kind::IsLineComment(state.kind)) {
            break;
        }
        Open(text, i, state, keywordsHideDelimiters_);
        if (highlight_kind::IsLineComment(state.kind)) {
            break;
        }
        MatchClose(text, i, state);
    }
}

// Passes the units from i on at which neither MatchKeyword nor MatchClose could change the
// state (only the counter grows) and returns the index of the first unit that may.
int CHighlight::SkipInertUnits(const wchar_t* text, int i, int visibleLength, CHighlightState& state) const
{
    const HighlightKind k = state.kind;
    const int from = i;
    if (k == highlight_kind::kText && !keywordsHideDelimiters_) {
        // Only a delimiter opens anything in plain text.
        while (i < visibleLength && !delimiterFirstUnits_.test(static_cast<size_t>(text[i]))) {
            ++i;
        }
    } else if (highlight_kind::IsBlockComment(k) ||
               (k >= highlight_kind::kStringFirst && k <= highlight_kind::kStringLast)) {
        // Nothing opens inside a comment, and only an escape inside a string; the construct
        // closes only at the last unit of its closing word (the entry after a comment's
        // opener, a string's own opener).
        const CHighlightEntry& closer = EntryAt(delimiters_,
                                                highlight_kind::IsBlockComment(k) ? state.entry + 1 : state.entry);
        const bool strings = !highlight_kind::IsBlockComment(k);
        const wchar_t last = closer.length > 0 && closer.kinds[0] != -1 ? closer.word[closer.length - 1] : L'\0';
        while (i < visibleLength && (last == L'\0' || text[i] != last) &&
               !(strings && escapeFirstUnits_.test(static_cast<size_t>(text[i])))) {
            ++i;
        }
    }
    state.counter = i - from > INT_MAX - state.counter ? INT_MAX : state.counter + (i - from);
    return i;
}

// Only block comments carry over a line end; strings, tags and escapes end with their line.
HighlightKind CHighlight::CarriedKind(const CHighlightState& state) const
{
    if (highlight_kind::IsBlockComment(state.kind) && blockCommentOpeners_[state.kind / 2] >= 0) {
        return state.kind;
    }
    return highlight_kind::kText;
}

HighlightKind CHighlight::EndKind(const wchar_t* text, int visibleLength, HighlightKind start) const
{
    CHighlightState state;
    SetState(start, state);
    RunLine(text, visibleLength, state);
    return CarriedKind(state);
}

void CHighlight::ScanLine(const wchar_t* text, CScanEvents& events) const
{
    const int visibleLength = VisibleLength(text);
    const bool mayChange = std::any_of(text, text + visibleLength, [this](wchar_t unit) {
        return delimiterFirstUnits_.test(static_cast<size_t>(unit));
    });
    unsigned char summary[kSummarySize] = {};
    for (int slot = 0; slot < kSummarySize; ++slot) {
        const HighlightKind start = kSummaryStarts[slot];
        const bool defined = start == 0 || blockCommentOpeners_[start / 2] >= 0;
        HighlightKind end = 0;
        if (!defined) {
            // SetState leaves an undefined comment kind as plain text.
            end = summary[0];
        } else if (!mayChange) {
            // Without a delimiter nothing opens or closes: a comment goes on, text stays text.
            end = start;
        } else {
            end = EndKind(text, visibleLength, start);
        }
        summary[slot] = static_cast<unsigned char>(end);
    }
    try {
        events.assign(summary, summary + kSummarySize);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kScanMemoryError);
    }
}

HighlightKind CHighlight::SummarisedEndKind(CHighlightLines& lines, int y, HighlightKind start) const
{
    const CScanEvents& events = lines.GetScanEvents(y);
    if (IsValidSummary(events)) {
        return events[static_cast<size_t>(SummarySlot(start))];
    }
    // A line never summarised is scanned in full; a summary that makes no sense too, after
    // its report.
    if (!events.empty()) {
        CSystemCalls::Get().MessageBoxW(nullptr, kUnexpectedSummary, kAppTitle, MB_OK);
    }
    const wchar_t* text = lines.GetLineText(y);
    return EndKind(text, VisibleLength(text), start);
}

void CHighlight::ScanChars(CHighlightLines& lines, int y, CHighlightState& state) const
{
    const HighlightKind start = highlight_kind::IsBlockComment(state.kind) ? state.kind : highlight_kind::kText;
    SetState(SummarisedEndKind(lines, y, start), state);
}

void CHighlight::PropagateState(CHighlightLines& lines, int y1, int y2) const
{
    const int count = lines.GetLineCount();
    if (count <= 0) {
        return;
    }
    y1 = std::clamp(y1, 0, count - 1);
    y2 = std::clamp(y2, y1, count - 1);
    CHighlightState state;
    SetState(lines.GetStartState(y1), state);
    int y = y1;
    for (; y < y2; ++y) {
        ScanChars(lines, y, state);
        lines.SetStartState(y + 1, state.kind);
    }
    // Beyond the touched lines, the first start state that comes out as it was stored ends
    // the walk: every line after it starts as before.
    for (; y < count - 1; ++y) {
        const HighlightKind stored = lines.GetStartState(y + 1);
        ScanChars(lines, y, state);
        if (state.kind == stored) {
            break;
        }
        lines.SetStartState(y + 1, state.kind);
    }
}

void CHighlight::RescanAll(CHighlightLines& lines) const
{
    const int count = lines.GetLineCount();
    for (int y = 0; y < count; ++y) {
        ScanLine(lines.GetLineText(y), lines.GetScanEvents(y));
    }
    if (count > 0) {
        lines.SetStartState(0, highlight_kind::kText);
        PropagateState(lines, 0, count - 1);
    }
}

void CHighlight::PropagateState(CDocLine* line, int y1, int y2) const
{
    if (owner_) {
        CDocHighlightLines lines(*owner_, line, y1);
        PropagateState(lines, y1, y2);
    }
}

void CHighlight::RescanAll() const
{
    if (owner_) {
        CDocHighlightLines lines(*owner_);
        RescanAll(lines);
    }
}
