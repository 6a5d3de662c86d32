#pragma once

#include <cstdint>
#include <deque>

#include "core/BasicString.h"

// The texts of undo records longer than one unit. Texts stay until the pool is cleared, also
// after their records were dropped, so an index held by a record never dangles.
class CUndoTextPool {
public:
    void Clear();
    // Appends a copy of the text; returns its index.
    int64_t Add(const BasicString<wchar_t>& text);
    // Returns the last added index when the key and the text equal the last ones (a long text
    // inserted again and again shares one copy); otherwise adds it and remembers key and index.
    int64_t AddReuse(const BasicString<wchar_t>& text, uint64_t key);

    const BasicString<wchar_t>& At(int64_t index) const { return texts_[static_cast<size_t>(index)]; }
    size_t Size() const { return texts_.size(); }

private:
    // A deque: growing it never copies the texts already held.
    std::deque<BasicString<wchar_t>> texts_;
    uint64_t lastKey_ = UINT64_MAX;
    int64_t lastIndex_ = -1;
};
