#pragma once

#include "core/BasicString.h"

// The entries of "署名.ini": 0 to 49 are the signatures of the signature menu, 50 to 99 the
// macro files of the macro menu.
struct CSignTable {
    static constexpr int kEntries = 100;
    static constexpr int kTitleSize = 80;
    // A content is read through a buffer of this many units and kept whole.
    static constexpr int kContentSize = 3001;

    wchar_t titles[kEntries][kTitleSize] = {};
    wchar_t functions[kEntries][kTitleSize] = {};
    BasicString<wchar_t> contents[kEntries];
};
