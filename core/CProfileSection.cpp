#include "core/CProfileSection.h"

#include <algorithm>
#include <cwctype>
#include <vector>

CProfileSection::CProfileSection(const wchar_t* section, const wchar_t* path)
{
    // The call answers size - 2 when the section does not fit; a section larger than the last
    // try is left unread, and every key is then read and written one by one.
    for (DWORD size = 1 << 16; size <= (1u << 24); size *= 4) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = ::GetPrivateProfileSectionW(section, buffer.data(), size, path);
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
