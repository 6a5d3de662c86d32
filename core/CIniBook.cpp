#include "core/CIniBook.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "core/Encoding.h"

namespace {

constexpr wchar_t kFileIds[] = L"ファイルＩＤ";
constexpr wchar_t kFilterIds[] = L"フィルタＩＤ";
constexpr wchar_t kLinkText[] = L"リンクテキスト";
constexpr wchar_t kLinkFilter[] = L"リンクフィルタ";
constexpr wchar_t kPathSection[] = L"ファイルパス";
constexpr wchar_t kBasePathKey[] = L"絶対パス";
// An id is read from at most this many units.
constexpr size_t kIdUnits = 10;

int ToId(std::wstring_view text)
{
    wchar_t digits[kIdUnits + 1] = {};
    text.substr(0, kIdUnits).copy(digits, kIdUnits);
    return static_cast<int>(std::wcstol(digits, nullptr, 10));
}

std::wstring IdText(int id)
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"%d", id);
    return text;
}

// Calls visit(start, element) for each element of a list up to its first empty one, at most
// kMaxIds of them; visit returns false to stop. Returns the number visited.
template <class Visit>
int WalkList(std::wstring_view list, Visit visit)
{
    int count = 0;
    size_t start = 0;
    while (count < CIniBook::kMaxIds && start < list.size()) {
        const size_t comma = list.find(L',', start);
        const std::wstring_view element = list.substr(start,
                                                      comma == std::wstring_view::npos ? list.npos : comma - start);
        if (element.empty()) {
            break;
        }
        ++count;
        if (!visit(start, element)) {
            break;
        }
        if (comma == std::wstring_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return count;
}

constexpr wchar_t kByteOrderMark = 0xFEFF;

bool IsBookmarkSection(std::wstring_view name)
{
    for (const wchar_t* section : {kPathSection, kFilterIds, kFileIds, kLinkText, kLinkFilter}) {
        if (name == section) {
            return true;
        }
    }
    return false;
}

bool IsId(std::wstring_view key)
{
    if (!key.empty() && key[0] == L'-') {
        key.remove_prefix(1);
    }
    return !key.empty() && key.find_first_not_of(L"0123456789") == std::wstring_view::npos;
}

// Whether a text decoded from another encoding is a bookmark file throughout: every line is
// blank, the header of one of its sections or, inside a section, a key line of its keys. A
// text that the detection read as the wrong encoding fails here, and so do lines that the
// page would not write again (text before the first section, lines without a key, sections
// of other names).
bool IsBookmarkText(std::wstring_view text)
{
    if (text.find(L'\0') != std::wstring_view::npos) {
        return false;
    }
    std::wstring_view section;
    bool inSection = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring_view::npos) {
            end = text.size();
        }
        std::wstring_view line = text.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find_first_not_of(L" \t");
        if (first == std::wstring_view::npos) {
            continue;
        }
        line.remove_prefix(first);
        if (line[0] == L'[') {
            const size_t last = line.find_last_not_of(L" \t");
            if (line[last] != L']' || !IsBookmarkSection(line.substr(1, last - 1))) {
                return false;
            }
            section = line.substr(1, last - 1);
            inSection = true;
            continue;
        }
        const size_t separator = line.find(L'>');
        if (!inSection || separator == std::wstring_view::npos) {
            return false;
        }
        const std::wstring_view key = line.substr(0, separator);
        if (section == kPathSection ? key != kBasePathKey : !IsId(key)) {
            return false;
        }
    }
    return inSection;
}

}  // namespace

CIniBook::CIniBook() : CIni(L"ブックマーク.ini") {}

CIniBook::~CIniBook() = default;

