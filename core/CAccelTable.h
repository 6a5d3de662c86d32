#pragma once

#include <windows.h>

// The key bindings: up to 300 accelerator records {flags, key, command} filled from index 0
// without gaps; the records beyond the count are all zero.
class CAccelTable {
public:
    static constexpr int kMaxEntries = 300;
    static constexpr int kDefaultCount = 55;
    static constexpr int kKeyTextSize = 256;

    CAccelTable();

    // Stores the binding at the end and returns its index, or -1 when 300 are stored. The
    // 300th binding is still taken, after telling the user that it is the last one.
    int Add(WORD command, WORD key, BYTE flags);
    // Gives the first binding of key with exactly these flags the command; its index, or -1
    // when the key is not bound.
    int Change(WORD command, WORD key, BYTE flags);
    // Removes the first binding of key with exactly these flags, moving the later ones down;
    // 1 removed, 0 not found.
    int Remove(WORD key, BYTE flags);
    // Empties the table.
    void Clear();
    // Adds the program's 55 default bindings in their fixed order.
    void AddDefaults();

    // The text shown after a menu caption for the first binding of command: a TAB, the
    // modifiers and the key's name ("\tShift+Ctrl+Z"); empty when the command has no
    // binding. The result is the table's own buffer, valid until the next call.
    const wchar_t* GetKeyText(WORD command);

    // A new accelerator table of all 300 records (the zero records after the count
    // included), or null when Windows cannot make one. The caller owns it.
    HACCEL CreateHandle() const;

    // The name of a virtual key ("A", "F5", "PgUp", "Left", "Num 7"), or null for a key without
    // one.
    static const wchar_t* KeyName(WORD key);

    ACCEL entries[kMaxEntries];
    int count;
    wchar_t keyText[kKeyTextSize];
};
