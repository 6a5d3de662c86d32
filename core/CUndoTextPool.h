#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/BasicString.h"

// The texts of undo records longer than one unit. Texts stay until the pool is cleared, also
// after their records were dropped, so an index held by a record never dangles.
//
// The units of the texts lie one after another in large blocks, so that a long history (a
// replace-all records two texts for every changed line) costs its units and little more,
// without a heap block for every text.
class CUndoTextPool {
public:
    void Clear();
    // Appends a copy of the text; returns its index.
    int64_t Add(const BasicString<wchar_t>& text);
    // Appends a copy of the length units at units; returns its index.
    int64_t Add(const wchar_t* units, size_t length);
    // Keeps copies of two texts one after the other (each one of a line's texts, below 2^32
    // units); returns the pair's number, a small one because a replace-all keeps a pair for
    // every line it changes. They stay until the pool is cleared. A pair equal to one of the
    // last few kept shares its number and copy. Raises std::bad_alloc when no memory is left.
    uint32_t KeepPair(const wchar_t* first, size_t firstLength, const wchar_t* second, size_t secondLength);
    // Where the first text of the pair numbered pair begins (the second follows it), and the
    // lengths of the two.
    const wchar_t* PairUnits(uint32_t pair, size_t& firstLength, size_t& secondLength) const;
    // Returns the last added index when the key and the text equal the last ones (a long text
    // inserted again and again shares one copy); otherwise adds it and remembers key and index.
    int64_t AddReuse(const BasicString<wchar_t>& text, uint64_t key);

    // A copy of the text at index.
    BasicString<wchar_t> At(int64_t index) const;
    size_t Size() const { return texts_.size(); }

private:
    struct Text {
        const wchar_t* units;
        size_t length;
    };
    struct Pair {
        const wchar_t* units;
        uint32_t firstLength;
        uint32_t secondLength;
    };

    bool Equals(const Text& stored, const BasicString<wchar_t>& text) const;
    int64_t Append(const wchar_t* units, size_t length);
    // Room for length units at the end of the last block, or in a new one.
    wchar_t* Room(size_t length);

    std::deque<Text> texts_;
    std::vector<std::unique_ptr<wchar_t[]>> blocks_;
    size_t blockUsed_ = 0;
    size_t blockSize_ = 0;
    uint64_t lastKey_ = UINT64_MAX;
    int64_t lastIndex_ = -1;
    std::deque<Pair> pairs_;
    // The numbers of the pairs kept last: a replace-all keeps the same match and replacement
    // for line after line, and a few of them alternate where the lines do.
    std::array<uint32_t, 4> recentPairs_{};
    size_t recentPairsUsed_ = 0;
    size_t nextRecentPair_ = 0;
};
