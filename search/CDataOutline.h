#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/OutlineEntry.h"
#include "win/CListBox.h"
#include "win/CWnd.h"

class CEditDoc;
class CFmtSettings;
class CSearchHost;
class CSearchWindow;

// The outline list of one edit window (window class "OUTLINE_VIEW" holding list box 221): the
// headings that the outline expression of the format settings finds in the document, in line
// order. The window is a child of its edit window until the side panel's outline page shows
// it. Choosing an entry puts the caret at the start of its line in the middle of the pane.
class CDataOutline : public CWnd {
public:
    static constexpr int kListBoxId = 221;

    // The object only; Create makes its windows.
    explicit CDataOutline(CSearchWindow* owner);
    ~CDataOutline() override;
    CDataOutline(const CDataOutline&) = delete;
    CDataOutline& operator=(const CDataOutline&) = delete;

    // Creates the list window as a hidden child of the edit window, with its list box; false
    // after the box that says which could not be made.
    bool Create();

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Fills the entries from the edit window's document with the application's settings.
    void Analyse();
    // The analysis itself: the entries from document as settings say, message boxes owned by
    // owner. An invalid expression leaves the entries as they were; an error of the matcher
    // (a subject longer than it can take included) keeps what was found before it.
    void AnalyseDocument(const CEditDoc& document, const CFmtSettings& settings, HWND owner);
    // Appends an entry, its text cut to OutlineEntry::kMaxText units.
    void AddEntry(uint32_t line, const wchar_t* text, size_t length);
    // The list box emptied and filled with the text of every entry.
    void FillListBox();
    // The list window hidden and made a child of parent (the outline page, or the edit window
    // when no page shows it).
    void MoveTo(HWND parent);
    // The caret to the start of the entry's line, that line in the middle of the active pane
    // (a line beyond the document's end after edits: its last line). Nothing without a moving
    // part (the web renderer).
    void ChooseEntry(int index);

    CSearchWindow* editWnd = nullptr;
    // The program: the caption of the analysis's boxes, the settings it reads; the edit
    // window's, null without one.
    CSearchHost* host = nullptr;
    std::vector<OutlineEntry> entries;
    // The list index the user chose last.
    int storedIndex = -1;
    CListBox listBox;

private:
    // The caption of the analysis's boxes: the program's title, empty without a host.
    const wchar_t* Caption() const;
    void OnSize(int width, int height);
};
