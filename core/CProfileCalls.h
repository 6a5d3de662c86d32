#pragma once

#include <windows.h>

// The file calls through which the settings files are read and written: the Windows profile
// functions, the look-up that tells a missing file, and the opening of a file of the program's
// own profile format for its whole read. Every settings reader and writer of the core reaches
// them through CProfileCalls::Get(); a test puts its own subclass in place with Replace to see
// how often each file is read (calling these for the real work) or to make a call fail.
class CProfileCalls {
public:
    virtual ~CProfileCalls();

    virtual DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                                           wchar_t* out, DWORD size, const wchar_t* path);
    virtual UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, INT defaultValue,
                                       const wchar_t* path);
    virtual DWORD GetPrivateProfileSectionW(const wchar_t* section, wchar_t* out, DWORD size, const wchar_t* path);
    virtual DWORD GetPrivateProfileSectionNamesW(wchar_t* out, DWORD size, const wchar_t* path);
    virtual BOOL WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                            const wchar_t* path);
    virtual BOOL WritePrivateProfileSectionW(const wchar_t* section, const wchar_t* entries, const wchar_t* path);
    virtual BOOL GetFileAttributesExW(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data);
    // Opens a file to read it whole (shared for reading and writing, as it exists).
    virtual HANDLE OpenForReading(const wchar_t* path);

    static CProfileCalls& Get();
    // Installs a replacement (nullptr restores the real calls) and returns the previous one.
    static CProfileCalls* Replace(CProfileCalls* calls);
};
