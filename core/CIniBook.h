#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CIni.h"
#include "core/CProfileFile.h"
#include "core/ProfileEx.h"

// The bookmark lists of "ブックマーク.ini" (or an older set "ブックマーク(n).ini") in the
// program's own profile format: the ids of sections "ファイルＩＤ" and "フィルタＩＤ" are their
// keys; sections "リンクテキスト" and "リンクフィルタ" map an id to a list of ids, each
// followed by ",". Section "ファイルパス" holds the base path "絶対パス".
//
// Each call reads and writes the file itself, unless the object holds the file: from HoldWhole
// or HoldEmpty on, the calls read and change a copy in memory, read once, and Commit writes
// the copy back in one replacement of the file.
class CIniBook : public CIni {
public:
    static constexpr int kMaxIds = 500;
    // A list value is read through a buffer of this many units, its final NUL included.
    static constexpr int kListSize = 5501;

    CIniBook();  // "ブックマーク.ini" in the program folder
    ~CIniBook() override;

    // Fill ids (room for kMaxIds) and return the count.
    int ReadFileIds(int* ids);
    int ReadFilterIds(int* ids);
    int ReadLinkText(int id, int* ids);
    int ReadLinkFilter(int id, int* ids);

    // Append newId to the list under id and write it back. A list that could not take the id
    // whole (its buffer or kMaxIds would overflow) is left untouched: 0. 1 when written.
    int AddLinkText(int id, int newId);
    int AddLinkFilter(int id, int newId);
    // Removes the first idToRemove from the list under id and writes the list back, changed or
    // not; 1 when written.
    int RemoveLinkFilter(int id, int idToRemove);

    // One key of "フィルタＩＤ" or "ファイルＩＤ": the id it names and its value (a filter's
    // name, a file's path).
    struct IdEntry {
        int id = 0;
        std::wstring value;
    };
    // The keys of the section in file order, at most kMaxIds.
    std::vector<IdEntry> ReadFilterEntries();
    std::vector<IdEntry> ReadFileEntries();
    // The base path; empty when missing.
    std::wstring ReadBasePath();
    // Set the base path, a filter's name and a file's path; 1 when written.
    int WriteBasePath(const wchar_t* path);
    int WriteFilterName(int id, const wchar_t* name);
    int WriteFilePath(int id, const wchar_t* path);

    // What HoldWhole found.
    enum class HoldResult {
        Read,        // the file in this format, or no file: the copy holds all of it
        Converted,   // a file in another encoding, read whole through the editor's detection
        Unreadable,  // held by another process, a read error, or bytes no encoding reads whole
    };
    // Reads the file into memory once, a missing file as an empty one. A file without the
    // UTF-16LE mark is held only when the detection of the editor decodes it without loss into
    // a text that is a bookmark file throughout. When it is Unreadable (held by another
    // process, unreadable) the object stays on the file.
    HoldResult HoldWhole();
    // Whether the held copy fits a table of capacity records and every list fits the buffer it
    // is read through, so that nothing of it is cut away when it is read.
    bool FitsTable(int capacity) const;
    // Whether every filter's name, every file's path and the base path of the held copy is
    // shorter than units, so that a record's text of that many units holds it whole with its
    // ending NUL.
    bool ValuesFit(size_t units) const;
    // Holds an empty copy, whatever the file holds: Commit then replaces the whole file.
    void HoldEmpty();
    // Writes the held copy back in one replacement of the file; 1 written, 0 not (the file is
    // then as it was, after the format's one failure box). The copy stays held.
    int Commit();
    bool Held() const { return held_ != nullptr; }

private:
    ProfileLookup ReadValue(const wchar_t* section, const wchar_t* key, std::wstring& value);
    int WriteValue(const wchar_t* section, const wchar_t* key, const wchar_t* value);
    // The key names of the section in file order, at most kMaxIds.
    std::vector<std::wstring> ReadKeyNames(const wchar_t* section);
    int ReadKeys(const wchar_t* section, int* ids);
    std::vector<IdEntry> ReadEntries(const wchar_t* section);
    int ReadList(const wchar_t* section, int id, int* ids);
    int AddToList(const wchar_t* section, int id, int newId);

    std::unique_ptr<CProfileFile> held_;
};
