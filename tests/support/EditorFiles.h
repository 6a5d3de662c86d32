#pragma once

#include <functional>
#include <string>

class CFmtSettings;

// The folder of the editor program that the end-to-end tests start, where it keeps its
// settings files, ending with a backslash.
std::wstring EditorFolder();

// A file of the editor's folder changed for one test; the file as it was (or none) comes back
// after.
class ScopedEditorFile {
public:
    explicit ScopedEditorFile(const wchar_t* name);
    ~ScopedEditorFile();
    ScopedEditorFile(const ScopedEditorFile&) = delete;
    ScopedEditorFile& operator=(const ScopedEditorFile&) = delete;

    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    std::wstring backup_;
    bool existed_ = false;
};

// The format settings of the editor with a change, written before it starts.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const std::function<void(CFmtSettings&)>& change);

private:
    ScopedEditorFile file_{L"書式設定.ini"};
};
