#include "core/CProfileCalls.h"

namespace {

CProfileCalls& RealCalls()
{
    static CProfileCalls calls;
    return calls;
}

CProfileCalls* g_current = nullptr;

}  // namespace

CProfileCalls::~CProfileCalls() = default;

DWORD CProfileCalls::GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                                              wchar_t* out, DWORD size, const wchar_t* path)
{
    return ::GetPrivateProfileStringW(section, key, defaultValue, out, size, path);
}

UINT CProfileCalls::GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, INT defaultValue,
                                          const wchar_t* path)
{
    return ::GetPrivateProfileIntW(section, key, defaultValue, path);
}

DWORD CProfileCalls::GetPrivateProfileSectionW(const wchar_t* section, wchar_t* out, DWORD size, const wchar_t* path)
{
    return ::GetPrivateProfileSectionW(section, out, size, path);
}

DWORD CProfileCalls::GetPrivateProfileSectionNamesW(wchar_t* out, DWORD size, const wchar_t* path)
{
    return ::GetPrivateProfileSectionNamesW(out, size, path);
}

BOOL CProfileCalls::WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                               const wchar_t* path)
{
    return ::WritePrivateProfileStringW(section, key, value, path);
}

BOOL CProfileCalls::WritePrivateProfileSectionW(const wchar_t* section, const wchar_t* entries, const wchar_t* path)
{
    return ::WritePrivateProfileSectionW(section, entries, path);
}

BOOL CProfileCalls::GetFileAttributesExW(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    return ::GetFileAttributesExW(path, GetFileExInfoStandard, data);
}

HANDLE CProfileCalls::OpenForReading(const wchar_t* path)
{
    return ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

CProfileCalls& CProfileCalls::Get()
{
    return g_current ? *g_current : RealCalls();
}

CProfileCalls* CProfileCalls::Replace(CProfileCalls* calls)
{
    CProfileCalls* previous = g_current;
    g_current = calls;
    return previous;
}
