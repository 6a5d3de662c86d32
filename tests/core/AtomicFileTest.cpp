#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CAtomicFile.h"
#include "core/FilePath.h"
#include "tests/support/FaultVolumes.h"
#include "tests/support/TempFolder.h"

// The one replacement that every writer of the program goes through: the old file stays
// whole on every failure, a replaced file keeps its attributes, and nothing is left beside it.
namespace {

std::vector<std::wstring> NamesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(FileCallPath(folder + L"*").c_str(), &data);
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

DWORD AttributesOf(const std::wstring& path)
{
    return ::GetFileAttributesW(FileCallPath(path).c_str());
}

// Holds a file open with no sharing, as another program would.
class HeldFile {
public:
    explicit HeldFile(const std::wstring& path)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Writes that stop halfway, as on a disk that fills up.
class HalfWritingFile : public CAtomicFile {
protected:
    BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done) override
    {
        return CAtomicFile::WriteFile(file, buffer, count / 2, done);
    }
};

class AtomicFileTest : public testing::Test {
protected:
    TempFolder folder;
    std::wstring path = folder.Path(L"文書.txt");
};

}  // namespace

TEST_F(AtomicFileTest, ANewFileIsRenamedIntoPlaceAndNothingElseIsLeft)
{
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), CAtomicFile::WriteWhole(path, std::string("new\r\n")));
    EXPECT_EQ("new\r\n", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::wstring>{L"文書.txt"}, NamesIn(folder.Dir()));
}

FILETIME CreationTimeOf(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftCreationTime;
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsHiddenAndSystemFlagsAndItsCreationTime)
{
    WriteFileBytes(path, "old");
    HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    SYSTEMTIME old = {2001, 1, 0, 1, 0, 0, 0, 0};
    FILETIME created = {};
    ::SystemTimeToFileTime(&old, &created);
    ::SetFileTime(file, &created, nullptr, nullptr);
    ::CloseHandle(file);
    // Wine keeps no creation time of its own on a Unix file system: there the time cannot be
    // set, nor kept, and only the flags are checked.
    const FILETIME before = CreationTimeOf(path);
    const bool timeKept = ::CompareFileTime(&before, &created) == 0;
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), CAtomicFile::WriteWhole(path, std::string("newer")));
    EXPECT_EQ("newer", ReadFileBytes(path));
    const DWORD attributes = AttributesOf(path);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_SYSTEM);
    if (timeKept) {
        const FILETIME after = CreationTimeOf(path);
        EXPECT_EQ(0, ::CompareFileTime(&created, &after)) << "the creation time of the replaced file";
    }
    EXPECT_EQ(std::vector<std::wstring>{L"文書.txt"}, NamesIn(folder.Dir()));
}

struct RefusalCase {
    const char* name;
    DWORD attributes;  // set on the old file before the write
    bool held;         // the old file is held open by another program
    DWORD error;
};

TEST_F(AtomicFileTest, ARefusedFileStaysAsItWasWithNothingBesideIt)
{
    const RefusalCase cases[] = {
        {"read-only", FILE_ATTRIBUTE_READONLY, false, CAtomicFile::kErrorReadOnly},
        {"read-only and hidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, false, CAtomicFile::kErrorReadOnly},
        {"held by another program", FILE_ATTRIBUTE_NORMAL, true, ERROR_SHARING_VIOLATION},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        const std::wstring target = own.Path(L"a.txt");
        WriteFileBytes(target, "old");
        ASSERT_TRUE(::SetFileAttributesW(target.c_str(), c.attributes));
        {
            HeldFile holder(c.held ? target : std::wstring());
            ASSERT_EQ(c.held, holder.Held());
            CAtomicFile file;
            EXPECT_EQ(c.error, file.Begin(target));
            EXPECT_EQ(L"", file.TempPath());
        }
        EXPECT_EQ("old", ReadFileBytes(target));
        constexpr DWORD kFlags = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
        EXPECT_EQ(c.attributes & kFlags, AttributesOf(target) & kFlags);
        EXPECT_EQ(std::vector<std::wstring>{L"a.txt"}, NamesIn(own.Dir()));
        ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(AtomicFileTest, AMissingFolderIsReportedAndNothingIsMade)
{
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND),
              CAtomicFile::WriteWhole(folder.Path(L"ない\\a.txt"), std::string("x")));
    EXPECT_TRUE(NamesIn(folder.Dir()).empty());
}

TEST_F(AtomicFileTest, AShortWriteLeavesTheOldFileAndRemovesTheTemporaryOne)
{
    WriteFileBytes(path, "old");
    HalfWritingFile file;
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), file.Begin(path));
    EXPECT_NE(L"", file.TempPath());
    EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), file.Write("0123456789", 10));
    EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), file.Commit());
    EXPECT_EQ("old", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::wstring>{L"文書.txt"}, NamesIn(folder.Dir()));
}

