#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One file in the program's own profile format (see ProfileEx.h), read whole and parsed once,
// looked up and changed in memory, and written back whole in one replacement: a record of a
// hundred keys costs one read and one write, not one of each per key. Lookups and changes
// follow the format's rules exactly: the first section of a name counts, the first line of a
// key in it counts, a changed key keeps its place, a new key goes to the end of its section
// and a new section to the end of the file, and empty lines are dropped on writing.
class CProfileFile {
public:
    // What Load found.
    enum class LoadResult {
        Read,    // the file was read (a missing file reads as an empty one)
        Shared,  // held by another process: nothing read
        Failed,  // unreadable or no memory (after its box): nothing read
    };

    CProfileFile();
    ~CProfileFile();
    CProfileFile(const CProfileFile&) = delete;
    CProfileFile& operator=(const CProfileFile&) = delete;

    // Reads path whole, replacing what the object held.
    LoadResult Load(const wchar_t* path);
    // Takes length units of text (without a byte-order mark) as the whole file, replacing what
    // the object held: a file that was read and decoded some other way.
    LoadResult LoadText(std::unique_ptr<wchar_t[]> text, size_t length);

    // The value of key in section; false when the section or key is missing.
    bool Find(std::wstring_view section, std::wstring_view key, std::wstring_view& value) const;
    // The keys of section in file order (a key counted once per line, as the file lists them).
    std::vector<std::wstring_view> Keys(std::wstring_view section) const;

    // Sets key of section to value in memory. A key holding ">" or a line break, and a
    // section or value holding a line break, are refused (false): the format could not read
    // them back.
    bool Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);

    // The whole file as it would be written: byte-order mark, every line ended by CR LF.
    std::wstring Compose() const;
    // Writes the file in one replacement (CAtomicFile); ERROR_SUCCESS or the Win32 error.
    // Out of memory while composing shows its box and gives ERROR_NOT_ENOUGH_MEMORY.
    DWORD Save(const wchar_t* path) const;
    // Save with the format's one failure box, "エラー：編集中.ini オープンに失敗しました" (none
    // for a file held by another process, which is never reported); true when written.
    bool Write(const wchar_t* path) const;

private:
    struct Slot {
        bool added = false;  // a line added by Set (in the section's added list)
        size_t index = 0;    // into lines_, or into the section's added list
    };
    struct Section {
        std::wstring name;
        size_t header = 0;  // line of "[name]", or npos for a section added by Set
        size_t end = 0;     // the line after the section's last line
        std::unordered_map<std::wstring, Slot> keys;
        std::vector<std::wstring_view> added;
    };

    // The first section of that name, indexed on first use; null when the file has none
    // and create is false.
    const Section* FindSection(std::wstring_view name) const;
    Section* SectionFor(std::wstring_view name, bool create);
    void IndexSection(Section& section) const;
    std::wstring_view Store(std::wstring text);

    std::unique_ptr<wchar_t[]> text_;
    // Every non-empty line of the file as read, or as replaced by Set.
    std::vector<std::wstring_view> lines_;
    // Texts of lines that Set made; a deque keeps them in place as it grows.
    std::deque<std::wstring> storage_;
    mutable std::vector<std::unique_ptr<Section>> sections_;
    // Sections added by Set, in the order they were added.
    std::vector<Section*> newSections_;
};
