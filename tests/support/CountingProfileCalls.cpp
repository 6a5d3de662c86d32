#include "tests/support/CountingProfileCalls.h"

#include <gtest/gtest.h>

namespace {

std::wstring NameOf(const wchar_t* path)
{
    const std::wstring whole = path ? path : L"";
    return whole.substr(whole.find_last_of(L"\\/") + 1);
}

}  // namespace

CountingProfileCalls::CountingProfileCalls() : previous_(CProfileCalls::Replace(this)) {}

CountingProfileCalls::~CountingProfileCalls()
{
    CProfileCalls::Replace(previous_);
}

ProfileFileCalls& CountingProfileCalls::For(const wchar_t* path)
{
    return files_[NameOf(path)];
}

ProfileFileCalls CountingProfileCalls::Of(const std::wstring& name) const
{
    const auto found = files_.find(name);
    return found == files_.end() ? ProfileFileCalls() : found->second;
}

DWORD CountingProfileCalls::GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key,
                                                     const wchar_t* defaultValue, wchar_t* out, DWORD size,
                                                     const wchar_t* path)
{
    ProfileFileCalls& calls = For(path);
    ++calls.reads;
    if (section && key) {
        ++calls.keyReads;
    }
    return CProfileCalls::GetPrivateProfileStringW(section, key, defaultValue, out, size, path);
}

UINT CountingProfileCalls::GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, INT defaultValue,
                                                 const wchar_t* path)
{
    ProfileFileCalls& calls = For(path);
    ++calls.reads;
    ++calls.keyReads;
    return CProfileCalls::GetPrivateProfileIntW(section, key, defaultValue, path);
}

DWORD CountingProfileCalls::GetPrivateProfileSectionW(const wchar_t* section, wchar_t* out, DWORD size,
                                                      const wchar_t* path)
{
    ++For(path).reads;
    return CProfileCalls::GetPrivateProfileSectionW(section, out, size, path);
}

DWORD CountingProfileCalls::GetPrivateProfileSectionNamesW(wchar_t* out, DWORD size, const wchar_t* path)
{
    ++For(path).reads;
    return CProfileCalls::GetPrivateProfileSectionNamesW(out, size, path);
}

BOOL CountingProfileCalls::WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                                      const wchar_t* path)
{
    ++For(path).writes;
    return CProfileCalls::WritePrivateProfileStringW(section, key, value, path);
}

BOOL CountingProfileCalls::WritePrivateProfileSectionW(const wchar_t* section, const wchar_t* entries,
                                                       const wchar_t* path)
{
    ++For(path).writes;
    return CProfileCalls::WritePrivateProfileSectionW(section, entries, path);
}

BOOL CountingProfileCalls::GetFileAttributesExW(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    ++For(path).lookUps;
    return CProfileCalls::GetFileAttributesExW(path, data);
}

HANDLE CountingProfileCalls::OpenForReading(const wchar_t* path)
{
    ++For(path).reads;
    return CProfileCalls::OpenForReading(path);
}

KeyByKeyProfileCalls::KeyByKeyProfileCalls() : previous_(CProfileCalls::Replace(this)) {}

KeyByKeyProfileCalls::~KeyByKeyProfileCalls()
{
    CProfileCalls::Replace(previous_);
}

// The answer of a section that does not fit the buffer.
DWORD KeyByKeyProfileCalls::GetPrivateProfileSectionW(const wchar_t*, wchar_t* out, DWORD size, const wchar_t*)
{
    if (size >= 2) {
        out[0] = L'\0';
        out[1] = L'\0';
    }
    return size >= 2 ? size - 2 : 0;
}

DWORD KeyByKeyProfileCalls::GetPrivateProfileSectionNamesW(wchar_t* out, DWORD size, const wchar_t*)
{
    if (size >= 2) {
        out[0] = L'\0';
        out[1] = L'\0';
    }
    return size >= 2 ? size - 2 : 0;
}

BOOL KeyByKeyProfileCalls::WritePrivateProfileSectionW(const wchar_t*, const wchar_t*, const wchar_t*)
{
    ADD_FAILURE() << "a whole section was written where every key is written on its own";
    return FALSE;
}

// A file that is not there is reported as one that cannot be looked up, which leaves every
// answer to the profile calls.
BOOL KeyByKeyProfileCalls::GetFileAttributesExW(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    if (CProfileCalls::GetFileAttributesExW(path, data)) {
        return TRUE;
    }
    const DWORD error = ::GetLastError();
    ::SetLastError(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ERROR_ACCESS_DENIED : error);
    return FALSE;
}
