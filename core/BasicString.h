#pragma once

#include <cstddef>

// Longest text a string may grow to by appending, in UTF-16 units.
constexpr size_t kMaxStringLength = 0x7FFFFFFF;

// Numbers of the position and length reports raised by code that reads or builds strings
// outside the string's own operations; each names the kind of access.
constexpr int kBadReadIndex = 8103;         // reading the unit at an index
constexpr int kBadCopyStart = 8104;         // copying a piece out from a start index
constexpr int kBadPointerIndex = 8105;      // taking a pointer into a text at an index
constexpr int kBadReplaceInsertPos = 8111;  // the insert position of a replace command
constexpr int kConversionTooLong = 8051;    // the length guard of a character-type conversion

// Shows "引数が許容範囲外です=<code>" (caption "エラー") and raises std::out_of_range.
[[noreturn]] void ThrowStringOutOfRange(int code);
// Shows "長すぎるオブジェクトです=<code>" (caption "エラー") and raises std::length_error.
[[noreturn]] void ThrowStringTooLong(int code);
// Shows "メモリを確保できませんでした=<code>" (caption "エラー") and ends the process.
[[noreturn]] void FatalStringMemoryError(int code);

// Raises the length report with the given code when appending `added` units to a text of
// `length` units would pass kMaxStringLength.
inline void CheckAppendLength(size_t length, size_t added, int code)
{
    if (added > kMaxStringLength || length > kMaxStringLength - added) {
        ThrowStringTooLong(code);
    }
}

template <class CharT>
class BasicString;

// The system's own growable UTF-16 string. The buffer always holds the text followed by a
// NUL; its capacity (terminator included) starts at 4 and doubles until the text fits, and a
// copy keeps the capacity of its source. Lengths and positions count UTF-16 units. A bad
// position raises std::out_of_range and a text grown past kMaxStringLength raises
// std::length_error, each after its numbered report; when memory runs out the process ends.
//
// A string may also borrow its buffer: the text of a line read from a file lies in the
// document's arena (CArena) with its NUL after it. A borrowed buffer is written in place like
// an own one, and is never freed or grown by the string: a text that outgrows it moves to a
// buffer of its own. Whoever lends a buffer must outlive the strings that borrow it.
template <>
class BasicString<wchar_t> {
public:
    static constexpr size_t kMinCapacity = 4;

    // A lent buffer: the text followed by a NUL, in room for at least BorrowedCapacity(length)
    // units.
    struct Borrowed {
        wchar_t* units;
        size_t length;
    };
    static size_t BorrowedCapacity(size_t length) { return length + 1 > kMinCapacity ? length + 1 : kMinCapacity; }

    BasicString();
    BasicString(size_t count, wchar_t ch);
    BasicString(const wchar_t* text);
    // The units in [first, last).
    BasicString(const wchar_t* first, const wchar_t* last);
    BasicString(const BasicString& other);
    // Takes the lent buffer as its text.
    explicit BasicString(Borrowed lent);
    BasicString& operator=(const BasicString& other);
    ~BasicString();

    size_t Length() const { return length_; }
    size_t Capacity() const { return capacity_ & ~kBorrowedBit; }
    bool IsBorrowed() const { return (capacity_ & kBorrowedBit) != 0; }
    bool IsEmpty() const { return length_ == 0; }
    const wchar_t* c_str() const { return buffer_; }
    wchar_t* Data() { return buffer_; }
    const wchar_t* Data() const { return buffer_; }

    // Unchecked access for loops that have checked their bounds; index length is the NUL.
    wchar_t& operator[](size_t index) { return buffer_[index]; }
    wchar_t operator[](size_t index) const { return buffer_[index]; }

    // The unit at index (index length yields the NUL); beyond it: report 8103.
    wchar_t At(size_t index) const
    {
        CheckIndex(index, kBadReadIndex);
        return buffer_[index];
    }
    // A pointer to the unit at index (0..length); beyond it: report 8105.
    const wchar_t* PointerAt(size_t index) const
    {
        CheckIndex(index, kBadPointerIndex);
        return buffer_ + index;
    }
    // The units from start, at most count of them (the end is clipped); start beyond the
    // length: report 8104.
    BasicString Substr(size_t start, size_t count) const;

    // Raises the out-of-range report with the given code when index is beyond the length.
    void CheckIndex(size_t index, int code) const
    {
        if (index > length_) {
            ThrowStringOutOfRange(code);
        }
    }

    // Makes room for n units and the terminator; never shrinks. A count with its top bit set
    // (a negative count passed through size_t) is refused.
    void Reserve(size_t n);
    // Makes room for n units and the terminator when there is less, without doubling: a text
    // that grows by a few units once (a line that a replace-all changes) keeps no spare room.
    void ReserveExact(size_t n);
    // Cuts the text to n units or pads it with blanks up to n.
    void Resize(size_t n);
    // Inserts all of other's units (a NUL inside it too) at pos; pos may be the length.
    void Insert(size_t pos, const BasicString& other);
    // Replaces [pos, pos + count) by the NUL-terminated text; count is clipped to the end.
    void Replace(size_t pos, size_t count, const wchar_t* text);
    // The same with length units of units, which may hold NULs.
    void Replace(size_t pos, size_t count, const wchar_t* units, size_t length);
    // Removes [pos, pos + count); count is clipped, so (size_t)-1 deletes to the end.
    void Delete(size_t pos, size_t count);
    void Append(const BasicString& other);
    void Append(const wchar_t* text);

    void Swap(BasicString& other) noexcept;

    bool operator==(const BasicString& other) const;
    bool operator==(const wchar_t* text) const;

private:
    // Puts srcLength units from src in place of [pos, pos + count) (both already checked).
    // src may point into this string's own buffer.
    void Splice(size_t pos, size_t count, const wchar_t* src, size_t srcLength);
    void MoveToNewBuffer(size_t capacity, int memoryCode);
    // Frees the buffer unless it is borrowed.
    void FreeBuffer();

    // The top bit of the capacity marks a borrowed buffer; no capacity comes near it.
    static constexpr size_t kBorrowedBit = size_t{1} << (sizeof(size_t) * 8 - 1);

    size_t capacity_;
    size_t length_;
    wchar_t* buffer_;
};
