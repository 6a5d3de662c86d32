#pragma once

#include <windows.h>

#include <cstddef>

// The bytes of a file read whole, in memory taken straight from the system so that the part
// already decoded can be given back while the rest is still being decoded: a large file then
// never needs its bytes and its whole text in memory at once. The bytes are either a copy
// (Allocate, then filled by the reader) or the file itself seen through views of it mapped
// one after another (MapFile), which costs no copy and no fresh memory; such a file stays
// open, shut to other writers, until the bytes are freed.
class CFileBytes {
public:
    CFileBytes() = default;
    ~CFileBytes();
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    // Room for size bytes (the old content is dropped). Raises std::bad_alloc when the system
    // has no memory for them.
    void Allocate(size_t size);
    // Shows the first size bytes of the open file as the bytes (the old content is dropped)
    // and takes the handle, which Free closes. False, with the handle left to the caller,
    // when the system will not map the file so.
    bool MapFile(HANDLE file, size_t size);
    void Free();
    void Swap(CFileBytes& other) noexcept;

    // The bytes; those of a mapped file are read-only.
    char* Data() { return data_; }
    const char* Data() const { return data_; }
    size_t Size() const { return size_; }
    bool Mapped() const { return file_ != INVALID_HANDLE_VALUE; }

    // Gives back the whole pages (whole views of a mapped file) below offset; those bytes
    // must not be read again.
    void ReleaseBefore(size_t offset);

private:
    // Unmaps the views of a mapped file from offset `from` to its end.
    void UnmapFrom(size_t from);

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t released_ = 0;
    HANDLE file_ = INVALID_HANDLE_VALUE;
};
