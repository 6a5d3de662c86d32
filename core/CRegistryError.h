#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

// Raised when a string value cannot be read from the registry; carries the Win32 result.
class CRegistryError : public std::runtime_error {
public:
    explicit CRegistryError(LONG code);
    CRegistryError(const CRegistryError& other) = default;
    ~CRegistryError() override;

    const char* what() const noexcept override;
    LONG Code() const { return code_; }

private:
    LONG code_;
};

// Returns the REG_SZ value without its terminating NUL, or throws CRegistryError.
std::wstring ReadRegistryString(HKEY key, const wchar_t* subkey, const wchar_t* valueName);
