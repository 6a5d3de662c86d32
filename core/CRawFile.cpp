#include "core/CRawFile.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "core/CSystemCalls.h"
#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kReadBufferCode = 2611;

// Conversions take 32-bit counts, so a file of 2 GiB or more could not be decoded.
constexpr uint64_t kMaxReadSize = 0x7FFFFFFF;
// Largest single transfer handed to ReadFile or WriteFile.
constexpr DWORD kMaxTransfer = 1u << 30;
constexpr int kTempNameTries = 100;

const wchar_t kSharedText[] = L"ファイルにアクセスできません\n別のプロセスが使用中です";
const wchar_t kCannotOpenText[] = L"ファイルを開けません";
const wchar_t kReadFailedText[] = L"読み込みに失敗しました";
const wchar_t kWriteSharedText[] = L"エラー：ファイルにアクセスできません\n別のプロセスが使用中です";
const wchar_t kWriteCannotOpenText[] = L"エラー：ファイルを開けません";
const wchar_t kWriteFailedText[] = L"エラー：書き込みに失敗しました";

const wchar_t* OpenFailureText(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION ? kWriteSharedText : kWriteCannotOpenText;
}

// A temporary file beside the target, so that the final move stays on one volume and
// replaces the file in one step. Opened for exclusive writing; INVALID_HANDLE_VALUE when
// none could be made (GetLastError tells why).
HANDLE CreateTempBeside(const std::wstring& path, std::wstring& tempPath)
{
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        wchar_t suffix[48] = {};
        swprintf(suffix, 48, L".~%lx-%lx-%d.tmp", ::GetCurrentProcessId(), ::GetTickCount(), attempt);
        tempPath = path + suffix;
        HANDLE file = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

CRawFile::CRawFile() : m_handle(INVALID_HANDLE_VALUE), m_size(0), m_bytesDone(0) {}

CRawFile::~CRawFile()
{
    Close();
}

void CRawFile::Close()
{
    if (m_handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
}

BOOL CRawFile::ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done)
{
    return ::ReadFile(file, buffer, count, done, nullptr);
}

BOOL CRawFile::WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done)
{
    return ::WriteFile(file, buffer, count, done, nullptr);
}

int CRawFile::ReadAll(const wchar_t* path, std::string& bytes)
{
    Close();
    m_size = 0;
    m_bytesDone = 0;
    m_handle = ::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
        throw std::wstring(::GetLastError() == ERROR_SHARING_VIOLATION ? kSharedText : kCannotOpenText);
    }
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(m_handle, &size) || static_cast<uint64_t>(size.QuadPart) > kMaxReadSize) {
        Close();
        throw std::wstring(kReadFailedText);
    }
    m_size = static_cast<uint64_t>(size.QuadPart);

    std::string content;
    try {
        content.resize(static_cast<size_t>(m_size));
    } catch (const std::bad_alloc&) {
        // Only this read fails: ending the process would lose every unsaved document.
        Close();
        ShowMemoryError(nullptr, kReadBufferCode);
        throw std::wstring(kReadFailedText);
    }
    while (m_bytesDone < m_size) {
        const DWORD count = static_cast<DWORD>(std::min<uint64_t>(m_size - m_bytesDone, kMaxTransfer));
        DWORD done = 0;
        // A read that ends early (done 0) is a failure too, never a shorter file.
        if (!ReadFile(m_handle, content.data() + m_bytesDone, count, &done) || done == 0 || done > count) {
            Close();
            throw std::wstring(kReadFailedText);
        }
        m_bytesDone += done;
    }
    Close();
    bytes.swap(content);
    return 1;
}

int CRawFile::WriteAll(const wchar_t* path, const std::string& bytes)
{
    Close();
    m_bytesDone = 0;

    // The file itself must be ours to replace: held by another process or not writable, it
    // is reported as before, and nothing is written.
    HANDLE probe = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            return ReportWriteFailure(OpenFailureText(error));
        }
    } else {
        ::CloseHandle(probe);
    }

    const std::wstring target = path;
    std::wstring tempPath;
    m_handle = CreateTempBeside(target, tempPath);
    if (m_handle == INVALID_HANDLE_VALUE) {
        return ReportWriteFailure(OpenFailureText(::GetLastError()));
    }
    const bool written = WriteBytes(bytes);
    const bool closed = ::CloseHandle(m_handle) != FALSE;
    m_handle = INVALID_HANDLE_VALUE;
    if (!written || !closed) {
        ::DeleteFileW(tempPath.c_str());
        return ReportWriteFailure(kWriteFailedText);
    }
    if (!::MoveFileExW(tempPath.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(tempPath.c_str());
        return ReportWriteFailure(error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED
                                      ? OpenFailureText(error)
                                      : kWriteFailedText);
    }
    return 1;
}

bool CRawFile::WriteBytes(const std::string& bytes)
{
    while (m_bytesDone < bytes.size()) {
        const DWORD count = static_cast<DWORD>(std::min<uint64_t>(bytes.size() - m_bytesDone, kMaxTransfer));
        DWORD done = 0;
        if (!WriteFile(m_handle, bytes.data() + m_bytesDone, count, &done) || done != count) {
            return false;
        }
        m_bytesDone += done;
    }
    // The bytes must be on the disk before the old file is given up.
    return ::FlushFileBuffers(m_handle) != FALSE;
}

int CRawFile::ReportWriteFailure(const wchar_t* text)
{
    CSystemCalls::Get().MessageBoxW(nullptr, text, L"", MB_OK);
    return 0;
}
