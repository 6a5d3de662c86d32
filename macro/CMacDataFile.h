#pragma once

#include <cstdio>
#include <string>

// One data file of the macro built-ins mem_open_in to mem_save: text in the Japanese code page
// (Shift_JIS) with CR LF line ends, read or written one line at a time.
class CMacDataFile {
public:
    CMacDataFile() = default;
    ~CMacDataFile();
    CMacDataFile(const CMacDataFile&) = delete;
    CMacDataFile& operator=(const CMacDataFile&) = delete;

    // Opens a file for reading; false when it cannot be opened.
    bool OpenForReading(const std::wstring& path);
    // Creates a file for writing, replacing an existing one; false when it cannot be made.
    bool OpenForWriting(const std::wstring& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Close();

    // The next line without its line end; empty at the end of the file or when closed.
    std::wstring ReadLine();
    // Writes text, each line feed as CR LF; nothing when closed.
    void Write(const std::wstring& text);
    void Flush();

private:
    FILE* file_ = nullptr;
};
