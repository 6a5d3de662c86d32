#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "shell/AppMessages.h"
#include "shell/CHandOver.h"
#include "tests/support/EncodedText.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindows.h"

namespace {

// Puts the current folder somewhere else for one test.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::wstring& folder)
    {
        wchar_t saved[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, saved);
        saved_ = saved;
        ::SetCurrentDirectoryW(folder.c_str());
    }
    ~CurrentFolder() { ::SetCurrentDirectoryW(saved_.c_str()); }

private:
    std::wstring saved_;
};

struct AbsoluteCase {
    const char* name;
    std::wstring commandLine;
    std::wstring expected;  // "@" stands for the current folder with its backslash
};

class AbsoluteCommandLineTest : public testing::TestWithParam<AbsoluteCase> {};

TEST_P(AbsoluteCommandLineTest, ResolvesNamesAgainstTheCurrentFolder)
{
    TempFolder folder;
    CurrentFolder current(folder.Dir());
    std::wstring expected = GetParam().expected;
    for (size_t at = expected.find(L'@'); at != std::wstring::npos; at = expected.find(L'@')) {
        expected.replace(at, 1, folder.Dir());
    }
    EXPECT_EQ(expected, CHandOver::AbsoluteCommandLine(GetParam().commandLine));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AbsoluteCommandLineTest,
    testing::Values(AbsoluteCase{"Empty", L"", L""}, AbsoluteCase{"Relative", L"a.txt", L"\"@a.txt\""},
                    AbsoluteCase{"Subfolder", L"sub\\b.txt", L"\"@sub\\b.txt\""},
                    AbsoluteCase{"QuotedWithBlanks", L"\"メモ 1.txt\" d.txt", L"\"@メモ 1.txt\" \"@d.txt\""},
                    AbsoluteCase{"AbsoluteStays", L"C:\\data\\e.txt", L"\"C:\\data\\e.txt\""},
                    AbsoluteCase{"OptionsKept", L"-x f.txt /y", L"-x /y \"@f.txt\""}),
    [](const testing::TestParamInfo<AbsoluteCase>& info) { return info.param.name; });

// The parent folder of a name is not resolved by text: Windows does it.
TEST(AbsoluteCommandLineTest, ParentFolderIsClimbed)
{
    TempFolder folder;
    CurrentFolder current(folder.Dir());
    const std::wstring dir = folder.Dir().substr(0, folder.Dir().size() - 1);
    const std::wstring parent = dir.substr(0, dir.find_last_of(L'\\') + 1);
    EXPECT_EQ(L"\"" + parent + L"c.txt\"", CHandOver::AbsoluteCommandLine(L"..\\c.txt"));
}

// A stand-in for the running editor's frame: reads the hand-over file when the message
// arrives, as the frame does, and notes what it found on disk.
class HandOverTest : public testing::Test {
protected:
    void SetUp() override
    {
        receiver.onMessage = [this](UINT message, WPARAM, LPARAM, LRESULT& result) {
            if (message != WM_APP_CMDLINE) {
                return false;
            }
            ++received;
            const CHandOver reader(readerFolder);
            bytesOnDisk = ReadFileBytes(reader.Path());
            readOk = reader.Read(receivedText);
            result = 0;
            return true;
        };
        ASSERT_TRUE(receiver.Create(0, 0, 100, 100));
        handOver.frameClass = TestWindowClass();
        handOver.mutexName = L"tarvel_test_handover_" + std::to_wstring(::GetCurrentProcessId());
        handOver.readerFolder = readerFolder;
    }

    // Sends the line and checks that the stand-in frame read it once, whole, from a file of raw
    // UTF-16LE: no byte-order mark, no terminator, no line end.
    void ExpectReadOnceAsSent(const std::wstring& line)
    {
        EXPECT_EQ(CHandOver::Result::Sent, handOver.Send(line));
        EXPECT_EQ(1, received);
        EXPECT_TRUE(readOk);
        EXPECT_EQ(line, receivedText);
        EXPECT_EQ(Utf16Bytes(line), bytesOnDisk);
    }

    TempFolder folder;
    // Where the stand-in frame reads the file, as the running editor reads beside its program.
    std::wstring readerFolder = folder.Dir();
    CHandOver handOver{folder.Dir()};
    CRecordingWnd receiver;
    int received = 0;
    std::string bytesOnDisk;
    bool readOk = false;
    std::wstring receivedText;
};

TEST_F(HandOverTest, TheFrameReadsTheLineWhileTheSendLastsAndTheFileIsGoneAfterwards)
{
    ExpectReadOnceAsSent(L"\"C:\\文書\\メモ 1.txt\" \"C:\\data\\b.txt\"");
    EXPECT_EQ(folder.Dir() + L"コマンドライン.ini", handOver.Path());
    EXPECT_FALSE(FileExists(handOver.Path()));
}

TEST_F(HandOverTest, ALongLineArrivesWhole)
{
    std::wstring line;
    while (line.size() < 1000) {
        line += L"\"C:\\長いフォルダ名\\ファイル" + std::to_wstring(line.size()) + L".txt\" ";
    }
    EXPECT_EQ(CHandOver::Result::Sent, handOver.Send(line));
    EXPECT_EQ(line, receivedText);
}

