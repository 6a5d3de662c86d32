#pragma once

#include <cstddef>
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

// What of a file's bytes decides the memory of its document besides their number: how many
// lines they make and how long the longest is (in bytes of the file, its end of line counted).
struct TextShape {
    uint64_t bytes = 0;
    uint64_t lines = 1;
    uint64_t longestLine = 0;
};

// Counts the lines of the bytes of a file as the document will cut them (after CR LF, CR or
// LF; the last line ends with the bytes), in units of two bytes for UTF-16 (code pages 1200
// and 1201) and in bytes for every other code page, whose line ends are the 7-bit bytes CR
// and LF.
TextShape CountTextShape(const char* data, size_t size, uint32_t codePage);

// The memory a document made of a file of the shape in the code page takes at its peak while
// it is read and laid out: the bytes of the file not yet decoded, the text of its lines (two
// bytes a unit, less than one unit for each byte but in UTF-16) with their row records, and for
// each line its object, its state and the end of its text; the longest line is gathered whole
// before it is made, and ISO-2022-JP and UTF-7 are decoded whole before their lines are made.
uint64_t DocumentMemoryNeed(const TextShape& shape, uint32_t codePage);

// The least memory a document of a file of fileBytes bytes can need, whatever its code page
// and lines: a file that needs more than is free is not worth reading.
uint64_t LeastDocumentMemoryNeed(uint64_t fileBytes);
