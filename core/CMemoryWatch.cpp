#include "core/CMemoryWatch.h"

#include <new>

#include "core/MemoryRoom.h"

void CMemoryWatch::Progress(uint64_t done, uint64_t total)
{
    if (!CurrentMemoryRoom().Holds(0)) {
        throw std::bad_alloc();
    }
    if (next_) {
        next_->Progress(done, total);
    }
}
