#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/UpdateFlags.h"
#include "win/CListBox.h"
#include "win/CWnd.h"

class CEditView;
class CMacroRecorder;
class CViewProgram;
class CWordList;
struct CWordEntry;

// A trigger prefix (empty for the default filter) and the kinds it lets through: up to nine,
// ended by the sentinel -1; 8 in the list lets every kind of 8 or more through.
struct CCompletionFilter {
    static constexpr int kKinds = 10;
    std::wstring prefix;
    int32_t kinds[kKinds] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// The word-completion popup of one frame: a list of the application's words that begin with
// the characters typed since a word started, shown under the caret. It never takes the focus;
// the edit executor offers it every command from the user first (OnCommand).
class CComplement : public CWnd {
public:
    static constexpr int kListId = 227;
    static constexpr int kAutoKind = 7;

    explicit CComplement(CViewProgram& owner) : program(&owner) {}
    ~CComplement() override;

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The list box filling the popup and the default filter; 1.
    int CreateListBox();
    // The filter stack again: the default filter and one per trigger prefix of the settings.
    void ResetFilter();

    // The completion hook of the pane's edit executor: true when the command was consumed.
    bool OnCommand(CEditView& pane, uint32_t command, WPARAM wParam, UpdateFlags& flags);
    // Command 10363: the word before the caret opens the list.
    void UpdateCandidates(CEditView& pane);
    // A printable character about to be typed; starting says it begins the completion.
    void OnChar(wchar_t character, bool starting, CEditView& pane);
    // Whether a trigger prefix ends with the typed character; then its filter becomes active
    // and the list shows every word of its kinds.
    bool MatchPrefixFilter(wchar_t character, CEditView& pane);
    // The ASCII word characters right before the caret become the typed prefix.
    void ExtractPrefix(CEditView& pane);
    // The popup under the caret's row, shown without activation.
    void PositionPopup(CEditView& pane);
    void FillList();
    void NarrowList();
    void WidenList();
    void WidenRange(int32_t& outFirst, int32_t& outLast);
    // The filter of that prefix with the kind appended; a new one when the prefix is new.
    void FindOrAddFilter(const wchar_t* prefix, int32_t kind);

    // What a recording keeps of an accepted word: the rest of the word after the typed
    // prefix; when the word's stored form differs from what was typed, the typed characters
    // are taken back first, so that playing the macro leaves the same text.
    static void RecordAccepted(CMacroRecorder& macro, const std::wstring& word, const std::wstring& typed);

    // The popup ends its completion and empties its list, whose items point into the
    // application's word list: called before the word list changes.
    void ForgetWords();

    // Hides the popup; completion ends.
    void Hide();
    bool Passes(int32_t kind) const;
    // The word of the selected item; null when nothing is selected.
    const CWordEntry* SelectedEntry() const;
    int ItemCount() const;
    int Selection() const;
    void Select(int index);
    // The list's words in item order.
    std::vector<std::wstring> Items() const;

    int32_t sentinelKind = -1;
    int32_t pageStep = 9;
    CListBox listBox;
    HBRUSH background = nullptr;
    int32_t active = 0;
    std::wstring prefix;
    int32_t prefixLength = 0;
    int32_t first = -1;
    int32_t last = -1;
    int32_t previousFirst = -1;
    int32_t previousLast = -1;
    int32_t caretRow = 0;
    std::vector<CCompletionFilter> filters;
    int32_t activeFilter = 0;
    CWordList* wordList = nullptr;
    // The program whose settings and modes the popup follows.
    CViewProgram* program = nullptr;
    // Pixels kept between the caret's row and the popup for the quick hint.
    int32_t hintGap = 18;

private:
    // Scans the range from first for the entries that begin with the prefix, stopping at the
    // first entry beyond it; false when none matches.
    bool FindRange(int32_t from, int32_t to);
    bool Matches(const CWordEntry& entry) const;
    void AddItem(int index, int at);
    void MoveSelection(int by);
    // BackSpace while active.
    void OnBackSpace();
    // Whether the range holds only the word typed in full.
    bool TypedInFull() const;
    void DrawItem(const DRAWITEMSTRUCT& item);
    void OnDestroy();
};
