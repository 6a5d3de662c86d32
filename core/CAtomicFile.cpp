#include "core/CAtomicFile.h"

#include <atomic>
#include <cstdio>

#include "core/FilePath.h"

namespace {

// Largest single transfer handed to WriteFile.
constexpr DWORD kMaxTransfer = 1u << 30;
constexpr int kTempNameTries = 100;
constexpr DWORD kKeptFlags = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

std::atomic<unsigned> g_tempSerial{0};

// A short name, so that the temporary file fits wherever the target's own name does.
std::wstring TempNameIn(const std::wstring& folder)
{
    wchar_t name[48] = {};
    swprintf(name, 48, L"~tv%lx-%x.tmp", ::GetCurrentProcessId(), g_tempSerial.fetch_add(1) ^ ::GetTickCount());
    return folder + name;
}

// The error of a failed call, never ERROR_SUCCESS: a call that fails without saying why still
// fails.
DWORD LastErrorOr(DWORD fallback)
{
    const DWORD error = ::GetLastError();
    return error == ERROR_SUCCESS ? fallback : error;
}

}  // namespace

CAtomicFile::CAtomicFile() = default;

CAtomicFile::~CAtomicFile()
{
    Discard();
}

BOOL CAtomicFile::WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done)
{
    return ::WriteFile(file, buffer, count, done, nullptr);
}

DWORD CAtomicFile::Begin(const std::wstring& path)
{
    Discard();
    target_ = FullFilePath(path);
    existed_ = false;
    hasCreationTime_ = false;
    oldAttributes_ = 0;
    written_ = 0;
    if (target_.empty()) {
        return ERROR_INVALID_NAME;
    }
    const DWORD error = CheckTarget();
    return error != ERROR_SUCCESS ? error : CreateTemp();
}

DWORD CAtomicFile::CheckTarget()
{
    const std::wstring callPath = FileCallPath(target_);
    const DWORD attributes = ::GetFileAttributesW(callPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = LastErrorOr(ERROR_FILE_NOT_FOUND);
        return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return ERROR_ACCESS_DENIED;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        return kErrorReadOnly;
    }
    // The file must be ours to replace: one that another process holds open is refused here,
    // before anything is written, rather than by the replacement at the end.
    HANDLE probe = ::CreateFileW(callPath.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const DWORD error = LastErrorOr(ERROR_ACCESS_DENIED);
        if (error != ERROR_FILE_NOT_FOUND) {
            return error;
        }
    } else {
        FILETIME created = {};
        hasCreationTime_ = ::GetFileTime(probe, &created, nullptr, nullptr) != FALSE;
        creationTime_ = created;
        ::CloseHandle(probe);
        existed_ = true;
        oldAttributes_ = attributes;
    }
    return ERROR_SUCCESS;
}