TEST_F(AtomicFileTest, AReplacementNotCommittedIsDiscarded)
{
    WriteFileBytes(path, "old");
    {
        CAtomicFile file;
        ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), file.Begin(path));
        ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), file.Write("new", 3));
        EXPECT_EQ(2u, NamesIn(folder.Dir()).size());
    }
    EXPECT_EQ("old", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::wstring>{L"文書.txt"}, NamesIn(folder.Dir()));
}

TEST_F(AtomicFileTest, WritesInPiecesArriveInOrder)
{
    CAtomicFile file;
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), file.Begin(path));
    for (const char* piece : {"one ", "two ", "three"}) {
        ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), file.Write(piece, strlen(piece)));
    }
    EXPECT_EQ(13u, file.BytesWritten());
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), file.Commit());
    EXPECT_EQ("one two three", ReadFileBytes(path));
}

TEST_F(AtomicFileTest, PathsLongerThanMaxPathAreWrittenWhole)
{
    const std::wstring longFolder = MakeLongFolder(folder.Dir(), 300);
    const std::wstring target = longFolder + L"長い.txt";
    ASSERT_GT(target.size(), static_cast<size_t>(MAX_PATH));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), CAtomicFile::WriteWhole(target, std::string("first")));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), CAtomicFile::WriteWhole(target, std::string("second")));
    EXPECT_EQ("second", ReadFileBytes(target));
    EXPECT_EQ(std::vector<std::wstring>{L"長い.txt"}, NamesIn(longFolder));
    // Nothing was written under a path cut to MAX_PATH.
    const std::wstring cut = target.substr(0, MAX_PATH - 1);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, AttributesOf(cut));
}

TEST(AtomicFileFaultTest, AFullVolumeLeavesTheOldFileWhole)
{
    const std::wstring volume = SmallVolumeFolder();
    if (volume.empty()) {
        GTEST_SKIP() << "no small volume: tools/test could not mount one here";
    }
    const std::wstring target = volume + L"full.txt";
    const std::string old(1000, 'o');
    WriteFileBytes(target, old);
    {
        VolumeFiller filler(volume);
        ASSERT_TRUE(filler.Full());
        const DWORD error = CAtomicFile::WriteWhole(target, std::string(100000, 'n'));
        EXPECT_TRUE(error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) << error;
        EXPECT_EQ(old, ReadFileBytes(target));
        EXPECT_EQ(2u, NamesIn(volume).size()) << "the file and the filler, no temporary file";
    }
    ::DeleteFileW(target.c_str());
}

TEST(AtomicFileFaultTest, AnUnwritableFolderLeavesTheOldFileWhole)
{
    const std::wstring volume = ReadOnlyVolumeFolder();
    if (volume.empty()) {
        GTEST_SKIP() << "no read-only volume: tools/test could not mount one here";
    }
    const std::wstring target = volume + L"既存.txt";
    ASSERT_EQ("old\r\n", ReadFileBytes(target));
    CAtomicFile file;
    EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), file.Begin(target));
    EXPECT_EQ(L"", file.TempPath());
    EXPECT_EQ("old\r\n", ReadFileBytes(target));
    EXPECT_EQ(std::vector<std::wstring>{L"既存.txt"}, NamesIn(volume));
}
