#include "core/BasicString.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/CSystemCalls.h"

namespace {

// Allocation sites of the out-of-memory report.
constexpr int kDefaultMemory = 8001;
constexpr int kFillMemory = 8002;
constexpr int kTextMemory = 8003;
constexpr int kRangeMemory = 8004;
constexpr int kCopyMemory = 8005;
constexpr int kAssignMemory = 8006;
constexpr int kReserveMemory = 8007;

// Codes of the string's own position and length reports.
constexpr int kBadRange = 8101;
constexpr int kBadReserve = 8106;
constexpr int kBadResize = 8107;
constexpr int kBadDelete = 8108;
constexpr int kBadInsert = 8109;
constexpr int kBadReplace = 8117;
constexpr int kAppendTextTooLong = 8052;
constexpr int kAppendStringTooLong = 8053;

// A count with its top bit set is a negative count that went through size_t.
constexpr size_t kMaxCount = static_cast<size_t>(PTRDIFF_MAX);

void ShowStringError(const wchar_t* category, int code)
{
    wchar_t text[64] = {};
    swprintf(text, 64, L"%ls=%d", category, code);
    CSystemCalls::Get().MessageBoxW(nullptr, text, L"エラー", MB_OK);
}

wchar_t* Allocate(size_t units, int code)
{
    if (units > SIZE_MAX / sizeof(wchar_t)) {
        FatalStringMemoryError(code);
    }
    void* memory = ::operator new(units * sizeof(wchar_t), std::nothrow);
    if (!memory) {
        FatalStringMemoryError(code);
    }
    return static_cast<wchar_t*>(memory);
}

void Free(wchar_t* buffer)
{
    ::operator delete(buffer);
}

void CopyUnits(wchar_t* to, const wchar_t* from, size_t count)
{
    if (count) {
        std::wmemcpy(to, from, count);
    }
}

void MoveUnits(wchar_t* to, const wchar_t* from, size_t count)
{
    if (count) {
        std::wmemmove(to, from, count);
    }
}

size_t TextLength(const wchar_t* text)
{
    return text ? std::wcslen(text) : 0;
}

// Capacity of a new buffer for a text of length units; saturates so that an impossible
// length fails in the allocator instead of wrapping around.
size_t CapacityFor(size_t length)
{
    if (length >= SIZE_MAX - 1) {
        return SIZE_MAX;
    }
    return length + 1 > BasicString<wchar_t>::kMinCapacity ? length + 1 : BasicString<wchar_t>::kMinCapacity;
}

// Doubles capacity until length units and the terminator fit.
size_t GrownCapacity(size_t capacity, size_t length)
{
    const size_t needed = length < SIZE_MAX ? length + 1 : SIZE_MAX;
    while (capacity < needed) {
        if (capacity > SIZE_MAX / 2) {
            return SIZE_MAX;
        }
        capacity *= 2;
    }
    return capacity;
}

}  // namespace

void ThrowStringOutOfRange(int code)
{
    ShowStringError(L"引数が許容範囲外です", code);
    throw std::out_of_range("");
}

void ThrowStringTooLong(int code)
{
    ShowStringError(L"長すぎるオブジェクトです", code);
    throw std::length_error("");
}

void FatalStringMemoryError(int code)
{
    ShowStringError(L"メモリを確保できませんでした", code);
    CSystemCalls::Get().Exit(kFatalExitCode);
}

BasicString<wchar_t>::BasicString()
    : capacity_(kMinCapacity), length_(0), buffer_(Allocate(kMinCapacity, kDefaultMemory))
{
    buffer_[0] = 0;
}

BasicString<wchar_t>::BasicString(size_t count, wchar_t ch)
    : capacity_(CapacityFor(count)), length_(count), buffer_(Allocate(capacity_, kFillMemory))
{
    std::wmemset(buffer_, ch, count);
    buffer_[count] = 0;
}

BasicString<wchar_t>::BasicString(const wchar_t* text) : capacity_(0), length_(TextLength(text)), buffer_(nullptr)
{
    capacity_ = CapacityFor(length_);
    buffer_ = Allocate(capacity_, kTextMemory);
    CopyUnits(buffer_, text, length_);
    buffer_[length_] = 0;
}

BasicString<wchar_t>::BasicString(const wchar_t* first, const wchar_t* last)
    : capacity_(0), length_(0), buffer_(nullptr)
{
    if (last < first) {
        ThrowStringOutOfRange(kBadRange);
    }
    length_ = static_cast<size_t>(last - first);
    capacity_ = CapacityFor(length_);
    buffer_ = Allocate(capacity_, kRangeMemory);
    CopyUnits(buffer_, first, length_);
    buffer_[length_] = 0;
}

BasicString<wchar_t>::BasicString(const BasicString& other)
    : capacity_(other.Capacity() > kMinCapacity ? other.Capacity() : kMinCapacity),
      length_(other.length_),
      buffer_(Allocate(capacity_, kCopyMemory))
{
    CopyUnits(buffer_, other.buffer_, length_);
    buffer_[length_] = 0;
}

BasicString<wchar_t>::BasicString(Borrowed lent)
    : capacity_(BorrowedCapacity(lent.length) | kBorrowedBit), length_(lent.length), buffer_(lent.units)
{
}

BasicString<wchar_t>& BasicString<wchar_t>::operator=(const BasicString& other)
{
    if (this == &other) {
        return *this;
    }
    const size_t capacity = other.Capacity() > kMinCapacity ? other.Capacity() : kMinCapacity;
    wchar_t* fresh = Allocate(capacity, kAssignMemory);
    CopyUnits(fresh, other.buffer_, other.length_);
    fresh[other.length_] = 0;
    FreeBuffer();
    buffer_ = fresh;
    capacity_ = capacity;
    length_ = other.length_;
    return *this;
}

