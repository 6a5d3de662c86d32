#include "tests/support/ScopedSettingsFile.h"

#include <windows.h>

ScopedSettingsFile::ScopedSettingsFile(const std::wstring& path) : path_(path), backup_(path + L".kept")
{
    existed_ = ::CopyFileW(path_.c_str(), backup_.c_str(), FALSE) != 0;
}

ScopedSettingsFile::~ScopedSettingsFile()
{
    if (existed_) {
        ::MoveFileExW(backup_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
    } else {
        ::DeleteFileW(path_.c_str());
    }
}
