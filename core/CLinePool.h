#pragma once

#include <cstddef>

// The memory of document lines. A file of a hundred megabytes holds well over a million
// lines, and the general heap would add its own bookkeeping to each and take its time for
// every one; the pool hands out slots of one size from 64 KB slabs instead, taken from the
// system sixteen at a time, keeps freed slots for the next lines and gives such a run of slabs
// back to the system as soon as its last line is freed.
// Objects of another size go to the general heap. Lines are made and freed on the
// user-interface thread only, and so is the pool used.
class CLinePool {
public:
    // The size of a slot: the size the line object is kept to.
    static constexpr size_t kSlotBytes = 64;

    // Raises std::bad_alloc when no memory is left.
    static void* Allocate(size_t bytes);
    static void Free(void* memory, size_t bytes) noexcept;

    // Slabs begun in the runs held now, for tests and figures.
    static size_t SlabCount();
};
