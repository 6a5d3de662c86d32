#pragma once

#include <string>

// A fresh folder under the temporary folder, removed with everything in it when the
// object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with a backslash.
    const std::wstring& Dir() const { return dir_; }
    std::wstring Path(const std::wstring& name) const { return dir_ + name; }

private:
    std::wstring dir_;
};

// Whole-file helpers for fixtures; paths of any length are taken whole.
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
// Whether a file or folder of that path is there.
bool FileExists(const std::wstring& path);
