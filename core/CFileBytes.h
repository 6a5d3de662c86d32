#pragma once

#include <cstddef>

// The bytes of a file read whole, in memory taken straight from the system so that the part
// already decoded can be given back while the rest is still being decoded: a large file then
// never needs its bytes and its whole text in memory at once.
class CFileBytes {
public:
    CFileBytes() = default;
    ~CFileBytes();
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    // Room for size bytes (the old content is dropped). Raises std::bad_alloc when the system
    // has no memory for them.
    void Allocate(size_t size);
    void Free();
    void Swap(CFileBytes& other) noexcept;

    char* Data() { return data_; }
    const char* Data() const { return data_; }
    size_t Size() const { return size_; }

    // Gives back the whole pages below offset; those bytes must not be read again.
    void ReleaseBefore(size_t offset);

private:
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t released_ = 0;
};
