#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

// One section of a file in the Windows profile format, read in one call. The profile functions
// open the file for every key they read and rewrite it for every key they write, a few hundred
// times for a record of settings; a reader or writer of many keys asks the section first and
// goes to the file only for the keys whose answer it cannot give as those functions would.
class CProfileSection {
public:
    CProfileSection(const wchar_t* section, const wchar_t* path);

    // Whether the file holds exactly this value under this key, so that writing it would
    // change nothing.
    bool Holds(const wchar_t* key, const wchar_t* value) const;
    // Notes a value written under the key.
    void Remember(const wchar_t* key, const wchar_t* value);

    // What a read of the key through the profile functions gives, where the stored entry leaves
    // no doubt about it: a section without entries gives every key its default, and a stored
    // number or text is taken as it is unless those functions would trim, unquote or cut it or
    // read it in another base. False where the key must be read on its own.
    bool IntOf(const wchar_t* key, int defaultValue, int& value) const;
    bool TextOf(const wchar_t* key, const wchar_t* defaultValue, size_t bufferSize, std::wstring& value) const;

private:
    bool Take(const wchar_t* entry, const wchar_t* end);
    bool Find(const wchar_t* key, const std::wstring*& text) const;

    std::unordered_map<std::wstring, std::wstring> entries_;
    // Every entry was taken, and no two keys differ in case alone.
    bool read_ = false;
};
