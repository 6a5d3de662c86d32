#include "core/CIniBook.h"

#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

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

}  // namespace

CIniBook::CIniBook() : CIni(L"ブックマーク.ini") {}

CIniBook::~CIniBook() = default;

int CIniBook::Hold()
{
    auto file = std::make_unique<CProfileFile>();
    if (file->Load(GetPath()) != CProfileFile::LoadResult::Read) {
        return 0;
    }
    held_ = std::move(file);
    return 1;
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
