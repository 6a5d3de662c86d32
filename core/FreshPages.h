#pragma once

#include <cstddef>

// Fresh memory for the bulk of a large document (the arena's blocks, the line pool's slabs),
// straight from the system and with its pages made present in one call. Under Wine each
// first write to a page of fresh memory is a fault of its own, and on a virtual machine such
// a fault costs many microseconds: 256 MB written page by page took 1.4 s here, and 0.7 s
// once one VirtualLock had made the pages present. Windows may refuse the lock for want of
// working-set quota; the pages then come in as they are first written, as they always do.

// Reserves and commits bytes (a multiple of the page size is best) and brings their pages
// in; null when the system has no memory for them. Free with FreeFreshPages.
void* AllocateFreshPages(size_t bytes);
void FreeFreshPages(void* memory);
// Brings in the pages of committed memory that has not been written yet.
void BringInPages(void* memory, size_t bytes);