CIniBook::HoldResult CIniBook::HoldWhole()
{
    std::string bytes;
    if (ReadWholeBytes(bytes, GetPath()) < 0) {
        return HoldResult::Unreadable;
    }
    if (bytes.empty()) {
        HoldEmpty();
        return HoldResult::Read;
    }
    const bool marked = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                        static_cast<unsigned char>(bytes[1]) == 0xFE;
    std::wstring text;
    if (marked) {
        // An odd last byte belongs to no unit: the file is damaged, and a write would drop it.
        if (bytes.size() % 2 != 0) {
            return HoldResult::Unreadable;
        }
        try {
            text.resize(bytes.size() / 2 - 1);
        } catch (const std::bad_alloc&) {
            return HoldResult::Unreadable;
        }
        std::memcpy(text.data(), bytes.data() + 2, text.size() * sizeof(wchar_t));
    } else {
        // The format is UTF-16LE with its mark; a file saved in another encoding (by hand,
        // with another editor) is taken only when the detection reads it whole.
        const uint32_t codePage = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
        if (!DecodesWithoutLoss(codePage, bytes.data(), bytes.size()) ||
            !ConvertToUnicode(codePage, bytes.data(), bytes.size(), text)) {
            return HoldResult::Unreadable;
        }
        if (!text.empty() && text[0] == kByteOrderMark) {
            text.erase(0, 1);
        }
        if (!IsBookmarkText(text)) {
            return HoldResult::Unreadable;
        }
    }
    auto file = std::make_unique<CProfileFile>();
    std::unique_ptr<wchar_t[]> units(new (std::nothrow) wchar_t[text.size() + 1]);
    if (!units) {
        return HoldResult::Unreadable;
    }
    text.copy(units.get(), text.size());
    units[text.size()] = L'\0';
    if (file->LoadText(std::move(units), text.size()) != CProfileFile::LoadResult::Read) {
        return HoldResult::Unreadable;
    }
    held_ = std::move(file);
    return marked ? HoldResult::Read : HoldResult::Converted;
}

bool CIniBook::FitsTable(int capacity) const
{
    if (!held_) {
        return true;
    }
    const std::vector<std::wstring_view> filters = held_->Keys(kFilterIds);
    size_t records = filters.size() + held_->Keys(kFileIds).size();
    // Without a root (a filter of id 0) the reader makes one, which takes a record as well.
    bool rooted = false;
    for (const std::wstring_view key : filters) {
        rooted = rooted || ToId(key) == 0;
    }
    if (!rooted) {
        ++records;
    }
    if (records > static_cast<size_t>(capacity)) {
        return false;
    }
    for (const wchar_t* section : {kLinkText, kLinkFilter}) {
        for (const std::wstring_view key : held_->Keys(section)) {
            std::wstring_view list;
            if (held_->Find(section, key, list) && list.size() > static_cast<size_t>(kListSize - 1)) {
                return false;
            }
        }
    }
    return true;
}

bool CIniBook::ValuesFit(size_t units) const
{
    if (!held_) {
        return true;
    }
    std::wstring_view value;
    if (held_->Find(kPathSection, kBasePathKey, value) && value.size() >= units) {
        return false;
    }
    for (const wchar_t* section : {kFilterIds, kFileIds}) {
        for (const std::wstring_view key : held_->Keys(section)) {
            if (held_->Find(section, key, value) && value.size() >= units) {
                return false;
            }
        }
    }
    return true;
}

void CIniBook::HoldEmpty()
{
    held_ = std::make_unique<CProfileFile>();
}

int CIniBook::Commit()
{
    return held_ && held_->Write(GetPath()) ? 1 : 0;
}

ProfileLookup CIniBook::ReadValue(const wchar_t* section, const wchar_t* key, std::wstring& value)
{
    if (!held_) {
        return ReadProfileValue(section, key, value, GetPath());
    }
    std::wstring_view found;
    if (!held_->Find(section, key, found)) {
        return ProfileLookup::Missing;
    }
    value.assign(found);
    return ProfileLookup::Found;
}

int CIniBook::WriteValue(const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    if (!held_) {
        return WriteProfileStringEx(section, key, value, GetPath());
    }
    return held_->Set(section, key, value) ? 1 : 0;
}

std::vector<std::wstring> CIniBook::ReadKeyNames(const wchar_t* section)
{
    std::vector<std::wstring> names;
    if (held_) {
        for (const std::wstring_view name : held_->Keys(section)) {
            if (names.size() >= static_cast<size_t>(kMaxIds)) {
                break;
            }
            names.emplace_back(name);
        }
        return names;
    }
    std::wstring keys(kListSize, L'\0');
    GetProfileKeysEx(section, keys.data(), kListSize, GetPath());
    for (const wchar_t* name = keys.c_str(); *name != L'\0' && names.size() < static_cast<size_t>(kMaxIds);
         name += wcslen(name) + 1) {
        names.emplace_back(name);
    }
    return names;
}

