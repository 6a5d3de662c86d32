#include "search/BookmarkTable.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

void CopyCut(wchar_t (&target)[BookmarkItem::kTextSize], const wchar_t* text)
{
    wmemset(target, L'\0', BookmarkItem::kTextSize);
    if (text) {
        wcsncpy(target, text, BookmarkItem::kTextSize - 1);
    }
}

}  // namespace

BookmarkTable::BookmarkTable()
{
    Clear();
}

void BookmarkTable::Clear()
{
    std::fill(std::begin(items), std::end(items), BookmarkItem{});
    count = 0;
}

BookmarkItem* BookmarkTable::Append(int64_t key, int32_t kind, int32_t id, const wchar_t* text, const wchar_t* path)
{
    if (Full()) {
        return nullptr;
    }
    BookmarkItem& record = items[count++];
    record.key = key;
    record.kind = kind;
    record.id = id;
    CopyCut(record.text, text);
    CopyCut(record.path, path);
    return &record;
}

void BookmarkTable::RemoveAt(int index)
{
    if (index < 0 || index >= count) {
        return;
    }
    std::copy(items + index + 1, items + count, items + index);
    items[count - 1] = BookmarkItem{};
    --count;
}

BookmarkItem* BookmarkTable::FindKey(int64_t key)
{
    // Keys are given out in increasing order and records keep their order: the used records
    // are sorted by key.
    BookmarkItem* end = items + count;
    BookmarkItem* found = std::lower_bound(items, end, key, [](const BookmarkItem& record, int64_t wanted) {
        return record.key < wanted;
    });
    return found != end && found->key == key ? found : nullptr;
}

const BookmarkItem* BookmarkTable::FindKey(int64_t key) const
{
    return const_cast<BookmarkTable*>(this)->FindKey(key);
}

int BookmarkTable::IndexOf(const BookmarkItem* record) const
{
    if (record < items || record >= items + count) {
        return -1;
    }
    return static_cast<int>(record - items);
}
