#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CRawFile.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

const wchar_t kShared[] = L"ファイルにアクセスできません\n別のプロセスが使用中です";

// Holds a file open with no sharing, as another program would.
class LockedFile {
public:
    explicit LockedFile(const std::wstring& path)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~LockedFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool IsHeld() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

std::wstring ReadError(const std::wstring& path)
{
    CRawFile file;
    std::string bytes = "untouched";
    try {
        file.ReadAll(path.c_str(), bytes);
    } catch (const std::wstring& message) {
        EXPECT_EQ("untouched", bytes);
        return message;
    }
    ADD_FAILURE() << "ReadAll did not fail";
    return {};
}

std::vector<std::wstring> FilesIn(const TempFolder& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder.Dir() + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(name);
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    return names;
}

// Makes a file of the given size without writing its bytes (sparse where the disk allows).
bool MakeFileOfSize(const std::wstring& path, int64_t size)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER end;
    end.QuadPart = size;
    const bool made = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    ::CloseHandle(file);
    return made;
}

// Transfers that stop halfway, as on a full disk or a vanished network share.
class ShortTransferFile : public CRawFile {
protected:
    BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done) override
    {
        return CRawFile::ReadFile(file, buffer, (count + 1) / 2, done);
    }
    BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done) override
    {
        return CRawFile::WriteFile(file, buffer, count / 2, done);
    }
};

class FailingReadFile : public CRawFile {
protected:
    BOOL ReadFile(HANDLE, void*, DWORD, DWORD* done) override
    {
        *done = 0;
        ::SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
};

class RawFileTest : public testing::Test {
protected:
    TempFolder folder;
    std::wstring path = folder.Path(L"文書.txt");
};

}  // namespace

TEST_F(RawFileTest, ReadsEveryByteIncludingNuls)
{
    const std::string content("a\0b\r\n\xFF\xFE\0\0z", 10);
    WriteFileBytes(path, content);
    CRawFile file;
    std::string bytes;
    EXPECT_EQ(1, file.ReadAll(path.c_str(), bytes));
    EXPECT_EQ(content, bytes);
    EXPECT_EQ(10u, file.GetSize());
    EXPECT_EQ(10u, file.GetBytesDone());
}

TEST_F(RawFileTest, EmptyFileReadsAsNoBytes)
{
    WriteFileBytes(path, "");
    CRawFile file;
    std::string bytes;
    EXPECT_EQ(1, file.ReadAll(path.c_str(), bytes));
    EXPECT_EQ("", bytes);
}

TEST_F(RawFileTest, MissingFileCannotBeOpened)
{
    EXPECT_EQ(L"ファイルを開けません", ReadError(folder.Path(L"ない.txt")));
}

TEST_F(RawFileTest, LockedFileIsReportedAsUsedByAnotherProcess)
{
    WriteFileBytes(path, "old");
    LockedFile lock(path);
    ASSERT_TRUE(lock.IsHeld());
    EXPECT_EQ(kShared, ReadError(path));

    RecordingSystemCalls calls;
    CRawFile file;
    EXPECT_EQ(0, file.WriteAll(path.c_str(), "new"));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(std::wstring(L"エラー：") + kShared, calls.boxes[0].text);
    EXPECT_EQ(L"", calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
    EXPECT_EQ(1u, FilesIn(folder).size());
}

TEST_F(RawFileTest, ReadHoldsTheFileExclusively)
{
    WriteFileBytes(path, "abc");
    CRawFile file;
    std::string bytes;
    file.ReadAll(path.c_str(), bytes);
    // The handle is closed once the read returns.
    LockedFile lock(path);
    EXPECT_TRUE(lock.IsHeld());
}

TEST_F(RawFileTest, FilesOfTwoGibibytesOrMoreAreRefused)
{
    for (int64_t size : {int64_t{0x80000000}, int64_t{0x100000000} + 10}) {
        ASSERT_TRUE(MakeFileOfSize(path, size)) << size;
        EXPECT_EQ(L"読み込みに失敗しました", ReadError(path)) << size;
    }
}

TEST_F(RawFileTest, ShortReadIsAFailure)
{
    WriteFileBytes(path, "abcdef");
    ShortTransferFile shortFile;
    std::string bytes = "untouched";
    // Each call moves half of what is asked; the reader keeps asking until the file is read.
    EXPECT_EQ(1, shortFile.ReadAll(path.c_str(), bytes));
    EXPECT_EQ("abcdef", bytes);

    FailingReadFile failing;
    try {
        failing.ReadAll(path.c_str(), bytes);
        ADD_FAILURE() << "ReadAll did not fail";
    } catch (const std::wstring& message) {
        EXPECT_EQ(L"読み込みに失敗しました", message);
    }
    EXPECT_EQ("abcdef", bytes);
}

TEST_F(RawFileTest, WriteCreatesAndReplaces)
{
    CRawFile file;
    EXPECT_EQ(1, file.WriteAll(path.c_str(), std::string("new\0file", 8)));
    EXPECT_EQ(std::string("new\0file", 8), ReadFileBytes(path));
    EXPECT_EQ(1, file.WriteAll(path.c_str(), "x"));
    EXPECT_EQ("x", ReadFileBytes(path));
    EXPECT_EQ(1u, file.GetBytesDone());
    EXPECT_EQ(std::vector<std::wstring>{L"文書.txt"}, FilesIn(folder));
}

TEST_F(RawFileTest, WritingNoBytesTruncates)
{
    WriteFileBytes(path, "old content");
    CRawFile file;
    EXPECT_EQ(1, file.WriteAll(path.c_str(), ""));
    EXPECT_EQ("", ReadFileBytes(path));
    const std::wstring fresh = folder.Path(L"新規.txt");
    EXPECT_EQ(1, file.WriteAll(fresh.c_str(), ""));
    EXPECT_EQ("", ReadFileBytes(fresh));
}

TEST_F(RawFileTest, ShortWriteLeavesTheOldFile)
{
    WriteFileBytes(path, "old content");
    RecordingSystemCalls calls;
    ShortTransferFile file;
    EXPECT_EQ(0, file.WriteAll(path.c_str(), "new content"));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：書き込みに失敗しました", calls.boxes[0].text);
    EXPECT_EQ(L"", calls.boxes[0].caption);
    EXPECT_EQ("old content", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::wstring>{L"文書.txt"}, FilesIn(folder));
}

TEST_F(RawFileTest, MissingFolderCannotBeOpened)
{
    RecordingSystemCalls calls;
    CRawFile file;
    EXPECT_EQ(0, file.WriteAll(folder.Path(L"ない\\文書.txt").c_str(), "x"));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：ファイルを開けません", calls.boxes[0].text);
}
