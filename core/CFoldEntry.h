#pragma once

#include <cstdint>

// The folding print's record of one logical line.
struct CFoldEntry {
    uint32_t heading = 0;  // 1 for a heading line of the outline
    // 0 the line is not printed; 1 and 3 all its display rows are; 2 and 4 all but one.
    uint32_t foldState = 0;
};
