#pragma once

#include <cstdint>

// The kinds of bookmark node.
enum BookmarkKind : int32_t {
    kBookNone = -1,
    kBookRoot = 1,
    kBookFilter = 2,
    kBookFile = 3,
};

// One node of the bookmark tree: the root, a filter (a group the user names) or a file. Its
// key links the tree item (the item's lParam) to the record; its id is the number the
// bookmark file stores, counted apart for files and for the root and filters. A free record
// reads -1 in every numeric field.
struct BookmarkItem {
    static constexpr int kTextSize = 260;

    int64_t key = -1;
    int32_t kind = kBookNone;
    int32_t id = -1;
    wchar_t text[kTextSize] = {};  // the filter's name, or the file's name with its extension
    wchar_t path[kTextSize] = {};  // the file's full path; empty for the root and filters

    bool IsFree() const { return id == -1 && key == -1; }
};
