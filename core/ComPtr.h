#pragma once

#include <memory>

// The one owner of a COM interface pointer: releases it when the holder goes away or is reset.
// Creation functions fill a raw pointer first, which the holder then takes over:
//     ID2D1Factory* raw = nullptr;
//     if (SUCCEEDED(D2D1CreateFactory(..., &raw))) factory.reset(raw);
template <class T>
struct ComRelease {
    void operator()(T* pointer) const noexcept { pointer->Release(); }
};

template <class T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

// A second owner of an interface that someone else holds.
template <class T>
ComPtr<T> ComShare(T* pointer)
{
    if (pointer) {
        pointer->AddRef();
    }
    return ComPtr<T>(pointer);
}
