#include "core/CUndoTextPool.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kPoolAddMemory = 2411;
constexpr MemoryErrorCode kPoolReuseMemory = 2412;

// Units of one block; a longer text gets a block of its own size.
constexpr size_t kBlockUnits = 128 * 1024;

bool SameUnits(const wchar_t* a, const wchar_t* b, size_t length)
{
    return length == 0 || std::wmemcmp(a, b, length) == 0;
}

}  // namespace

void CUndoTextPool::Clear()
{
    texts_.clear();
    blocks_.clear();
    blockUsed_ = 0;
    blockSize_ = 0;
    lastKey_ = UINT64_MAX;
    lastIndex_ = -1;
    pairs_.clear();
    recentPairsUsed_ = 0;
    nextRecentPair_ = 0;
}

bool CUndoTextPool::Equals(const Text& stored, const BasicString<wchar_t>& text) const
{
    return stored.length == text.Length() &&
           (stored.length == 0 || std::wmemcmp(stored.units, text.c_str(), stored.length) == 0);
}

// Throws std::bad_alloc when memory runs out; the callers report it with their own codes.
wchar_t* CUndoTextPool::Room(size_t length)
{
    if (blocks_.empty() || blockSize_ - blockUsed_ < length) {
        const size_t size = std::max(kBlockUnits, length);
        // Left uninitialised: only the units of texts are ever read.
        blocks_.push_back(std::unique_ptr<wchar_t[]>(new wchar_t[size]));
        blockSize_ = size;
        blockUsed_ = 0;
    }
    wchar_t* units = blocks_.back().get() + blockUsed_;
    blockUsed_ += length;
    return units;
}

int64_t CUndoTextPool::Append(const wchar_t* source, size_t length)
{
    wchar_t* units = Room(length);
    if (length > 0) {
        std::wmemcpy(units, source, length);
    }
    texts_.push_back(Text{units, length});
    return static_cast<int64_t>(texts_.size()) - 1;
}

int64_t CUndoTextPool::Add(const BasicString<wchar_t>& text)
{
    return Add(text.c_str(), text.Length());
}

int64_t CUndoTextPool::Add(const wchar_t* units, size_t length)
{
    try {
        return Append(units, length);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kPoolAddMemory);
    }
}

int64_t CUndoTextPool::AddReuse(const BasicString<wchar_t>& text, uint64_t key)
{
    if (key == lastKey_ && lastIndex_ >= 0 && Equals(texts_[static_cast<size_t>(lastIndex_)], text)) {
        return lastIndex_;
    }
    try {
        lastIndex_ = Append(text.c_str(), text.Length());
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kPoolReuseMemory);
    }
    lastKey_ = key;
    return lastIndex_;
}

const wchar_t* CUndoTextPool::PairUnits(uint32_t pair, size_t& firstLength, size_t& secondLength) const
{
    const Pair& stored = pairs_[pair];
    firstLength = stored.firstLength;
    secondLength = stored.secondLength;
    return stored.units;
}

BasicString<wchar_t> CUndoTextPool::At(int64_t index) const
{
    const Text& stored = texts_[static_cast<size_t>(index)];
    return BasicString<wchar_t>(stored.units, stored.units + stored.length);
}

uint32_t CUndoTextPool::KeepPair(const wchar_t* first, size_t firstLength, const wchar_t* second, size_t secondLength)
{
    for (size_t k = 0; k < recentPairsUsed_; ++k) {
        const Pair& pair = pairs_[recentPairs_[k]];
        if (pair.firstLength == firstLength && pair.secondLength == secondLength &&
            SameUnits(pair.units, first, firstLength) && SameUnits(pair.units + firstLength, second, secondLength)) {
            return recentPairs_[k];
        }
    }
    if (pairs_.size() >= UINT32_MAX || firstLength > UINT32_MAX || secondLength > UINT32_MAX) {
        throw std::bad_alloc();
    }
    wchar_t* units = Room(firstLength + secondLength);
    if (firstLength > 0) {
        std::wmemcpy(units, first, firstLength);
    }
    if (secondLength > 0) {
        std::wmemcpy(units + firstLength, second, secondLength);
    }
    pairs_.push_back(Pair{units, static_cast<uint32_t>(firstLength), static_cast<uint32_t>(secondLength)});
    const auto number = static_cast<uint32_t>(pairs_.size() - 1);
    recentPairs_[nextRecentPair_] = number;
    nextRecentPair_ = (nextRecentPair_ + 1) % recentPairs_.size();
    recentPairsUsed_ = std::min(recentPairsUsed_ + 1, recentPairs_.size());
    return number;
}
