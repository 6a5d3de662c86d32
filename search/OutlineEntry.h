#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One heading of a document's outline: the line it stands on (0-based) and the text the
// outline expression picked out of it.
struct OutlineEntry {
    // The longest text an entry keeps.
    static constexpr size_t kMaxText = 499;

    uint32_t line = 0;
    std::wstring text;
};
