#include "core/CUndoTextPool.h"

#include <new>

#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kPoolAddMemory = 2411;
constexpr MemoryErrorCode kPoolReuseMemory = 2412;

}  // namespace

void CUndoTextPool::Clear()
{
    texts_.clear();
    lastKey_ = UINT64_MAX;
    lastIndex_ = -1;
}

int64_t CUndoTextPool::Add(const BasicString<wchar_t>& text)
{
    try {
        texts_.push_back(text);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kPoolAddMemory);
    }
    return static_cast<int64_t>(texts_.size()) - 1;
}

int64_t CUndoTextPool::AddReuse(const BasicString<wchar_t>& text, uint64_t key)
{
    if (key == lastKey_ && lastIndex_ >= 0) {
        const BasicString<wchar_t>& last = texts_[static_cast<size_t>(lastIndex_)];
        if (&last == &text || last == text) {
            return lastIndex_;
        }
    }
    try {
        texts_.push_back(text);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kPoolReuseMemory);
    }
    lastKey_ = key;
    lastIndex_ = static_cast<int64_t>(texts_.size()) - 1;
    return lastIndex_;
}
