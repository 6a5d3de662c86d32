#include "core/CRegistryError.h"

CRegistryError::CRegistryError(LONG code) : std::runtime_error("Cannot read string from registry"), code_(code) {}

CRegistryError::~CRegistryError() = default;

const char* CRegistryError::what() const noexcept
{
    return std::runtime_error::what();
}

std::wstring ReadRegistryString(HKEY key, const wchar_t* subkey, const wchar_t* valueName)
{
    DWORD size = 0;
    LONG result = ::RegGetValueW(key, subkey, valueName, RRF_RT_REG_SZ, nullptr, nullptr, &size);
    if (result != ERROR_SUCCESS) {
        throw CRegistryError(result);
    }
    std::wstring value(size / sizeof(wchar_t), L'\0');
    result = ::RegGetValueW(key, subkey, valueName, RRF_RT_REG_SZ, nullptr, value.data(), &size);
    if (result != ERROR_SUCCESS) {
        throw CRegistryError(result);
    }
    // The second call reports the size actually written, terminator included.
    const size_t chars = size / sizeof(wchar_t);
    value.resize(chars > 0 ? chars - 1 : 0);
    return value;
}
