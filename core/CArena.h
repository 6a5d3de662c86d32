#pragma once

#include <cstddef>
#include <vector>

// Storage for the bulk of a document made in one go (the texts and row records of the lines
// of a file read whole): pieces are handed out from large blocks one after the other and are
// never freed one by one; all blocks go together when the arena does. Whoever takes pieces
// from an arena must not outlive it.
class CArena {
public:
    CArena() = default;
    ~CArena();
    CArena(CArena&& other) noexcept;
    CArena& operator=(CArena&& other) noexcept;
    CArena(const CArena&) = delete;
    CArena& operator=(const CArena&) = delete;

    // Room for count objects of type T, uninitialised and suitably aligned. Raises
    // std::bad_alloc when no memory is left.
    template <class T>
    T* Allocate(size_t count)
    {
        return static_cast<T*>(AllocateBytes(count * sizeof(T), alignof(T)));
    }

    // Bytes held in blocks, used or not.
    size_t ReservedBytes() const { return reserved_; }

private:
    void* AllocateBytes(size_t bytes, size_t alignment);
    void FreeAll();

    std::vector<void*> blocks_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    size_t reserved_ = 0;
    size_t lastBlockBytes_ = 0;
};
