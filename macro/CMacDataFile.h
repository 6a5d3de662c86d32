#pragma once

#include <cstdio>
#include <memory>
#include <string>

class CAtomicFile;

// One data file of the macro built-ins mem_open_in to mem_save: text in the Japanese code page
// (Shift_JIS) with CR LF line ends, read or written one line at a time. A file opened for
// writing is written the safe way: its lines go to a temporary file beside it, which takes
// the file's place only when the file is closed with every line written, so a failure never
// leaves the user's file cut short.
class CMacDataFile {
public:
    CMacDataFile();
    ~CMacDataFile();
    CMacDataFile(const CMacDataFile&) = delete;
    CMacDataFile& operator=(const CMacDataFile&) = delete;

    // Opens a file for reading; false when it cannot be opened.
    bool OpenForReading(const std::wstring& path);
    // Starts replacing a file (made new when missing); false when it cannot be written there
    // (no folder, a read-only or held file).
    bool OpenForWriting(const std::wstring& path);
    bool IsOpen() const;
    // Closes the file; one opened for writing then takes the written lines. False when they
    // could not be written, and the old file is then left as it was.
    bool Close();
    // Closes a file opened for writing without touching the old file.
    void Abandon();

    // The next line without its line end; empty at the end of the file or when closed.
    std::wstring ReadLine();
    // Writes text, each line feed as CR LF; nothing when closed. False when the bytes could
    // not be written (the file is then left as it was when closed).
    bool Write(const std::wstring& text);
    void Flush();

private:
    FILE* file_ = nullptr;
    std::unique_ptr<CAtomicFile> writer_;
    bool writeFailed_ = false;
};
