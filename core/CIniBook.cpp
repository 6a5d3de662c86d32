#include "core/CIniBook.h"

#include <cwchar>
#include <string>
#include <string_view>

#include "core/ProfileEx.h"

namespace {

constexpr wchar_t kFileIds[] = L"ファイルＩＤ";
constexpr wchar_t kFilterIds[] = L"フィルタＩＤ";
constexpr wchar_t kLinkText[] = L"リンクテキスト";
constexpr wchar_t kLinkFilter[] = L"リンクフィルタ";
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

int ReadKeys(const wchar_t* section, int* ids, const wchar_t* path)
{
    std::wstring keys(CIniBook::kListSize, L'\0');
    GetProfileKeysEx(section, keys.data(), CIniBook::kListSize, path);
    int count = 0;
    for (const wchar_t* name = keys.c_str(); *name != L'\0' && count < CIniBook::kMaxIds;
         name += wcslen(name) + 1) {
        ids[count++] = ToId(name);
    }
    return count;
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
        const std::wstring_view element = list.substr(start, comma == std::wstring_view::npos ? list.npos : comma - start);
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

int ReadList(const wchar_t* section, int id, int* ids, const wchar_t* path)
{
    std::wstring list(CIniBook::kListSize, L'\0');
    const int length = GetProfileStringEx(section, IdText(id).c_str(), L"", list.data(), CIniBook::kListSize, path);
    list.resize(static_cast<size_t>(length));
    int count = 0;
    WalkList(list, [&](size_t, std::wstring_view element) {
        ids[count++] = ToId(element);
        return true;
    });
    return count;
}

int AddToList(const wchar_t* section, int id, int newId, const wchar_t* path)
{
    const std::wstring key = IdText(id);
    std::wstring list;
    if (ReadProfileValue(section, key.c_str(), list, path) == ProfileLookup::Failed) {
        return 0;
    }
    const std::wstring added = IdText(newId) + L",";
    const bool fitsBuffer = list.size() + added.size() <= static_cast<size_t>(CIniBook::kListSize - 1);
    const bool fitsCount = WalkList(list, [](size_t, std::wstring_view) { return true; }) < CIniBook::kMaxIds;
    if (!fitsBuffer || !fitsCount) {
        return 0;
    }
    list += added;
    return WriteProfileStringEx(section, key.c_str(), list.c_str(), path);
}

}  // namespace

CIniBook::CIniBook() : CIni(L"ブックマーク.ini") {}

int CIniBook::ReadFileIds(int* ids)
{
    return ReadKeys(kFileIds, ids, GetPath());
}

int CIniBook::ReadFilterIds(int* ids)
{
    return ReadKeys(kFilterIds, ids, GetPath());
}

int CIniBook::ReadLinkText(int id, int* ids)
{
    return ReadList(kLinkText, id, ids, GetPath());
}

int CIniBook::ReadLinkFilter(int id, int* ids)
{
    return ReadList(kLinkFilter, id, ids, GetPath());
}

int CIniBook::AddLinkText(int id, int newId)
{
    return AddToList(kLinkText, id, newId, GetPath());
}

int CIniBook::AddLinkFilter(int id, int newId)
{
    return AddToList(kLinkFilter, id, newId, GetPath());
}

int CIniBook::RemoveLinkFilter(int id, int idToRemove)
{
    const std::wstring key = IdText(id);
    std::wstring list;
    // A list that could not be read is not written back: that would replace it.
    if (ReadProfileValue(kLinkFilter, key.c_str(), list, GetPath()) == ProfileLookup::Failed) {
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
    return WriteProfileStringEx(kLinkFilter, key.c_str(), list.c_str(), GetPath());
}
