#include "core/FilePath.h"

#include <windows.h>

#include <cwchar>

namespace {

// A folder path must leave room for an 8.3 name below it, so the plain form ends 12 units
// before MAX_PATH for the folder calls; the same margin serves the file calls.
constexpr size_t kPlainPathLimit = MAX_PATH - 12;

const wchar_t kLongPrefix[] = L"\\\\?\\";
const wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

bool IsDriveRooted(const std::wstring& path)
{
    return path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
           path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}

bool IsShare(const std::wstring& path)
{
    return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?' && path[2] != L'.';
}

}  // namespace

std::wstring FullFilePath(const std::wstring& path)
{
    if (path.empty() || StartsWith(path, kLongPrefix)) {
        return path;
    }
    DWORD size = MAX_PATH;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::wstring full(size, L'\0');
        const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (length == 0) {
            return path;
        }
        if (length < size) {
            full.resize(length);
            return full;
        }
        // Too small: length is the size needed, its terminator included.
        size = length;
    }
    return path;
}

std::wstring FileCallPath(const std::wstring& path)
{
    if (path.size() < kPlainPathLimit || StartsWith(path, kLongPrefix)) {
        return path;
    }
    // The long form takes the path literally: separators must be backslashes.
    std::wstring literal = path;
    for (wchar_t& unit : literal) {
        if (unit == L'/') {
            unit = L'\\';
        }
    }
    if (IsDriveRooted(literal)) {
        return kLongPrefix + literal;
    }
    if (IsShare(literal)) {
        return kLongUncPrefix + literal.substr(2);
    }
    return path;
}

std::wstring FolderOfPath(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring FileNameOf(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}
