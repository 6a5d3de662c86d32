#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CEditDoc;

// One word of the completion list and its kind: 1 to 6 come from word files and choose an
// icon and the filters the word passes, 7 marks words collected from texts, any other
// number shows the icon of the "other" words.
struct CWordEntry {
    std::wstring word;
    int32_t kind = 0;
};

// The words that completion offers, one list for the whole application. After every addition
// the list is sorted case-insensitively (LessNoCase), which the popup's prefix scan relies on.
class CWordList {
public:
    static constexpr int32_t kAutoKind = 7;
    static constexpr int kExtraCharsMax = 9;

    // A word file: records of a decimal kind and a word, separated by any white space. 1 when
    // it was read to its end; 0 when it cannot be read or a kind is not a number (the records
    // before it stay).
    int LoadWordFile(const wchar_t* path);
    // Any text file: its identifiers become words of the automatic kind. 1 when read, 0 when
    // the file cannot be read; no message either way.
    int LoadAutoDictionaryFile(const wchar_t* path);
    // The identifiers of a document, line by line.
    void BuildAutoDictionary(const CEditDoc& document);

    // Sorts exactly, drops duplicates, sorts in the popup's order; 1.
    int Sort();
    // On a list in LessExact order: a word equal to the one kept before it is dropped when it
    // has the same kind or is automatic. 1.
    int RemoveDuplicates();

    static bool LessNoCase(const CWordEntry& a, const CWordEntry& b);
    static bool LessExact(const CWordEntry& a, const CWordEntry& b);

    // At most kExtraCharsMax characters that count as word characters besides the ASCII
    // letters, digits and the underscore; the rest of text is ignored.
    void SetExtraWordChars(const wchar_t* text);
    bool IsWordChar(wchar_t c) const;
    // Appends the identifiers of length characters of text as automatic words; a word running
    // to the end of the text is ended there too. Does not sort.
    void CollectWords(const wchar_t* text, size_t length, int memoryCode);

    wchar_t extraWordChars[kExtraCharsMax + 1] = {};
    std::vector<CWordEntry> entries;

private:
    void Append(std::wstring word, int32_t kind, int memoryCode);
};
