#include "core/CRowList.h"

#include <algorithm>
#include <new>

#include "core/CArena.h"

namespace {

const CRowInfo kFirstRecord = {0, 0, 0.0f};

CRowInfo* NewRecords(size_t count)
{
    return static_cast<CRowInfo*>(::operator new(count * sizeof(CRowInfo)));
}

}  // namespace

CRowList::CRowList(const CRowList& other)
{
    *this = other;
}

CRowList& CRowList::operator=(const CRowList& other)
{
    if (this == &other) {
        return *this;
    }
    if (other.InPlace()) {
        Release();
        size_ = other.size_;
        second_ = other.second_;
        return *this;
    }
    Assign(other.block_.records, other.size_);
    return *this;
}

CRowList& CRowList::operator=(std::initializer_list<CRowInfo> records)
{
    Assign(records.begin(), records.size());
    return *this;
}

CRowList& CRowList::operator=(const std::vector<CRowInfo>& records)
{
    Assign(records.data(), records.size());
    return *this;
}

void CRowList::Assign(const CRowInfo* records, size_t count)
{
    if (count <= kInPlace) {
        clear();
        for (size_t k = 0; k < count; ++k) {
            push_back(records[k]);
        }
        return;
    }
    CRowInfo* block = NewRecords(count);
    block[0] = kFirstRecord;
    std::copy(records + 1, records + count, block + 1);
    Release();
    size_ = static_cast<uint32_t>(count);
    block_.records = block;
    block_.capacity = static_cast<uint32_t>(count);
}

size_t CRowList::capacity() const
{
    return InPlace() ? kInPlace : BlockCapacity();
}

const CRowInfo& CRowList::operator[](size_t index) const
{
    if (!InPlace()) {
        return block_.records[index];
    }
    return index == 0 ? kFirstRecord : second_;
}

void CRowList::Release()
{
    if (!InPlace() && !(block_.capacity & kBorrowed)) {
        ::operator delete(block_.records);
    }
    size_ = 0;
    second_ = CRowInfo{};
}

void CRowList::clear()
{
    Release();
}

void CRowList::Grow(size_t capacity)
{
    if (!InPlace() && BlockCapacity() >= capacity) {
        return;
    }
    CRowInfo* records = NewRecords(capacity);
    for (size_t k = 0; k < size_; ++k) {
        records[k] = (*this)[k];
    }
    const uint32_t size = size_;
    Release();
    size_ = size;
    block_.records = records;
    block_.capacity = static_cast<uint32_t>(capacity);
}

void CRowList::push_back(const CRowInfo& record)
{
    if (size_ < kInPlace) {
        if (size_ == 1) {
            second_ = record;
        }
        ++size_;
        return;
    }
    if (size_ == kInPlace || BlockCapacity() == size_) {
        // A block is made for the third record, and doubled as the line grows.
        Grow(size_ == kInPlace ? 4 : static_cast<size_t>(size_) * 2);
    }
    block_.records[size_] = record;
    ++size_;
}

void CRowList::resize(size_t count)
{
    if (count <= size_) {
        if (count <= kInPlace && !InPlace()) {
            const CRowInfo second = count == kInPlace ? block_.records[1] : CRowInfo{};
            Release();
            size_ = static_cast<uint32_t>(count);
            second_ = second;
        } else {
            size_ = static_cast<uint32_t>(count);
        }
        return;
    }
    while (size_ < count) {
        push_back(CRowInfo{});
    }
}

void CRowList::shrink_to_fit()
{
    if (InPlace() || BlockCapacity() == size_ || (block_.capacity & kBorrowed)) {
        return;
    }
    CRowInfo* records = NewRecords(size_);
    std::copy(block_.records, block_.records + size_, records);
    ::operator delete(block_.records);
    block_.records = records;
    block_.capacity = size_;
}

void CRowList::Assign(const CRowInfo* records, size_t count, CArena& arena)
{
    if (count <= kInPlace) {
        Assign(records, count);
        return;
    }
    CRowInfo* block = arena.Allocate<CRowInfo>(count);
    block[0] = kFirstRecord;
    std::copy(records + 1, records + count, block + 1);
    Release();
    size_ = static_cast<uint32_t>(count);
    block_.records = block;
    block_.capacity = static_cast<uint32_t>(count) | kBorrowed;
}

void CRowList::MoveInto(CArena& arena)
{
    if (InPlace() || (block_.capacity & kBorrowed)) {
        return;
    }
    CRowInfo* records = arena.Allocate<CRowInfo>(size_);
    std::copy(block_.records, block_.records + size_, records);
    ::operator delete(block_.records);
    block_.records = records;
    block_.capacity = size_ | kBorrowed;
}
