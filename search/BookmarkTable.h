#pragma once

#include <cstdint>

#include "search/BookmarkItem.h"

// The records of the bookmark tree in insertion order, at most 500, the root included. The
// used records come first; every record after them is free. Keys are given out in increasing
// order, so the used records are sorted by key.
class BookmarkTable {
public:
    static constexpr int kCapacity = 500;

    // Every record free.
    BookmarkTable();

    // Every record free again and the count 0.
    void Clear();
    bool Full() const { return count >= kCapacity; }
    // Appends a record (texts cut to 259 units); nullptr when the table is full.
    BookmarkItem* Append(int64_t key, int32_t kind, int32_t id, const wchar_t* text, const wchar_t* path);
    // Removes the record at index: the later records move down by one, the last slot is free.
    void RemoveAt(int index);
    // The record with key, or nullptr.
    BookmarkItem* FindKey(int64_t key);
    const BookmarkItem* FindKey(int64_t key) const;
    // The index of the record, or -1 when it is not one of the table's.
    int IndexOf(const BookmarkItem* record) const;

    BookmarkItem items[kCapacity];
    int32_t count = 0;
};
