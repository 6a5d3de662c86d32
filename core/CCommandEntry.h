#pragma once

#include <cstdint>

// One row of the command table: the string-table id of a caption and the command it names
// (0 for a heading that groups the rows after it).
struct CCommandEntry {
    uint32_t captionId;
    uint32_t commandId;
};
