#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class CFileBytes;
class CProgressSink;

// Reads a file whole as raw bytes and writes one whole, both with the file opened for
// exclusive access (no sharing): text files are never streamed. Paths of any length are taken
// whole. Made on the caller's stack;
// it owns at most one open handle, closed by Close, by the next operation or at the end.
class CRawFile {
public:
    CRawFile();
    virtual ~CRawFile();
    CRawFile(const CRawFile&) = delete;
    CRawFile& operator=(const CRawFile&) = delete;

    // Reads the whole file into bytes (replacing what it held) and returns 1. On failure it
    // throws one of these wide strings and leaves bytes as they were:
    // "ファイルにアクセスできません\n別のプロセスが使用中です" (held by another process),
    // "ファイルを開けません", or "読み込みに失敗しました" (a read error, a short read, or a file
    // of 2 GiB or more).
    int ReadAll(const wchar_t* path, std::string& bytes);
    // The same into memory that can be given back piece by piece as it is decoded, telling
    // progress (may be null) the bytes read so far.
    int ReadAll(const wchar_t* path, CFileBytes& bytes, CProgressSink* progress = nullptr);

    // Replaces the file with bytes and returns 1. The bytes go to a temporary file in the
    // same folder that then takes the file's place (CAtomicFile), so a failed write leaves the
    // old file as it was, and a replaced file keeps its attributes. On failure it shows one
    // box and returns 0: for a read-only file the system's own text (caption
    // "タルベルエディタ"), otherwise (no owner, empty caption)
    // "エラー：ファイルにアクセスできません\n別のプロセスが使用中です",
    // "エラー：ファイルを開けません" or "エラー：書き込みに失敗しました".
    int WriteAll(const wchar_t* path, const std::string& bytes);

    // The transfer of a write, as the writer beneath WriteAll calls it.
    BOOL TransferWrite(HANDLE file, const void* buffer, DWORD count, DWORD* done);

    void Close();

    // Size of the file last read, and bytes moved by the last read or write.
    uint64_t GetSize() const { return m_size; }
    uint64_t GetBytesDone() const { return m_bytesDone; }

protected:
    // The transfers, replaceable so that a test can make them come up short.
    virtual BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done);
    virtual BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done);

private:
    // Opens the file and learns its size (m_size); throws as ReadAll does.
    void OpenForReading(const wchar_t* path);
    // Reads the m_size bytes of the open file into buffer and closes it; throws as ReadAll.
    void ReadOpenFile(char* buffer, CProgressSink* progress = nullptr);
    // Closes the file, shows the out-of-memory report and throws the read failure.
    [[noreturn]] void FailForMemory();

    // The one box of a failed write; beforeWriting tells a refused start from a failed end.
    int ReportWriteFailure(DWORD error, bool beforeWriting);

    HANDLE m_handle;
    uint64_t m_size;
    uint64_t m_bytesDone;
};
