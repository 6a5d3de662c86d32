#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/CRowInfo.h"

class CArena;

// The row records of a line (see CRowInfo), kept small because a document holds one list per
// line: record 0 is always {0, 0, 0} and is not stored, a line of one row keeps its second
// record in place, and only a line of more rows has a block of its own (from the heap, or from
// the arena of the document's text when the line was laid out as the document was read).
// Reads look like those of a vector; records are added, dropped and replaced whole.
class CRowList {
public:
    class Iterator {
    public:
        Iterator(const CRowList* list, size_t index) : list_(list), index_(index) {}
        const CRowInfo& operator*() const { return (*list_)[index_]; }
        const CRowInfo* operator->() const { return &(*list_)[index_]; }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

    private:
        const CRowList* list_;
        size_t index_;
    };

    CRowList() = default;
    CRowList(const CRowList& other);
    CRowList& operator=(const CRowList& other);
    CRowList& operator=(std::initializer_list<CRowInfo> records);
    CRowList& operator=(const std::vector<CRowInfo>& records);
    ~CRowList() { Release(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Records the list holds room for (record 0 counted).
    size_t capacity() const;
    const CRowInfo& operator[](size_t index) const;
    const CRowInfo& back() const { return (*this)[size_ - 1]; }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size_); }

    // Appends a record; the first record of a list is {0, 0, 0} whatever is passed. Raises
    // std::bad_alloc when no memory is left.
    void push_back(const CRowInfo& record);
    void clear();
    // Keeps the first count records, or adds zero records up to count.
    void resize(size_t count);
    void shrink_to_fit();
    // Takes the records (record 0 included), in a block of the arena when they do not fit in
    // place; the arena must outlive the list.
    void Assign(const CRowInfo* records, size_t count, CArena& arena);
    // Moves a block of the heap into the arena, which must outlive the list.
    void MoveInto(CArena& arena);

private:
    // The block of a list of more than two records: its records (record 0 included), how many
    // it holds, and whether it belongs to an arena (never freed here).
    struct __attribute__((packed, aligned(4))) Block {
        CRowInfo* records;
        uint32_t capacity;
    };
    static constexpr uint32_t kBorrowed = 0x80000000u;
    static constexpr size_t kInPlace = 2;

    bool InPlace() const { return size_ <= kInPlace; }
    size_t BlockCapacity() const { return block_.capacity & ~kBorrowed; }
    void Release();
    // Makes the list a block of at least `capacity` records holding its records.
    void Grow(size_t capacity);
    void Assign(const CRowInfo* records, size_t count);

    uint32_t size_ = 0;
    union {
        CRowInfo second_ = {};  // record 1 of a list of at most two records
        Block block_;
    };
};
