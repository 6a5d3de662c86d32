#include "core/CArena.h"

#include <cstdint>
#include <new>
#include <utility>

namespace {

// Large enough that a file of a hundred megabytes needs a few hundred blocks, small enough
// that the unused end of the last one does not matter.
constexpr size_t kBlockBytes = size_t{1} << 20;

}  // namespace

CArena::~CArena()
{
    FreeAll();
}

CArena::CArena(CArena&& other) noexcept
    : blocks_(std::move(other.blocks_)), cursor_(other.cursor_), end_(other.end_), reserved_(other.reserved_)
{
    other.blocks_.clear();
    other.cursor_ = nullptr;
    other.end_ = nullptr;
    other.reserved_ = 0;
}

CArena& CArena::operator=(CArena&& other) noexcept
{
    if (this != &other) {
        FreeAll();
        blocks_ = std::move(other.blocks_);
        cursor_ = other.cursor_;
        end_ = other.end_;
        reserved_ = other.reserved_;
        other.blocks_.clear();
        other.cursor_ = nullptr;
        other.end_ = nullptr;
        other.reserved_ = 0;
    }
    return *this;
}

void CArena::FreeAll()
{
    for (void* block : blocks_) {
        ::operator delete(block);
    }
    blocks_.clear();
    cursor_ = nullptr;
    end_ = nullptr;
    reserved_ = 0;
}

void* CArena::AllocateBytes(size_t bytes, size_t alignment)
{
    const auto misalignment = reinterpret_cast<uintptr_t>(cursor_) & (alignment - 1);
    const size_t padding = misalignment ? alignment - misalignment : 0;
    if (!cursor_ || static_cast<size_t>(end_ - cursor_) < padding || static_cast<size_t>(end_ - cursor_) - padding < bytes) {
        // A piece larger than a block gets a block of its own size; operator new aligns for
        // every fundamental type.
        const size_t blockBytes = bytes > kBlockBytes ? bytes : kBlockBytes;
        blocks_.reserve(blocks_.size() + 1);
        void* block = ::operator new(blockBytes);
        blocks_.push_back(block);
        reserved_ += blockBytes;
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
