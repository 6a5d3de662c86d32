#pragma once

#include <string>

// Keeps a settings file as it was: copied aside when made, put back (or removed, when there was
// none) when it goes.
class ScopedSettingsFile {
public:
    explicit ScopedSettingsFile(const std::wstring& path);
    ~ScopedSettingsFile();
    ScopedSettingsFile(const ScopedSettingsFile&) = delete;
    ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;

    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    std::wstring backup_;
    bool existed_ = false;
};
