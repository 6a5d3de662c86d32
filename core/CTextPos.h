#pragma once

#include <cstdint>
#include <cstring>

// A position in the document: the character at a UTF-16 index (column) of a logical line,
// with the global display row and the x (pixels from the row's start) where it is drawn.
// A column of -1 stands beyond the end of its line (the free cursor).
struct CTextPos {
    int32_t column = -1;
    int32_t line = -1;
    float x = UnsetX();
    int32_t row = -1;

    // An unset position has every field at -1 and x with all bits set.
    static CTextPos Unset() { return CTextPos{}; }
    bool IsUnset() const
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        return column == -1 && line == -1 && row == -1 && bits == 0xFFFFFFFFu;
    }

private:
    static float UnsetX()
    {
        const uint32_t bits = 0xFFFFFFFFu;
        float x = 0.0f;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }
};
