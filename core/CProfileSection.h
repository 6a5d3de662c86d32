#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One section of a file in the Windows profile format, read in one call. The profile functions
// open the file for every key they read and rewrite it for every key they write, a few hundred
// times for a record of settings, and under Wine each read of a missing file searches its
// folder; a reader or writer of many keys asks the section first and goes to the file only for
// the keys whose answer it cannot give as those functions would. A file that is not there is
// only looked up, not read: every key then has its default.
class CProfileSection {
public:
    using Entries = std::vector<std::pair<std::wstring, std::wstring>>;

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
    // What GetPrivateProfileIntW and GetPrivateProfileStringW (through a buffer of bufferSize
    // units) give for the key of this section: the answer above where there is one, else the
    // key's own read.
    int ReadInt(const wchar_t* key, int defaultValue) const;
    std::wstring ReadText(const wchar_t* key, const wchar_t* defaultValue, size_t bufferSize) const;
    // Whether the file holds the key, where the read leaves no doubt about it; false where
    // only a read of the key can tell.
    bool Contains(const wchar_t* key, bool& contains) const;

    // Writes the entries (key and value, in order) in one write of the whole section, where
    // that leaves the file as writing them one by one with the profile functions would: when
    // the file has no section of this name at all, which the one write then adds at its end.
    // False when nothing was written, and the caller writes them one by one.
    bool WriteWhole(const Entries& entries);

private:
    bool Take(const wchar_t* entry, const wchar_t* end);
    bool Find(const wchar_t* key, const std::wstring*& text) const;
    bool SectionAbsent() const;

    std::wstring section_;
    std::wstring path_;
    std::unordered_map<std::wstring, std::wstring> entries_;
    // Every entry was taken, and no two keys differ in case alone.
    bool read_ = false;
    // The file was not there when it was looked up.
    bool missing_ = false;
};