BasicString<wchar_t>::~BasicString()
{
    FreeBuffer();
    buffer_ = nullptr;
    capacity_ = 0;
    length_ = 0;
}

void BasicString<wchar_t>::FreeBuffer()
{
    if (!IsBorrowed()) {
        Free(buffer_);
    }
}

BasicString<wchar_t> BasicString<wchar_t>::Substr(size_t start, size_t count) const
{
    CheckIndex(start, kBadCopyStart);
    const size_t available = length_ - start;
    return BasicString(buffer_ + start, buffer_ + start + (count < available ? count : available));
}

void BasicString<wchar_t>::Reserve(size_t n)
{
    if (n > kMaxCount) {
        ThrowStringOutOfRange(kBadReserve);
    }
    if (n + 1 > Capacity()) {
        MoveToNewBuffer(GrownCapacity(Capacity(), n), kReserveMemory);
    }
}

void BasicString<wchar_t>::ReserveExact(size_t n)
{
    if (n > kMaxCount) {
        ThrowStringOutOfRange(kBadReserve);
    }
    if (n + 1 > capacity_) {
        MoveToNewBuffer(CapacityFor(n), kReserveMemory);
    }
}

void BasicString<wchar_t>::Resize(size_t n)
{
    if (n > kMaxCount) {
        ThrowStringOutOfRange(kBadResize);
    }
    Reserve(n);
    if (n > length_) {
        std::wmemset(buffer_ + length_, L' ', n - length_);
    }
    length_ = n;
    buffer_[length_] = 0;
}

void BasicString<wchar_t>::Insert(size_t pos, const BasicString& other)
{
    if (pos > length_) {
        ThrowStringOutOfRange(kBadInsert);
    }
    Splice(pos, 0, other.buffer_, other.length_);
}

void BasicString<wchar_t>::Replace(size_t pos, size_t count, const wchar_t* text)
{
    if (pos > length_) {
        ThrowStringOutOfRange(kBadReplace);
    }
    const size_t available = length_ - pos;
    Splice(pos, count < available ? count : available, text, TextLength(text));
}

void BasicString<wchar_t>::Replace(size_t pos, size_t count, const wchar_t* units, size_t length)
{
    if (pos > length_) {
        ThrowStringOutOfRange(kBadReplace);
    }
    const size_t available = length_ - pos;
    const size_t removed = count < available ? count : available;
    CheckAppendLength(length_ - removed, length, kAppendTextTooLong);
    Splice(pos, removed, units, length);
}

void BasicString<wchar_t>::Delete(size_t pos, size_t count)
{
    if (pos > length_) {
        ThrowStringOutOfRange(kBadDelete);
    }
    const size_t available = length_ - pos;
    if (count > available) {
        count = available;
    }
    MoveUnits(buffer_ + pos, buffer_ + pos + count, available - count + 1);
    length_ -= count;
}

void BasicString<wchar_t>::Append(const BasicString& other)
{
    CheckAppendLength(length_, other.length_, kAppendStringTooLong);
    Splice(length_, 0, other.buffer_, other.length_);
}

void BasicString<wchar_t>::Append(const wchar_t* text)
{
    const size_t added = TextLength(text);
    CheckAppendLength(length_, added, kAppendTextTooLong);
    Splice(length_, 0, text, added);
}

void BasicString<wchar_t>::Swap(BasicString& other) noexcept
{
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
    std::swap(buffer_, other.buffer_);
}

bool BasicString<wchar_t>::operator==(const BasicString& other) const
{
    return length_ == other.length_ && (length_ == 0 || std::wmemcmp(buffer_, other.buffer_, length_) == 0);
}

bool BasicString<wchar_t>::operator==(const wchar_t* text) const
{
    return length_ == TextLength(text) && (length_ == 0 || std::wmemcmp(buffer_, text, length_) == 0);
}

void BasicString<wchar_t>::Splice(size_t pos, size_t count, const wchar_t* src, size_t srcLength)
{
    const size_t newLength = length_ - count + srcLength;
    // Units after the replaced span, the terminator included.
    const size_t tail = length_ - pos - count + 1;
    if (newLength + 1 > Capacity()) {
        // The old buffer stays alive until the source, which may lie in it, has been copied.
        const size_t capacity = GrownCapacity(Capacity(), newLength);
        wchar_t* fresh = Allocate(capacity, kReserveMemory);
        CopyUnits(fresh, buffer_, pos);
        CopyUnits(fresh + pos, src, srcLength);
        CopyUnits(fresh + pos + srcLength, buffer_ + pos + count, tail);
        FreeBuffer();
        buffer_ = fresh;
        capacity_ = capacity;
    } else {
        const std::less<const wchar_t*> before;
        const bool inOwnBuffer = srcLength && !before(src, buffer_) && before(src, buffer_ + Capacity());
        // Moving the tail could overwrite a source taken from this very string.
        wchar_t* copy = inOwnBuffer ? Allocate(srcLength, kReserveMemory) : nullptr;
        if (copy) {
            CopyUnits(copy, src, srcLength);
            src = copy;
        }
        MoveUnits(buffer_ + pos + srcLength, buffer_ + pos + count, tail);
        CopyUnits(buffer_ + pos, src, srcLength);
        Free(copy);
    }
    length_ = newLength;
}

void BasicString<wchar_t>::MoveToNewBuffer(size_t capacity, int memoryCode)
{
    wchar_t* fresh = Allocate(capacity, memoryCode);
    CopyUnits(fresh, buffer_, length_ + 1);
    FreeBuffer();
    buffer_ = fresh;
    capacity_ = capacity;
}
