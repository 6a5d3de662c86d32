#include "core/CFileBytes.h"

#include <windows.h>

#include <new>
#include <utility>

namespace {

// Pages are given back in steps of this size, a multiple of every page size of the system.
constexpr size_t kReleaseStep = 64 * 1024;

}  // namespace

CFileBytes::~CFileBytes()
{
    Free();
}

void CFileBytes::Allocate(size_t size)
{
    Free();
    if (size == 0) {
        return;
    }
    void* memory = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!memory) {
        throw std::bad_alloc();
    }
    data_ = static_cast<char*>(memory);
    size_ = size;
    released_ = 0;
}

void CFileBytes::Free()
{
    if (data_) {
        ::VirtualFree(data_, 0, MEM_RELEASE);
    }
    data_ = nullptr;
    size_ = 0;
    released_ = 0;
}

void CFileBytes::Swap(CFileBytes& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(released_, other.released_);
}

void CFileBytes::ReleaseBefore(size_t offset)
{
    if (!data_) {
        return;
    }
    const size_t end = (offset < size_ ? offset : size_) / kReleaseStep * kReleaseStep;
    if (end > released_) {
        ::VirtualFree(data_ + released_, end - released_, MEM_DECOMMIT);
        released_ = end;
    }
}
