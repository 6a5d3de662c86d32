#include "core/CArena.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "core/FreshPages.h"

namespace {

// Blocks grow from the first, small enough for a short text, by doubling to the largest,
// with which a file of a hundred megabytes needs some sixty blocks, small enough that the
// unused end of the last one does not matter.
constexpr size_t kFirstBlockBytes = size_t{64} << 10;
constexpr size_t kLargestBlockBytes = size_t{4} << 20;

}  // namespace

CArena::~CArena()
{
    FreeAll();
}

CArena::CArena(CArena&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      cursor_(other.cursor_),
      end_(other.end_),
      reserved_(other.reserved_),
      lastBlockBytes_(other.lastBlockBytes_)
{
    other.blocks_.clear();
    other.cursor_ = nullptr;
    other.end_ = nullptr;
    other.reserved_ = 0;
    other.lastBlockBytes_ = 0;
}

CArena& CArena::operator=(CArena&& other) noexcept
{
    if (this != &other) {
        FreeAll();
        blocks_ = std::move(other.blocks_);
        cursor_ = other.cursor_;
        end_ = other.end_;
        reserved_ = other.reserved_;
        lastBlockBytes_ = other.lastBlockBytes_;
        other.blocks_.clear();
        other.cursor_ = nullptr;
        other.end_ = nullptr;
        other.reserved_ = 0;
        other.lastBlockBytes_ = 0;
    }
    return *this;
}

void CArena::FreeAll()
{
    for (void* block : blocks_) {
        FreeFreshPages(block);
    }
    blocks_.clear();
    cursor_ = nullptr;
    end_ = nullptr;
    reserved_ = 0;
    lastBlockBytes_ = 0;
}

void* CArena::AllocateBytes(size_t bytes, size_t alignment)
{
    const auto misalignment = reinterpret_cast<uintptr_t>(cursor_) & (alignment - 1);
    const size_t padding = misalignment ? alignment - misalignment : 0;
    if (!cursor_ || static_cast<size_t>(end_ - cursor_) < padding ||
        static_cast<size_t>(end_ - cursor_) - padding < bytes) {
        // A piece larger than a block gets a block of its own size; pages are aligned for
        // every fundamental type.
        const size_t grown = blocks_.empty() ? kFirstBlockBytes : std::min(kLargestBlockBytes, 2 * lastBlockBytes_);
        const size_t blockBytes = bytes > grown ? bytes : grown;
        blocks_.reserve(blocks_.size() + 1);
        void* block = AllocateFreshPages(blockBytes);
        if (!block) {
            throw std::bad_alloc();
        }
        blocks_.push_back(block);
        reserved_ += blockBytes;
        lastBlockBytes_ = blockBytes;
        cursor_ = static_cast<char*>(block);
        end_ = cursor_ + blockBytes;
        char* piece = cursor_;
        cursor_ += bytes;
        return piece;
    }
    char* piece = cursor_ + padding;
    cursor_ = piece + bytes;
    return piece;
}
