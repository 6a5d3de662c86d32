#include "core/FreshPages.h"

#include <windows.h>

void* AllocateFreshPages(size_t bytes)
{
    void* memory = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory) {
        BringInPages(memory, bytes);
    }
    return memory;
}

void FreeFreshPages(void* memory)
{
    if (memory) {
        ::VirtualFree(memory, 0, MEM_RELEASE);
    }
}

void BringInPages(void* memory, size_t bytes)
{
    // Locked pages are present; unlocked at once, they stay so and may be paged out again.
    if (::VirtualLock(memory, bytes)) {
        ::VirtualUnlock(memory, bytes);
    }
}
