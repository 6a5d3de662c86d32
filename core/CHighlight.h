#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "core/CHighlightEntry.h"

class CEditDoc;

// The highlight definition of a document, read from a ".hlt" file: the words that open and
// close comments, strings and HTML constructs (delimiters, in file order), the reserved
// words (keywords, sorted) and the words that start an escape inside a string (escapes,
// sorted).
class CHighlight {
public:
    CHighlight();

    // Builds the definition from a file; the path may be relative to the program folder
    // (".\"). A file that cannot be read leaves the lists empty.
    void Load(const wchar_t* path);
    // Reads the word pairs of a definition file into the lists. 1 when read, 0 (after its
    // message box) when the file cannot be read.
    int ReadFile(const wchar_t* fullPath);

    void AddDelimiter(int kind, const wchar_t* word);
    void AddKeyword(int kind, const wchar_t* word);
    void AddEscape(int kind, const wchar_t* word);
    void Sort();
    void Clear();

    CHighlightEntry GetDelimiter(int index) const;
    CHighlightEntry GetKeyword(int index) const;
    CHighlightEntry GetEscape(int index) const;
    int GetDelimiterCount() const { return static_cast<int>(delimiters_.size()); }
    int GetKeywordCount() const { return static_cast<int>(keywords_.size()); }
    int GetEscapeCount() const { return static_cast<int>(escapes_.size()); }
    // The delimiter index of the word that opens block comment 1, 2 or 3 (kinds 1, 3, 5),
    // or -1 when the definition has none.
    int GetBlockCommentOpener(int comment) const { return blockCommentOpeners_[comment]; }

    // The first delimiter (in list order) whose word the zero-terminated text begins with; -1 when none.
    int FindDelimiter(const wchar_t* text) const;
    // The first escape (in sorted order) whose word the text begins with; -1 when none.
    int FindEscape(const wchar_t* text) const;

    CEditDoc* GetOwner() const { return owner_; }
    void SetOwner(CEditDoc* owner) { owner_ = owner; }

private:
    using EntryList = std::vector<CHighlightEntry>;

    void FindBlockCommentOpeners();
    static CHighlightEntry MakeEntry(int kind, const wchar_t* word);
    static void Append(EntryList& list, const CHighlightEntry& entry, int memoryErrorCode);
    static int FindIn(const EntryList& list, const std::bitset<65536>& firstUnits, const wchar_t* text);
    static void SortList(EntryList& list);

    CEditDoc* owner_ = nullptr;
    EntryList delimiters_;
    EntryList keywords_;
    EntryList escapes_;
    int blockCommentOpeners_[3] = {-1, -1, -1};
    // The first units of the words of each list: most positions of a text begin no word, and
    // this answers them without walking the list.
    std::bitset<65536> delimiterFirstUnits_;
    std::bitset<65536> keywordFirstUnits_;
    std::bitset<65536> escapeFirstUnits_;
};
