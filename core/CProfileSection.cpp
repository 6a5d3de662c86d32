#include "core/CProfileSection.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "core/CProfileCalls.h"

namespace {

// The profile functions look for a file named without its full path in the Windows folder, not
// where a look-up of that name would.
bool FullPath(const wchar_t* path)
{
    const auto slash = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    const bool drive = ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
                       path[1] == L':' && slash(path[2]);
    return drive || (slash(path[0]) && slash(path[1]));
}

// Whether the file at path is certainly not there. Any other failure of the look-up leaves the
// answer to the profile functions.
bool FileMissing(const wchar_t* path)
{
    if (!FullPath(path)) {
        return false;
    }
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (CProfileCalls::Get().GetFileAttributesExW(path, &data)) {
        return false;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool SameName(const std::wstring& a, const wchar_t* b)
{
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b, -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

CProfileSection::CProfileSection(const wchar_t* section, const wchar_t* path) : section_(section), path_(path)
{
    if (FileMissing(path)) {
        missing_ = true;
        read_ = true;
        return;
    }
    // The call answers size - 2 when the section does not fit; a section larger than the last
    // try is left unread, and every key is then read and written one by one.
    for (DWORD size = 1 << 16; size <= (1u << 24); size *= 4) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = CProfileCalls::Get().GetPrivateProfileSectionW(section, buffer.data(), size, path);
        if (length + 2 < size) {
            read_ = Take(buffer.data(), buffer.data() + length);
            return;
        }
    }
}

bool CProfileSection::Holds(const wchar_t* key, const wchar_t* value) const
{
    const auto found = entries_.find(key);
    return read_ && found != entries_.end() && found->second == value;
}

void CProfileSection::Remember(const wchar_t* key, const wchar_t* value)
{
    entries_.insert_or_assign(key, value);
}

bool CProfileSection::IntOf(const wchar_t* key, int defaultValue, int& value) const
{
    const std::wstring* text = nullptr;
    if (!Find(key, text)) {
        return false;
    }
    if (!text) {
        value = defaultValue;
        return true;
    }
    constexpr size_t kMaxDigits = 9;
    const bool plain = !text->empty() && text->size() <= kMaxDigits && ((*text)[0] != L'0' || text->size() == 1) &&
                       std::all_of(text->begin(), text->end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    if (!plain) {
        return false;
    }
    value = std::stoi(*text);
    return true;
}

bool CProfileSection::TextOf(const wchar_t* key, const wchar_t* defaultValue, size_t bufferSize,
                             std::wstring& value) const
{
    const std::wstring* text = nullptr;
    if (!Find(key, text)) {
        return false;
    }
    const std::wstring found = text ? *text : std::wstring(defaultValue);
    const auto loose = [](wchar_t c) { return c < L' ' || c == L'"' || c == L'\'' || std::iswspace(c); };
    if (found.size() >= bufferSize || (!found.empty() && (loose(found.front()) || loose(found.back())))) {
        return false;
    }
    value = found;
    return true;
}

int CProfileSection::ReadInt(const wchar_t* key, int defaultValue) const
{
    int value = 0;
    if (IntOf(key, defaultValue, value)) {
        return value;
    }
    return static_cast<int>(
        CProfileCalls::Get().GetPrivateProfileIntW(section_.c_str(), key, defaultValue, path_.c_str()));
}

std::wstring CProfileSection::ReadText(const wchar_t* key, const wchar_t* defaultValue, size_t bufferSize) const
{
    std::wstring value;
    if (TextOf(key, defaultValue, bufferSize, value)) {
        return value;
    }
    std::wstring buffer(bufferSize, L'\0');
    CProfileCalls::Get().GetPrivateProfileStringW(section_.c_str(), key, defaultValue, buffer.data(),
                                                  static_cast<DWORD>(bufferSize), path_.c_str());
    return buffer.c_str();
}

bool CProfileSection::Contains(const wchar_t* key, bool& contains) const
{
    const std::wstring* text = nullptr;
    if (!Find(key, text)) {
        return false;
    }
    contains = text != nullptr;
    return true;
}

bool CProfileSection::WriteWhole(const Entries& entries)
{
    if (!read_ || !entries_.empty() || !SectionAbsent()) {
        return false;
    }
    // "key=value" strings one after the other, each ended by a null, and a null at the end.
    std::wstring block;
    for (const auto& entry : entries) {
        block += entry.first;
        block += L'=';
        block += entry.second;
        block += L'\0';
    }
    block += L'\0';
    if (!CProfileCalls::Get().WritePrivateProfileSectionW(section_.c_str(), block.c_str(), path_.c_str())) {
        return false;
    }
    missing_ = false;
    for (const auto& entry : entries) {
        Remember(entry.first.c_str(), entry.second.c_str());
    }
    return true;
}

// A section that holds no entry may still be there with lines the listing leaves out (comments),
// which one write of the whole section would drop: only the section names can tell.
bool CProfileSection::SectionAbsent() const
{
    if (missing_) {
        return true;
    }
    constexpr DWORD kNamesSize = 1 << 16;
    std::vector<wchar_t> names(kNamesSize);
    const DWORD length = CProfileCalls::Get().GetPrivateProfileSectionNamesW(names.data(), kNamesSize, path_.c_str());
    if (length + 2 >= kNamesSize) {
        return false;
    }
    for (const wchar_t* name = names.data(); name < names.data() + length && *name != L'\0';
         name += std::wcslen(name) + 1) {
        if (SameName(section_, name)) {
            return false;
        }
    }
    return true;
}

// Entries are "key=value" strings one after the other, each ended by a null. False when an
// entry has no "=" or two keys differ in case alone, which reads by key would not tell apart.
bool CProfileSection::Take(const wchar_t* entry, const wchar_t* end)
{
    std::unordered_map<std::wstring, int> folded;
    while (entry < end && *entry != L'\0') {
        const std::wstring line(entry);
        entry += line.size() + 1;
        const size_t equals = line.find(L'=');
        if (equals == std::wstring::npos) {
            return false;
        }
        std::wstring key = line.substr(0, equals);
        std::wstring upper = key;
        ::CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
        if (++folded[upper] > 1) {
            return false;
        }
        entries_.emplace(std::move(key), line.substr(equals + 1));
    }
    return true;
}

// Whether the read of key can be answered here; text is null for a key of an empty section.
bool CProfileSection::Find(const wchar_t* key, const std::wstring*& text) const
{
    if (!read_) {
        return false;
    }
    if (entries_.empty()) {
        text = nullptr;
        return true;
    }
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return false;
    }
    text = &found->second;
    return true;
}
