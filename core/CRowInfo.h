#pragma once

// One boundary of a line's display rows. A line of n rows has n + 1 records: record 0 is
// {0, 0, 0}, and record r holds the index where row r starts together with the columns and
// pixel width of row r - 1.
struct CRowInfo {
    int start = 0;
    int columns = 0;
    float width = 0.0f;
};