DWORD CAtomicFile::CreateTemp()
{
    const std::wstring folder = FolderOfPath(target_);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        const std::wstring candidate = TempNameIn(folder);
        handle_ = ::CreateFileW(FileCallPath(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ != INVALID_HANDLE_VALUE) {
            temp_ = candidate;
            return ERROR_SUCCESS;
        }
        error = LastErrorOr(ERROR_CANNOT_MAKE);
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    return error;
}

DWORD CAtomicFile::Write(const void* bytes, size_t size)
{
    if (handle_ == INVALID_HANDLE_VALUE) {
        return ERROR_INVALID_HANDLE;
    }
    const char* next = static_cast<const char*>(bytes);
    size_t remaining = size;
    while (remaining > 0) {
        const DWORD count = remaining < kMaxTransfer ? static_cast<DWORD>(remaining) : kMaxTransfer;
        DWORD done = 0;
        ::SetLastError(ERROR_SUCCESS);
        const BOOL wrote = WriteFile(handle_, next, count, &done);
        if (!wrote || done != count) {
            // A write that stops short without an error is a full disk.
            const DWORD error = LastErrorOr(ERROR_DISK_FULL);
            Discard();
            return error;
        }
        next += done;
        remaining -= done;
        written_ += done;
    }
    return ERROR_SUCCESS;
}

DWORD CAtomicFile::Commit()
{
    if (handle_ == INVALID_HANDLE_VALUE) {
        return ERROR_INVALID_HANDLE;
    }
    // The bytes must be on the disk before the old file is given up.
    if (!::FlushFileBuffers(handle_)) {
        const DWORD error = LastErrorOr(ERROR_WRITE_FAULT);
        Discard();
        return error;
    }
    const BOOL closed = ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    if (!closed) {
        const DWORD error = LastErrorOr(ERROR_WRITE_FAULT);
        Discard();
        return error;
    }
    const DWORD error = MoveIntoPlace();
    if (error != ERROR_SUCCESS) {
        Discard();
        return error;
    }
    temp_.clear();
    KeepWhatTheOldFileHad();
    return ERROR_SUCCESS;
}

DWORD CAtomicFile::MoveIntoPlace()
{
    const std::wstring callTarget = FileCallPath(target_);
    const std::wstring callTemp = FileCallPath(temp_);
    if (!existed_) {
        if (::MoveFileExW(callTemp.c_str(), callTarget.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return ERROR_SUCCESS;
        }
        const DWORD error = LastErrorOr(ERROR_CANNOT_MAKE);
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
            return error;
        }
        // Another program made the file meanwhile: replace it as any existing file.
        oldAttributes_ = ::GetFileAttributesW(callTarget.c_str());
        if (oldAttributes_ == INVALID_FILE_ATTRIBUTES) {
            oldAttributes_ = 0;
        } else if (oldAttributes_ & FILE_ATTRIBUTE_READONLY) {
            return kErrorReadOnly;
        }
        existed_ = true;
    }
    if (::ReplaceFileW(callTarget.c_str(), callTemp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                       nullptr)) {
        return ERROR_SUCCESS;
    }
    const DWORD error = LastErrorOr(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    if (error == ERROR_FILE_NOT_FOUND && ::GetFileAttributesW(callTarget.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // The old file went away meanwhile: the new one is simply renamed into place.
        return ::MoveFileExW(callTemp.c_str(), callTarget.c_str(), MOVEFILE_WRITE_THROUGH)
                   ? ERROR_SUCCESS
                   : LastErrorOr(ERROR_CANNOT_MAKE);
    }
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
        ::GetFileAttributesW(callTarget.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // The system removed the old file but could not move the new one in: the temporary
        // file now holds the only copy of the text and must not be lost.
        if (::MoveFileExW(callTemp.c_str(), callTarget.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return ERROR_SUCCESS;
        }
        temp_.clear();
    }
    return error;
}

void CAtomicFile::KeepWhatTheOldFileHad()
{
    if (!existed_) {
        return;
    }
    // ReplaceFileW keeps these on Windows; where the system's replacement is a plain rename
    // (Wine), they are put back here, so that the file looks as it did but for its bytes.
    const std::wstring callTarget = FileCallPath(target_);
    if (hasCreationTime_) {
        HANDLE file = ::CreateFileW(callTarget.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            FILETIME created = {};
            if (::GetFileTime(file, &created, nullptr, nullptr) && ::CompareFileTime(&created, &creationTime_) != 0) {
                ::SetFileTime(file, &creationTime_, nullptr, nullptr);
            }
            ::CloseHandle(file);
        }
    }
    const DWORD now = ::GetFileAttributesW(callTarget.c_str());
    const DWORD missing = oldAttributes_ & kKeptFlags & ~(now == INVALID_FILE_ATTRIBUTES ? 0 : now);
    if (now != INVALID_FILE_ATTRIBUTES && missing != 0) {
        ::SetFileAttributesW(callTarget.c_str(), (now & ~FILE_ATTRIBUTE_NORMAL) | missing);
    }
}

void CAtomicFile::CloseTemp()
{
    if (handle_ != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
}

void CAtomicFile::Discard()
{
    CloseTemp();
    if (!temp_.empty()) {
        ::DeleteFileW(FileCallPath(temp_).c_str());
        temp_.clear();
    }
}

DWORD CAtomicFile::WriteWhole(const std::wstring& path, const void* bytes, size_t size)
{
    CAtomicFile file;
    DWORD error = file.Begin(path);
    if (error == ERROR_SUCCESS) {
        error = file.Write(bytes, size);
    }
    if (error == ERROR_SUCCESS) {
        error = file.Commit();
    }
    return error;
}

DWORD CAtomicFile::WriteWhole(const std::wstring& path, const std::string& bytes)
{
    return WriteWhole(path, bytes.data(), bytes.size());
}
