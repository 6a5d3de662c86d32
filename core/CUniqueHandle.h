#pragma once

#include <utility>

// The one owner of a handle (font, hook, module, ...): releases it with ReleaseHandle when it is
// replaced or goes away. Move-only; a null handle is never released.
template <class Handle, auto ReleaseHandle>
class CUniqueHandle {
public:
    CUniqueHandle() = default;
    explicit CUniqueHandle(Handle handle) : handle_(handle) {}
    ~CUniqueHandle() { Reset(); }

    CUniqueHandle(CUniqueHandle&& other) noexcept : handle_(other.Detach()) {}
    CUniqueHandle& operator=(CUniqueHandle&& other) noexcept
    {
        if (this != &other) {
            Reset(other.Detach());
        }
        return *this;
    }
    CUniqueHandle(const CUniqueHandle&) = delete;
    CUniqueHandle& operator=(const CUniqueHandle&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

    void Reset(Handle handle = Handle{})
    {
        if (handle_ != Handle{} && handle_ != handle) {
            ReleaseHandle(handle_);
        }
        handle_ = handle;
    }

    // Gives the handle up without releasing it.
    Handle Detach() { return std::exchange(handle_, Handle{}); }

private:
    Handle handle_{};
};
