#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// The highlight scanner's summary of one line: at most four letters, kept beside every line
// of a document, so it lives in place instead of in a block of its own.
class CScanEvents {
public:
    static constexpr size_t kMaxLetters = 4;

    CScanEvents() = default;
    CScanEvents(std::initializer_list<unsigned char> letters) { assign(letters.begin(), letters.end()); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    unsigned char operator[](size_t index) const { return letters_[index]; }
    const unsigned char* begin() const { return letters_; }
    const unsigned char* end() const { return letters_ + size_; }
    // Keeps the letters [first, last); more than kMaxLetters letters are cut to that many.
    void assign(const unsigned char* first, const unsigned char* last)
    {
        size_t count = static_cast<size_t>(last - first);
        if (count > kMaxLetters) {
            count = kMaxLetters;
        }
        for (size_t k = 0; k < count; ++k) {
            letters_[k] = first[k];
        }
        size_ = static_cast<uint8_t>(count);
    }

    bool operator==(const CScanEvents& other) const
    {
        for (size_t k = 0; k < size_; ++k) {
            if (size_ != other.size_ || letters_[k] != other.letters_[k]) {
                return false;
            }
        }
        return size_ == other.size_;
    }

private:
    unsigned char letters_[kMaxLetters] = {};
    uint8_t size_ = 0;
};
