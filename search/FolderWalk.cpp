#include "search/FolderWalk.h"

#include <cwchar>
#include <cwctype>

#include "core/CGlobal.h"

namespace {

// Longest path, in UTF-16 units, that the system's file calls take without the long-path
// prefix.
constexpr size_t kMaxPathUnits = MAX_PATH - 1;

// The one owner of an enumeration handle; FindFirstFileW answers INVALID_HANDLE_VALUE, not
// null, on failure.
struct FindHandle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    FindHandle() = default;
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    ~FindHandle()
    {
        if (handle != INVALID_HANDLE_VALUE) {
            ::FindClose(handle);
        }
    }
};

bool IsWordUnit(wchar_t unit)
{
    return std::iswalnum(unit) != 0 || unit == L'_' || unit == L'*';
}

bool IsDotFolder(const wchar_t* name)
{
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

void ShowError(HWND owner, DWORD error)
{
    ::SetLastError(error);
    CSingleton<CGlobal>::GetInstance().ShowLastError(owner);
}

}  // namespace

std::wstring FolderWithSeparator(const std::wstring& folder)
{
    if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/') {
        return folder;
    }
    return folder + L'\\';
}

std::vector<std::wstring> ExtensionWords(const wchar_t* text)
{
    std::vector<std::wstring> words;
    std::wstring word;
    for (const wchar_t* unit = text ? text : L"";; ++unit) {
        if (*unit != L'\0' && IsWordUnit(*unit)) {
            word += *unit;
            continue;
        }
        if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
        if (*unit == L'\0') {
            break;
        }
    }
    return words;
}

bool FileExtension(const wchar_t* name, std::wstring& extension)
{
    const wchar_t* dot = std::wcschr(name, L'.');
    if (!dot) {
        return false;
    }
    extension = dot + 1;
    return true;
}

bool ExtensionListed(const wchar_t* name, const std::vector<std::wstring>& words)
{
    std::wstring extension;
    const bool hasExtension = FileExtension(name, extension);
    for (const std::wstring& word : words) {
        if (word == L"*" || (hasExtension && word == extension)) {
            return true;
        }
    }
    return false;
}

int WalkFolder(const std::wstring& folder, bool subfolders, HWND errorOwner, const FolderWalkVisitor& visit)
{
    const std::wstring pattern = folder + L"*.*";
    if (pattern.size() > kMaxPathUnits) {
        return 1;
    }
    WIN32_FIND_DATAW entry = {};
    FindHandle find;
    find.handle = ::FindFirstFileW(pattern.c_str(), &entry);
    if (find.handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // The root of an empty drive lists nothing at all, not even "." and "..".
        if (error == ERROR_FILE_NOT_FOUND) {
            return 1;
        }
        ShowError(errorOwner, error);
        return 0;
    }
    int result = 1;
    do {
        const std::wstring path = folder + entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            if (path.size() <= kMaxPathUnits) {
                visit(path, entry);
            }
            continue;
        }
        if (!subfolders || IsDotFolder(entry.cFileName) ||
            (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            continue;
        }
        const std::wstring subfolder = path + L'\\';
        if (subfolder.size() <= kMaxPathUnits && WalkFolder(subfolder, true, errorOwner, visit) == 0) {
            result = 0;
        }
    } while (::FindNextFileW(find.handle, &entry));
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) {
        ShowError(errorOwner, error);
        return 0;
    }
    return result;
}
