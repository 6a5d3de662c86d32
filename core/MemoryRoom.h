#pragma once

#include <cstdint>

// What memory the program can count on, from the system's report
// (CSystemCalls::GlobalMemoryStatusEx): what is free now, and what is left to the system and
// the other programs, which the program must not take.
struct MemoryRoom {
    bool known = false;      // the system told
    uint64_t available = 0;  // the least of the free physical memory, commit and address space
    uint64_t reserve = 0;    // a sixteenth of the physical memory, at least 256 MB
    // Whether need bytes more leave the reserve untouched (always when the system did not tell).
    bool Holds(uint64_t need) const { return !known || (available >= reserve && available - reserve >= need); }
};

MemoryRoom CurrentMemoryRoom();

// The memory a document made of a file of fileBytes bytes takes while it is read and laid out:
// about three and a half bytes for each byte of ordinary text (the figures of the open-memory
// benchmark: 1.8 for Japanese in UTF-16, 2.3 to 2.9 in UTF-8 and Shift_JIS, 4.2 for one long
// line, more than 6 for short lines of ASCII).
uint64_t DocumentMemoryNeed(uint64_t fileBytes);
