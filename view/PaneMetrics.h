#pragma once

#include <cstdint>

class CDocFormat;

// Sizes that the pane, its caret and its painters derive from the document's format.

// Columns of the line-number margin: the digits and, when they are shown, the separator.
int MarginColumns(const CDocFormat& format);
// Pixels from the top of one display row to the next.
int RowHeight(const CDocFormat& format);

// What fits into a text area of a pane.
struct PaneCounts {
    int32_t drawColumns = 1;
    int32_t drawRows = 1;
    int32_t fullColumns = 1;
    int32_t fullRows = 1;
};

// The columns and rows of a text area of textWidth by rowAreaHeight pixels (the ruler already
// taken off) with the given column width. A pane narrower or lower than its margin, bars or
// ruler still counts one column and one row, so no caller divides by zero or draws with a
// negative size.
PaneCounts ComputePaneCounts(int textWidth, int rowAreaHeight, float charWidth, const CDocFormat& format);
