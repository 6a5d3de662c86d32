#include "core/CProfileFile.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/CAtomicFile.h"
#include "core/CSystemCalls.h"
#include "core/MemoryError.h"
#include "core/ProfileEx.h"

namespace {

constexpr MemoryErrorCode kMemoryWrite = 3126;
constexpr MemoryErrorCode kMemoryWholeFile = 3127;

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr wchar_t kKeySeparator = L'>';

using Line = std::wstring_view;

// Splits a text into lines ending at CR LF, a lone CR or a lone LF. Every unit, NULs included,
// belongs to a line, so a damaged file is walked like any other.
class LineWalker {
public:
    explicit LineWalker(Line text) : rest_(text) {}

    bool Next(Line& line)
    {
        if (rest_.empty()) {
            return false;
        }
        const size_t end = rest_.find_first_of(L"\r\n");
        if (end == Line::npos) {
            line = rest_;
            rest_ = {};
            return true;
        }
        line = rest_.substr(0, end);
        size_t next = end + 1;
        if (rest_[end] == L'\r' && next < rest_.size() && rest_[next] == L'\n') {
            ++next;
        }
        rest_.remove_prefix(next);
        return true;
    }

private:
    Line rest_;
};

// Leading blanks and tabs are not part of a line for any test.
Line SkipBlanks(Line line)
{
    const size_t start = line.find_first_not_of(L" \t");
    return start == Line::npos ? Line{} : line.substr(start);
}

// A section header is "[" name "]" at the start of the line; what follows the "]" does not
// matter.
bool IsSectionHeader(Line line, Line section)
{
    return line.size() >= section.size() + 2 && line[0] == L'[' && line.compare(1, section.size(), section) == 0 &&
           line[section.size() + 1] == L']';
}

bool HasLineBreak(Line text)
{
    return text.find_first_of(L"\r\n") != Line::npos;
}

}  // namespace

CProfileFile::CProfileFile() = default;

CProfileFile::~CProfileFile() = default;

CProfileFile::LoadResult CProfileFile::Load(const wchar_t* path)
{
    lines_.clear();
    storage_.clear();
    sections_.clear();
    newSections_.clear();
    std::unique_ptr<wchar_t[]> text;
    const int length = ReadWholeFile(text, path);
    if (length == kReadWholeFileShared) {
        return LoadResult::Shared;
    }
    if (length < 0) {
        return LoadResult::Failed;
    }
    return LoadText(std::move(text), static_cast<size_t>(length));
}

CProfileFile::LoadResult CProfileFile::LoadText(std::unique_ptr<wchar_t[]> text, size_t length)
{
    lines_.clear();
    storage_.clear();
    sections_.clear();
    newSections_.clear();
    text_ = std::move(text);
    try {
        LineWalker walker(Line(text_.get(), length));
        Line line;
        while (walker.Next(line)) {
            // Empty lines and lines of blanks never reach the written file.
            if (!SkipBlanks(line).empty()) {
                lines_.push_back(line);
            }
        }
    } catch (const std::bad_alloc&) {
        lines_.clear();
        ShowMemoryError(nullptr, kMemoryWholeFile);
        return LoadResult::Failed;
    }
    return LoadResult::Read;
}

void CProfileFile::IndexSection(Section& section) const
{
    section.header = Line::npos;
    section.end = lines_.size();
    size_t i = 0;
    for (; i < lines_.size(); ++i) {
        if (IsSectionHeader(SkipBlanks(lines_[i]), section.name)) {
            section.header = i;
            break;
        }
    }
    if (section.header == Line::npos) {
        return;
    }
    for (++i; i < lines_.size(); ++i) {
        const Line line = SkipBlanks(lines_[i]);
        if (line[0] == L'[') {
            break;
        }
        const size_t separator = line.find(kKeySeparator);
        if (separator != Line::npos) {
            // The first line of a key is the one that counts.
            section.keys.emplace(std::wstring(line.substr(0, separator)), Slot{false, i});
        }
    }
    section.end = i;
}

const CProfileFile::Section* CProfileFile::FindSection(std::wstring_view name) const
{
    for (const auto& section : sections_) {
        if (section->name == name) {
            return section->header == Line::npos && section->added.empty() ? nullptr : section.get();
        }
    }
    auto section = std::make_unique<Section>();
    section->name.assign(name);
    IndexSection(*section);
    sections_.push_back(std::move(section));
    const Section* found = sections_.back().get();
    return found->header == Line::npos ? nullptr : found;
}

