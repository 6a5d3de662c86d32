#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// Replaces a file in one step, so that a failure at any point (a full disk, a locked or
// read-only file, an unwritable folder) leaves the old file exactly as it was. The new bytes
// go to a temporary file in the same folder, are flushed to the disk, and the temporary file
// then takes the target's place: through ReplaceFileW over an existing file, which keeps its
// attributes, ACLs, creation time and alternate streams, and by a rename for a new file.
//
//     CAtomicFile file;
//     DWORD error = file.Begin(path);
//     if (error == ERROR_SUCCESS) error = file.Write(bytes.data(), bytes.size());
//     if (error == ERROR_SUCCESS) error = file.Commit();
//
// or CAtomicFile::WriteWhole(path, bytes) for the three at once. Every step returns
// ERROR_SUCCESS or the Win32 error that stopped it; after an error the temporary file is gone
// (except in the one case Commit describes) and the target is untouched. Paths of any length
// are taken whole. An object that is not committed removes its temporary file when it goes.
class CAtomicFile {
public:
    // The error of Begin for a target that carries the read-only attribute: the user's
    // protection stands, although a rename over such a file could succeed.
    static constexpr DWORD kErrorReadOnly = ERROR_FILE_READ_ONLY;

    CAtomicFile();
    virtual ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Starts replacing path. Refuses a read-only target (kErrorReadOnly), a folder
    // (ERROR_ACCESS_DENIED) and a file that another process holds open
    // (ERROR_SHARING_VIOLATION); then makes the temporary file beside the target. Whatever an
    // earlier Begin left uncommitted is discarded first.
    DWORD Begin(const std::wstring& path);
    // Appends bytes to the temporary file. A short write (a full disk) is an error.
    DWORD Write(const void* bytes, size_t size);
    // Flushes and closes the temporary file and puts it in the target's place; the hidden and
    // system flags and the creation time of a replaced file are kept. Should the system give up the old file but
    // fail to move the new one in (ERROR_UNABLE_TO_MOVE_REPLACEMENT, and the rename after it
    // fails too), the temporary file is kept, since it then holds the only copy of the text.
    DWORD Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    // Begin, Write and Commit in one call.
    static DWORD WriteWhole(const std::wstring& path, const void* bytes, size_t size);
    static DWORD WriteWhole(const std::wstring& path, const std::string& bytes);

    // The full path of the target, and the temporary file beside it (empty when none exists).
    const std::wstring& TargetPath() const { return target_; }
    const std::wstring& TempPath() const { return temp_; }
    // Whether the target existed when Begin looked.
    bool TargetExisted() const { return existed_; }
    // Bytes written to the temporary file so far.
    unsigned long long BytesWritten() const { return written_; }

protected:
    // The transfer itself, replaceable so that a test can make it come up short.
    virtual BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done);

private:
    DWORD CheckTarget();
    DWORD CreateTemp();
    DWORD MoveIntoPlace();
    void KeepWhatTheOldFileHad();
    void CloseTemp();

    std::wstring target_;  // full path
    std::wstring temp_;    // full path, empty when there is no temporary file
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool existed_ = false;
    DWORD oldAttributes_ = 0;
    bool hasCreationTime_ = false;
    FILETIME creationTime_ = {};
    unsigned long long written_ = 0;
};