int CIniBook::ReadKeys(const wchar_t* section, int* ids)
{
    int count = 0;
    for (const std::wstring& name : ReadKeyNames(section)) {
        ids[count++] = ToId(name);
    }
    return count;
}

std::vector<CIniBook::IdEntry> CIniBook::ReadEntries(const wchar_t* section)
{
    std::vector<IdEntry> entries;
    for (const std::wstring& name : ReadKeyNames(section)) {
        IdEntry entry;
        entry.id = ToId(name);
        if (ReadValue(section, name.c_str(), entry.value) != ProfileLookup::Found) {
            entry.value.clear();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

int CIniBook::ReadList(const wchar_t* section, int id, int* ids)
{
    std::wstring list;
    if (ReadValue(section, IdText(id).c_str(), list) != ProfileLookup::Found) {
        list.clear();
    }
    // A list is read through a buffer of kListSize units.
    if (list.size() > static_cast<size_t>(kListSize - 1)) {
        list.resize(static_cast<size_t>(kListSize - 1));
    }
    int count = 0;
    WalkList(list, [&](size_t, std::wstring_view element) {
        ids[count++] = ToId(element);
        return true;
    });
    return count;
}

int CIniBook::AddToList(const wchar_t* section, int id, int newId)
{
    const std::wstring key = IdText(id);
    std::wstring list;
    if (ReadValue(section, key.c_str(), list) == ProfileLookup::Failed) {
        return 0;
    }
    const std::wstring added = IdText(newId) + L",";
    const bool fitsBuffer = list.size() + added.size() <= static_cast<size_t>(kListSize - 1);
    const bool fitsCount = WalkList(list, [](size_t, std::wstring_view) { return true; }) < kMaxIds;
    if (!fitsBuffer || !fitsCount) {
        return 0;
    }
    list += added;
    return WriteValue(section, key.c_str(), list.c_str());
}

int CIniBook::ReadFileIds(int* ids)
{
    return ReadKeys(kFileIds, ids);
}

int CIniBook::ReadFilterIds(int* ids)
{
    return ReadKeys(kFilterIds, ids);
}

int CIniBook::ReadLinkText(int id, int* ids)
{
    return ReadList(kLinkText, id, ids);
}

int CIniBook::ReadLinkFilter(int id, int* ids)
{
    return ReadList(kLinkFilter, id, ids);
}

int CIniBook::AddLinkText(int id, int newId)
{
    return AddToList(kLinkText, id, newId);
}

int CIniBook::AddLinkFilter(int id, int newId)
{
    return AddToList(kLinkFilter, id, newId);
}

int CIniBook::RemoveLinkFilter(int id, int idToRemove)
{
    const std::wstring key = IdText(id);
    std::wstring list;
    // A list that could not be read is not written back: that would replace it.
    if (ReadValue(kLinkFilter, key.c_str(), list) == ProfileLookup::Failed) {
        return 0;
    }
    const std::wstring removed = IdText(idToRemove);
    WalkList(list, [&](size_t start, std::wstring_view element) {
        if (element != removed) {
            return true;
        }
        const size_t end = start + element.size();
        list.erase(start, end - start + (end < list.size() ? 1 : 0));
        return false;
    });
    return WriteValue(kLinkFilter, key.c_str(), list.c_str());
}

std::wstring CIniBook::ReadBasePath()
{
    std::wstring value;
    return ReadValue(kPathSection, kBasePathKey, value) == ProfileLookup::Found ? value : std::wstring();
}

std::vector<CIniBook::IdEntry> CIniBook::ReadFilterEntries()
{
    return ReadEntries(kFilterIds);
}

std::vector<CIniBook::IdEntry> CIniBook::ReadFileEntries()
{
    return ReadEntries(kFileIds);
}

int CIniBook::WriteBasePath(const wchar_t* path)
{
    return WriteValue(kPathSection, kBasePathKey, path);
}

int CIniBook::WriteFilterName(int id, const wchar_t* name)
{
    return WriteValue(kFilterIds, IdText(id).c_str(), name);
}

int CIniBook::WriteFilePath(int id, const wchar_t* path)
{
    return WriteValue(kFileIds, IdText(id).c_str(), path);
}
