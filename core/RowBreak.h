#pragma once

#include <cstdint>
#include <vector>

// Shared by the grid and DirectWrite layouts: the characters (clusters) placed on the row
// being filled, and the line-breaking rules that may move the row's end back.

struct RowCell {
    int32_t start;   // index of the character in the text being walked
    int32_t length;  // its units
    float width;     // its advance in the walk's unit (columns, pixels or DirectWrite units)
};

struct KinsokuTables {
    const wchar_t* lineEnd;    // characters that must not end a row (NUL-terminated)
    const wchar_t* lineStart;  // characters that must not start a row (NUL-terminated)
};

// The row is to end with cells[last] and is `width` wide up to and including it. Moves the
// end back, character by character, while the row would end with a character of the
// line-end table, then while the next row would start with one of the line-start table.
// When that would leave the row empty, the end stays where it was. units[cell.start] is the
// first unit of a cell, units[start + length] the unit after it. Returns the new last cell
// and narrows width to match.
size_t ApplyKinsoku(const std::vector<RowCell>& cells, size_t last, float& width, const wchar_t* units,
                    const KinsokuTables& tables);
