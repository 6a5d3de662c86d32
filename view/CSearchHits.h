#pragma once

#include <cstdint>
#include <vector>

// The search matches in the visible rows of one paint, in document order: entry k of starts
// and of ends belong to the same match.
struct CSearchHits {
    struct Pos {
        int32_t index;
        int32_t line;
    };
    std::vector<Pos> starts;
    std::vector<Pos> ends;
};
