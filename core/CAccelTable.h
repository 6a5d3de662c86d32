#pragma once

#include <windows.h>

// The key bindings: up to 300 accelerator records {flags, key, command} filled from index 0
// without gaps; the records beyond the count are all zero.
class CAccelTable {
public:
    static constexpr int kMaxEntries = 300;

    CAccelTable();

    // Stores the binding at the end and returns its index, or -1 when 300 are stored. The
    // 300th binding is still taken, after telling the user that it is the last one.
    int Add(WORD command, WORD key, BYTE flags);
    // Empties the table.
    void Clear();

    ACCEL entries[kMaxEntries];
    int count;
    wchar_t keyText[256];
};