TEST_F(HandOverTest, WithoutARunningFrameItSaysSoAndLeavesNoFile)
{
    handOver.frameClass = L"TarvelNoSuchFrameClass";
    handOver.findAttempts = 3;
    handOver.findPauseMs = 1;
    RecordingSystemCalls calls;
    EXPECT_EQ(CHandOver::Result::NoFrame, handOver.Send(L"\"C:\\a.txt\""));
    EXPECT_EQ(0, received);
    EXPECT_FALSE(FileExists(handOver.Path()));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：起動中のタルベルエディタが見つからないため、ファイルを渡せませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST_F(HandOverTest, AFileThatCannotBeWrittenIsReported)
{
    CHandOver nowhere(folder.Path(L"missing\\"));
    nowhere.frameClass = handOver.frameClass;
    nowhere.mutexName = handOver.mutexName;
    nowhere.readerFolder = folder.Path(L"missing\\");
    RecordingSystemCalls calls;
    EXPECT_EQ(CHandOver::Result::FileFailed, nowhere.Send(L"\"C:\\a.txt\""));
    EXPECT_EQ(0, received);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"コマンドライン.iniが開けませんでした", calls.boxes[0].text);
}

// The running editor is a copy of the program in another folder, where the file cannot be
// written: nothing is sent and nothing is said, as this start opens the files itself.
TEST_F(HandOverTest, ACopyInAnotherFolderThatCannotBeGivenTheFileLeavesTheFilesToThisStart)
{
    handOver.readerFolder = folder.Path(L"missing\\");
    RecordingSystemCalls calls;
    EXPECT_EQ(CHandOver::Result::NotHandedOver, handOver.Send(L"\"C:\\a.txt\""));
    EXPECT_EQ(0, received);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_FALSE(FileExists(handOver.Path()));
}

// The file goes beside the program that runs the frame found, wherever this program lies: the
// stand-in frame runs in the test program, so it reads beside the test program.
TEST_F(HandOverTest, TheFileGoesWhereTheProgramOfTheFrameReadsIt)
{
    readerFolder = CHandOver::ProgramFolderOf(receiver.hWnd);
    ASSERT_FALSE(readerFolder.empty());
    const CHandOver reader(readerFolder);
    ::DeleteFileW(reader.Path().c_str());
    handOver.readerFolder.clear();
    ExpectReadOnceAsSent(L"\"C:\\別のフォルダ\\b.txt\"");
    EXPECT_FALSE(FileExists(reader.Path()));
    EXPECT_FALSE(FileExists(handOver.Path()));
}

TEST(ProgramFolderTest, TheFolderOfAWindowIsThatOfTheProgramThatRunsIt)
{
    CRecordingWnd window;
    ASSERT_TRUE(window.Create(0, 0, 100, 100));
    wchar_t program[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetModuleFileNameW(nullptr, program, MAX_PATH));
    std::wstring folder = program;
    folder.resize(folder.find_last_of(L'\\') + 1);
    const std::wstring found = CHandOver::ProgramFolderOf(window.hWnd);
    EXPECT_EQ(CSTR_EQUAL, ::CompareStringOrdinal(folder.c_str(), -1, found.c_str(), -1, TRUE))
        << testing::PrintToString(found);
    EXPECT_EQ(L"", CHandOver::ProgramFolderOf(nullptr));
}

TEST_F(HandOverTest, AMissingFileIsReportedByTheReader)
{
    RecordingSystemCalls calls;
    std::wstring text = L"old";
    EXPECT_FALSE(handOver.Read(text));
    EXPECT_TRUE(text.empty());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"コマンドライン.iniが開けませんでした", calls.boxes[0].text);
}

TEST_F(HandOverTest, ASecondStartWaitsWhileAnotherOneHoldsTheFile)
{
    // Another second start is between writing and deleting its file.
    const HANDLE other = ::CreateMutexW(nullptr, TRUE, handOver.mutexName.c_str());
    ASSERT_NE(nullptr, other);
    WriteFileBytes(handOver.Path(), Utf16Bytes(L"\"C:\\other.txt\""));

    handOver.frameClass = L"TarvelNoSuchFrameClass";
    handOver.findAttempts = 1;
    RecordingSystemCalls calls;
    CHandOver::Result result = CHandOver::Result::Sent;
    const HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread waiting([&] {
        result = handOver.Send(L"\"C:\\mine.txt\"");
        ::SetEvent(done);
    });
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(done, 300));
    EXPECT_EQ(Utf16Bytes(L"\"C:\\other.txt\""), ReadFileBytes(handOver.Path()));

    ::ReleaseMutex(other);
    waiting.join();
    ::CloseHandle(other);
    ::CloseHandle(done);
    EXPECT_EQ(CHandOver::Result::NoFrame, result);
    // With no frame to send to, nothing was written over the other start's file.
    EXPECT_EQ(Utf16Bytes(L"\"C:\\other.txt\""), ReadFileBytes(handOver.Path()));
}

}  // namespace