CProfileFile::Section* CProfileFile::SectionFor(std::wstring_view name, bool create)
{
    FindSection(name);
    for (const auto& section : sections_) {
        if (section->name != name) {
            continue;
        }
        if (section->header == Line::npos && section->added.empty()) {
            if (!create) {
                return nullptr;
            }
            if (std::find(newSections_.begin(), newSections_.end(), section.get()) == newSections_.end()) {
                newSections_.push_back(section.get());
            }
        }
        return section.get();
    }
    return nullptr;
}

bool CProfileFile::Find(std::wstring_view section, std::wstring_view key, std::wstring_view& value) const
{
    const Section* found = FindSection(section);
    if (!found) {
        return false;
    }
    const auto slot = found->keys.find(std::wstring(key));
    if (slot == found->keys.end()) {
        return false;
    }
    const Line line = slot->second.added ? found->added[slot->second.index] : SkipBlanks(lines_[slot->second.index]);
    value = line.substr(key.size() + 1);
    return true;
}

std::vector<std::wstring_view> CProfileFile::Keys(std::wstring_view section) const
{
    std::vector<std::wstring_view> keys;
    const Section* found = FindSection(section);
    if (!found) {
        return keys;
    }
    if (found->header != Line::npos) {
        for (size_t i = found->header + 1; i < found->end; ++i) {
            const Line line = SkipBlanks(lines_[i]);
            const size_t separator = line.find(kKeySeparator);
            if (separator != Line::npos && separator > 0) {
                keys.push_back(line.substr(0, separator));
            }
        }
    }
    for (const Line line : found->added) {
        const size_t separator = line.find(kKeySeparator);
        if (separator > 0) {
            keys.push_back(line.substr(0, separator));
        }
    }
    return keys;
}

std::wstring_view CProfileFile::Store(std::wstring text)
{
    storage_.push_back(std::move(text));
    return storage_.back();
}

bool CProfileFile::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || key.find(kKeySeparator) != Line::npos) {
        return false;
    }
    Section* target = SectionFor(section, true);
    std::wstring line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append(1, kKeySeparator).append(value);
    const Line stored = Store(std::move(line));
    const std::wstring name(key);
    const auto slot = target->keys.find(name);
    if (slot == target->keys.end()) {
        target->added.push_back(stored);
        target->keys.emplace(name, Slot{true, target->added.size() - 1});
    } else if (slot->second.added) {
        target->added[slot->second.index] = stored;
    } else {
        lines_[slot->second.index] = stored;
    }
    return true;
}

std::wstring CProfileFile::Compose() const
{
    // Keys added to a section of the file go just before the line that ends it.
    std::vector<std::pair<size_t, const Section*>> ends;
    for (const auto& section : sections_) {
        if (section->header != Line::npos && !section->added.empty()) {
            ends.emplace_back(section->end, section.get());
        }
    }
    std::stable_sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t size = 1;
    for (const Line line : lines_) {
        size += line.size() + 2;
    }
    for (const auto& section : sections_) {
        size += section->name.size() + 4;
        for (const Line line : section->added) {
            size += line.size() + 2;
        }
    }
    std::wstring out;
    out.reserve(size);
    out.push_back(kByteOrderMark);
    auto next = ends.begin();
    for (size_t i = 0; i <= lines_.size(); ++i) {
        for (; next != ends.end() && next->first == i; ++next) {
            for (const Line line : next->second->added) {
                out.append(line).append(L"\r\n");
            }
        }
        if (i < lines_.size()) {
            out.append(lines_[i]).append(L"\r\n");
        }
    }
    for (const Section* section : newSections_) {
        out.append(L"[").append(section->name).append(L"]\r\n");
        for (const Line line : section->added) {
            out.append(line).append(L"\r\n");
        }
    }
    return out;
}

DWORD CProfileFile::Save(const wchar_t* path) const
{
    std::wstring content;
    try {
        content = Compose();
    } catch (const std::bad_alloc&) {
        ShowMemoryError(nullptr, kMemoryWrite);
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    return CAtomicFile::WriteWhole(path, content.data(), content.size() * sizeof(wchar_t));
}

bool CProfileFile::Write(const wchar_t* path) const
{
    const DWORD error = Save(path);
    if (error == ERROR_SUCCESS) {
        return true;
    }
    // A lack of memory has shown its own box.
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION && error != ERROR_NOT_ENOUGH_MEMORY) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"エラー：編集中.ini オープンに失敗しました", L"タルベルエディタ",
                                        MB_OK);
    }
    return false;
}
