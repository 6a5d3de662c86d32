#include "core/CRawFile.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "core/CAtomicFile.h"
#include "core/CFileBytes.h"
#include "core/CGlobal.h"
#include "core/CProgressSink.h"
#include "core/CSystemCalls.h"
#include "core/FilePath.h"
#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kReadBufferCode = 2611;

// Conversions take 32-bit counts, so a file of 2 GiB or more could not be decoded.
constexpr uint64_t kMaxReadSize = 0x7FFFFFFF;
// Largest single transfer handed to ReadFile or WriteFile.
constexpr DWORD kMaxTransfer = 1u << 30;
// The transfer of a read whose progress is shown.
constexpr DWORD kReportedTransfer = 8u << 20;

// Whether the file lies on a fixed disk of this machine. Only such a file is mapped: a page of
// a mapped file that cannot be read in (a network share gone, a disk taken out) ends the
// process, where a read would only fail.
bool OnFixedDisk(const std::wstring& callPath)
{
    std::vector<wchar_t> volume(callPath.size() + 2);
    if (!::GetVolumePathNameW(callPath.c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
        return false;
    }
    std::wstring root = volume.data();
    // "\\?\C:\" names the drive C:\ as the long form of a path.
    if (root.size() >= 6 && root.compare(0, 4, L"\\\\?\\") == 0 && root[5] == L':') {
        root.erase(0, 4);
    }
    return ::GetDriveTypeW(root.c_str()) == DRIVE_FIXED;
}

const wchar_t kSharedText[] = L"ファイルにアクセスできません\n別のプロセスが使用中です";
const wchar_t kCannotOpenText[] = L"ファイルを開けません";
const wchar_t kReadFailedText[] = L"読み込みに失敗しました";
const wchar_t kWriteSharedText[] = L"エラー：ファイルにアクセスできません\n別のプロセスが使用中です";
const wchar_t kWriteCannotOpenText[] = L"エラー：ファイルを開けません";
const wchar_t kWriteFailedText[] = L"エラー：書き込みに失敗しました";

// The writer hands its transfers to the record's own, so that a test can make them short.
class CRawFileWriter : public CAtomicFile {
public:
    explicit CRawFileWriter(CRawFile& owner) : owner_(owner) {}

protected:
    BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done) override
    {
        return owner_.TransferWrite(file, buffer, count, done);
    }

private:
    CRawFile& owner_;
};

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

void CRawFile::OpenForReading(const wchar_t* path)
{
    Close();
    m_size = 0;
    m_bytesDone = 0;
    m_handle = ::CreateFileW(FileCallPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
        throw std::wstring(::GetLastError() == ERROR_SHARING_VIOLATION ? kSharedText : kCannotOpenText);
    }
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(m_handle, &size) || static_cast<uint64_t>(size.QuadPart) > kMaxReadSize) {
        Close();
        throw std::wstring(kReadFailedText);
    }
    m_size = static_cast<uint64_t>(size.QuadPart);
}

void CRawFile::ReadOpenFile(char* buffer, CProgressSink* progress)
{
    // With someone to tell, the file comes in pieces small enough to tell often.
    const uint64_t transfer = progress ? kReportedTransfer : kMaxTransfer;
    while (m_bytesDone < m_size) {
        const DWORD count = static_cast<DWORD>(std::min<uint64_t>(m_size - m_bytesDone, transfer));
        DWORD done = 0;
        // A read that ends early (done 0) is a failure too, never a shorter file.
        if (!ReadFile(m_handle, buffer + m_bytesDone, count, &done) || done == 0 || done > count) {
            Close();
            throw std::wstring(kReadFailedText);
        }
        m_bytesDone += done;
        if (progress) {
            progress->Progress(m_bytesDone, m_size);
        }
    }
    Close();
}

void CRawFile::FailForMemory()
{
    // Only this read fails: ending the process would lose every unsaved document.
    Close();
    ShowMemoryError(nullptr, kReadBufferCode);
    throw std::wstring(kReadFailedText);
}

int CRawFile::ReadAll(const wchar_t* path, std::string& bytes)
{
    OpenForReading(path);
    std::string content;
    try {
        content.resize(static_cast<size_t>(m_size));
    } catch (const std::bad_alloc&) {
        FailForMemory();
    }
    ReadOpenFile(content.data());
    bytes.swap(content);
    return 1;
}

int CRawFile::ReadAll(const wchar_t* path, CFileBytes& bytes, CProgressSink* progress)
{
    OpenForReading(path);
    CFileBytes content;
    // A file of a fixed disk is seen where it lies, with no copy; the bytes keep it open, shut
    // to other writers, until they are freed.
    if (OnFixedDisk(FileCallPath(path)) && content.MapFile(m_handle, static_cast<size_t>(m_size))) {
        m_handle = INVALID_HANDLE_VALUE;
        m_bytesDone = m_size;
        if (progress) {
            progress->Progress(m_size, m_size);
        }
        bytes.Swap(content);
        return 1;
    }
    try {
        content.Allocate(static_cast<size_t>(m_size));
    } catch (const std::bad_alloc&) {
        FailForMemory();
    }
    ReadOpenFile(content.Data(), progress);
    bytes.Swap(content);
    return 1;
}

int CRawFile::WriteAll(const wchar_t* path, const std::string& bytes)
{
    Close();
    m_bytesDone = 0;
    CRawFileWriter file(*this);
    DWORD error = file.Begin(path);
    if (error != ERROR_SUCCESS) {
        return ReportWriteFailure(error, true);
    }
    error = file.Write(bytes.data(), bytes.size());
    m_bytesDone = file.BytesWritten();
    if (error == ERROR_SUCCESS) {
        error = file.Commit();
    }
    return error == ERROR_SUCCESS ? 1 : ReportWriteFailure(error, false);
}

BOOL CRawFile::TransferWrite(HANDLE file, const void* buffer, DWORD count, DWORD* done)
{
    return WriteFile(file, buffer, count, done);
}

int CRawFile::ReportWriteFailure(DWORD error, bool beforeWriting)
{
    if (error == CAtomicFile::kErrorReadOnly) {
        // The system's own words for a file the user protected.
        CGlobal& global = CSingleton<CGlobal>::GetInstance();
        std::wstring text = global.SystemErrorText(ERROR_FILE_READ_ONLY);
        if (text.empty()) {
            text = global.SystemErrorText(ERROR_ACCESS_DENIED);
        }
        CSystemCalls::Get().MessageBoxW(nullptr, text.c_str(), L"タルベルエディタ", MB_OK | MB_ICONERROR);
        return 0;
    }
    const wchar_t* text = kWriteFailedText;
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
        text = kWriteSharedText;
    } else if (beforeWriting) {
        text = kWriteCannotOpenText;
    }
    CSystemCalls::Get().MessageBoxW(nullptr, text, L"", MB_OK);
    return 0;
}
