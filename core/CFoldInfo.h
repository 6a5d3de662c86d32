#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/CFoldEntry.h"

class CEditDoc;

// What the folding print knows of a document: one entry per logical line with its heading
// flag (from the outline expression) and its fold state, and the count of display rows a
// folded print has.
class CFoldInfo {
public:
    // The tab's edit window: the document it shows and its window, which owns the message
    // boxes. Set by the frame when it makes the document; without it nothing is counted.
    void SetEditWindow(CEditDoc* document, HWND window);

    // The entries become count zeroed entries.
    void Init(int count);
    // Marks the lines whose beginning matches the application's outline expression as
    // headings and appends each match to headings.
    void MarkHeadings(std::vector<std::wstring>& headings);
    // The display rows of a folded print.
    int CountRows() const;

    std::vector<CFoldEntry> entries;

private:
    uint32_t FoldStateOf(int y) const;
    void ShowRegexError(const char* message, int code, const char* what) const;

    CEditDoc* document_ = nullptr;
    HWND window_ = nullptr;
};
