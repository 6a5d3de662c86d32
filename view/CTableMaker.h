#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a table code such as "#(2, 3)(4)" from one line (the column widths, then the row
// heights, in characters) and builds the ruled table of "+", "-" and "|" that replaces the
// line, indented to the display column of the "#". Made on the stack of the command.
class CTableMaker {
public:
    // The table must stay below this many lines.
    static constexpr int64_t kMaxTotalHeight = 1000;

    CTableMaker() = default;
    ~CTableMaker();
    CTableMaker(const CTableMaker&) = delete;
    CTableMaker& operator=(const CTableMaker&) = delete;

    // Reads the code from the line's text (up to its first NUL, line end included): 0 when
    // it was read, possibly with empty lists; -1 after its message box.
    int32_t Parse(const wchar_t* lineText);
    // The table text: every line but the last ends with CR LF.
    std::wstring Build() const;
    // Parses the line and checks that both lists hold a number, that the table fits in
    // wrapColumns and that it is not too high; the table text, or an empty text after the
    // message box of the first check that failed.
    std::wstring Make(const wchar_t* lineText, int32_t wrapColumns);

    // 1 + Σ (width + 1) and 1 + Σ (height + 1): the columns and lines the table takes.
    int64_t TotalWidth() const { return totalWidth_; }
    int64_t TotalHeight() const { return totalHeight_; }

    std::vector<int32_t> columnWidths;
    std::vector<int32_t> rowHeights;
    std::wstring codeLine;
    int32_t indent = -1;

private:
    // Reads one number list that starts at the "(" at pos (or at the end of the code), adding
    // each number + 1 to total; pos ends on its ")". False on a syntax error.
    bool ParseList(size_t& pos, std::vector<int32_t>& list, int64_t& total, int memoryCode);

    int64_t totalWidth_ = 1;
    int64_t totalHeight_ = 1;
};
