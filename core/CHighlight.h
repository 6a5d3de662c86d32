#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "core/CHighlightEntry.h"
#include "core/CHighlightLines.h"
#include "core/CHighlightState.h"

class CDocLine;
class CEditDoc;

// The highlight definition of a document, read from a ".hlt" file: the words that open and
// close comments, strings and HTML constructs (delimiters, in file order), the reserved
// words (keywords, sorted) and the words that start an escape inside a string (escapes,
// sorted); and the scanner that gives every character its HighlightKind from it.
//
// The scanner works on two levels. Painters and printers run the per-position state machine
// (SetState with a line's start state, then MatchKeyword and MatchClose at every index).
// Each line also keeps a summary (ScanLine): the state at its end for each state that a
// line can start in (only block comments carry over), so the start state of the next line
// is one look-up (ScanChars) and PropagateState walks lines in constant time each. The
// scanner's methods are const: every scan keeps its working values in its own state.
class CHighlight {
public:
    CHighlight();

    // Builds the definition from a file; the path may be relative to the program folder
    // (".\"). A file that cannot be read leaves the lists empty: 0, after its message box
    // unless tellFailure is false; 1 when the file was read.
    int Load(const wchar_t* path, bool tellFailure = true);
    // Reads the word pairs of a definition file into the lists. 1 when read, 0 (after its
    // message box, when tellFailure) when the file cannot be read.
    int ReadFile(const wchar_t* fullPath, bool tellFailure = true);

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

    // The scanner.

    // Makes a state for the start of a line: block comment kinds (1, 3, 5) take their
    // opener, as if it had just been passed; every other kind is plain text.
    void SetState(HighlightKind kind, CHighlightState& state) const;
    // Opens the construct, reserved word or escape that begins at text[i].
    void MatchKeyword(const wchar_t* text, int i, CHighlightState& state) const;
    // Counts text[i] as passed and closes the construct whose closing word ends at it.
    void MatchClose(const wchar_t* text, int i, CHighlightState& state) const;
    // Summarises a line (zero-terminated text, end-of-line characters included) into events.
    void ScanLine(const wchar_t* text, CScanEvents& events) const;
    // Advances the state from the start of line y to the start of the next line.
    void ScanChars(CHighlightLines& lines, int y, CHighlightState& state) const;
    // Recomputes the start states of the lines y1 + 1 to y2 from the stored start state of
    // line y1, then goes on beyond y2 only while start states change.
    void PropagateState(CHighlightLines& lines, int y1, int y2) const;
    // Summarises every line and stores every start state.
    void RescanAll(CHighlightLines& lines) const;
    // The same over the owner document; line is its line number y1.
    void PropagateState(CDocLine* line, int y1, int y2) const;
    void RescanAll() const;

    CEditDoc* GetOwner() const { return owner_; }
    void SetOwner(CEditDoc* owner) { owner_ = owner; }

private:
    using EntryList = std::vector<CHighlightEntry>;

    void FindBlockCommentOpeners();
    static CHighlightEntry MakeEntry(int kind, const wchar_t* word);
    static void Append(EntryList& list, const CHighlightEntry& entry, int memoryErrorCode);
    static int FindIn(const EntryList& list, const std::bitset<65536>& firstUnits, const wchar_t* text);
    static void SortList(EntryList& list);

    int FindKeyword(const wchar_t* text, int i) const;
    // MatchKeyword, with or without the reserved words.
    void Open(const wchar_t* text, int i, CHighlightState& state, bool withKeywords) const;
    bool KeywordHidesDelimiter(const CHighlightEntry& keyword) const;
    void UpdateKeywordsHideDelimiters();
    bool EndsAtWordBoundary(const wchar_t* text, int end) const;
    // The colouring protocol without drawing over a line's visible text; reserved words are
    // looked up only when they can hide a delimiter.
    void RunLine(const wchar_t* text, int visibleLength, CHighlightState& state) const;
    int SkipInertUnits(const wchar_t* text, int i, int visibleLength, CHighlightState& state) const;
    // The kind that the next line starts in after a line that ended in this state.
    HighlightKind CarriedKind(const CHighlightState& state) const;
    HighlightKind EndKind(const wchar_t* text, int visibleLength, HighlightKind start) const;
    HighlightKind SummarisedEndKind(CHighlightLines& lines, int y, HighlightKind start) const;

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
    // A reserved word hides the delimiters that begin inside it. When no reserved word holds
    // the first unit of a delimiter after its own first unit, reserved words cannot change
    // where constructs open and close, and the line summaries skip looking them up.
    bool keywordsHideDelimiters_ = false;
};
