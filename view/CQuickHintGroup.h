#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One hint: the word it belongs to and its one-line text.
struct CQuickHintEntry {
    std::wstring key;
    std::wstring text;
};

// The hints of the dictionaries that share one pair of brackets, sorted by key in code units.
struct CQuickHintGroup {
    std::vector<CQuickHintEntry> entries;
    int32_t found = -1;
    wchar_t open = 0;
    wchar_t close = 0;
};
