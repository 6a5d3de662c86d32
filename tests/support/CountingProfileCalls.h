#pragma once

#include <map>
#include <string>

#include "core/CProfileCalls.h"

// What was asked of one settings file.
struct ProfileFileCalls {
    int reads = 0;     // reads of its contents: profile reads and openings for a whole read
    int keyReads = 0;  // of those, the reads of one key
    int lookUps = 0;   // look-ups of the file's attributes
    int writes = 0;    // profile writes
};

// Stands in for the profile calls while it lives, counting them per file name (the path
// without its folder); the real calls do the work.
class CountingProfileCalls : public CProfileCalls {
public:
    CountingProfileCalls();
    ~CountingProfileCalls() override;
    CountingProfileCalls(const CountingProfileCalls&) = delete;
    CountingProfileCalls& operator=(const CountingProfileCalls&) = delete;

    DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                                   wchar_t* out, DWORD size, const wchar_t* path) override;
    UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, INT defaultValue,
                               const wchar_t* path) override;
    DWORD GetPrivateProfileSectionW(const wchar_t* section, wchar_t* out, DWORD size, const wchar_t* path) override;
    DWORD GetPrivateProfileSectionNamesW(wchar_t* out, DWORD size, const wchar_t* path) override;
    BOOL WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                    const wchar_t* path) override;
    BOOL WritePrivateProfileSectionW(const wchar_t* section, const wchar_t* entries, const wchar_t* path) override;
    BOOL GetFileAttributesExW(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data) override;
    HANDLE OpenForReading(const wchar_t* path) override;

    // The calls made of the file of this name (all zero when none).
    ProfileFileCalls Of(const std::wstring& name) const;
    // Every file asked for, by name.
    const std::map<std::wstring, ProfileFileCalls>& Files() const { return files_; }

private:
    ProfileFileCalls& For(const wchar_t* path);

    std::map<std::wstring, ProfileFileCalls> files_;
    CProfileCalls* previous_;
};

// Stands in for the profile calls while it lives as they were met before the settings readers
// read whole sections: no section can be read whole and no file is known to be missing, so
// every reader reads each key with its own profile call and every writer writes each key with
// its own; the real calls do the work.
class KeyByKeyProfileCalls : public CProfileCalls {
public:
    KeyByKeyProfileCalls();
    ~KeyByKeyProfileCalls() override;
    KeyByKeyProfileCalls(const KeyByKeyProfileCalls&) = delete;
    KeyByKeyProfileCalls& operator=(const KeyByKeyProfileCalls&) = delete;

    DWORD GetPrivateProfileSectionW(const wchar_t* section, wchar_t* out, DWORD size, const wchar_t* path) override;
    DWORD GetPrivateProfileSectionNamesW(wchar_t* out, DWORD size, const wchar_t* path) override;
    BOOL WritePrivateProfileSectionW(const wchar_t* section, const wchar_t* entries, const wchar_t* path) override;
    BOOL GetFileAttributesExW(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data) override;

private:
    CProfileCalls* previous_;
};
