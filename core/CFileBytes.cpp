#include "core/CFileBytes.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// Pages are given back in steps of this size, a multiple of every page size of the system.
constexpr size_t kReleaseStep = 64 * 1024;
// A mapped file is seen through views of this size (a multiple of the system's 64 KB
// allocation granularity, so that each view starts where the last one ends), given back one
// by one as they are decoded.
constexpr size_t kViewBytes = 4u << 20;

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

bool CFileBytes::MapFile(HANDLE file, size_t size)
{
    Free();
    if (size == 0) {
        return false;
    }
    const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping) {
        return false;
    }
    // The views go one after another from an address found free just before; should anything
    // take a part of that room meanwhile, the file is read instead.
    const size_t span = (size + kViewBytes - 1) / kViewBytes * kViewBytes;
    char* const base = static_cast<char*>(::VirtualAlloc(nullptr, span, MEM_RESERVE, PAGE_NOACCESS));
    bool whole = base != nullptr;
    if (base) {
        ::VirtualFree(base, 0, MEM_RELEASE);
    }
    size_t made = 0;
    while (whole && made < size) {
        const size_t bytes = std::min(kViewBytes, size - made);
        const auto offset = static_cast<uint64_t>(made);
        void* view = ::MapViewOfFileEx(mapping, FILE_MAP_READ, static_cast<DWORD>(offset >> 32),
                                       static_cast<DWORD>(offset & 0xFFFFFFFFu), bytes, base + made);
        if (view != base + made) {
            if (view) {
                ::UnmapViewOfFile(view);
            }
            whole = false;
            break;
        }
        made += bytes;
    }
    // The views hold the mapping open.
    ::CloseHandle(mapping);
    if (!whole) {
        for (size_t at = 0; at < made; at += kViewBytes) {
            ::UnmapViewOfFile(base + at);
        }
        return false;
    }
    data_ = base;
    size_ = size;
    released_ = 0;
    file_ = file;
    return true;
}

void CFileBytes::UnmapFrom(size_t from)
{
    for (size_t at = from; at < size_; at += kViewBytes) {
        ::UnmapViewOfFile(data_ + at);
    }
}

void CFileBytes::Free()
{
    if (data_ && Mapped()) {
        UnmapFrom(released_);
    } else if (data_) {
        ::VirtualFree(data_, 0, MEM_RELEASE);
    }
    if (Mapped()) {
        ::CloseHandle(file_);
    }
    data_ = nullptr;
    size_ = 0;
    released_ = 0;
    file_ = INVALID_HANDLE_VALUE;
}

void CFileBytes::Swap(CFileBytes& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(released_, other.released_);
    std::swap(file_, other.file_);
}

void CFileBytes::ReleaseBefore(size_t offset)
{
    if (!data_) {
        return;
    }
    const size_t step = Mapped() ? kViewBytes : kReleaseStep;
    const size_t end = (offset < size_ ? offset : size_) / step * step;
    if (end <= released_) {
        return;
    }
    if (Mapped()) {
        for (size_t at = released_; at < end; at += kViewBytes) {
            ::UnmapViewOfFile(data_ + at);
        }
    } else {
        ::VirtualFree(data_ + released_, end - released_, MEM_DECOMMIT);
    }
    released_ = end;
}
