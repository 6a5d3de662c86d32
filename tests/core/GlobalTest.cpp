#include <gtest/gtest.h>

#include <string>

#include "core/CGlobal.h"
#include "core/CRegistryError.h"
#include "core/MemoryError.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

std::wstring ModuleDir()
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    return dir;
}

// The folder above the given one, keeping its final backslash.
std::wstring Parent(const std::wstring& dir)
{
    return dir.substr(0, dir.find_last_of(L'\\', dir.size() - 2) + 1);
}

std::wstring FullPath(const wchar_t* path)
{
    wchar_t out[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetFullPath(out, path);
    return out;
}

}  // namespace

TEST(GlobalTest, ModuleDirIsTheExecutablesFolderWithFinalBackslash)
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring dir = ModuleDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(L'\\', dir.back());
    EXPECT_EQ(0u, std::wstring(module).find(dir));
    EXPECT_EQ(std::wstring::npos, std::wstring(module).find(L'\\', dir.size()));
}

TEST(GlobalTest, FullPathResolvesRelativeSteps)
{
    const std::wstring dir = ModuleDir();
    const std::wstring parent = Parent(dir);
    const std::wstring grandparent = Parent(parent);
    struct Case {
        const wchar_t* path;
        std::wstring expected;
    } cases[] = {
        {L".\\", dir},
        {L".\\surface\\強調CPP.hlt", dir + L"surface\\強調CPP.hlt"},
        {L".\\folder\\..\\file.txt", dir + L"file.txt"},
        {L".\\..\\file.txt", parent + L"file.txt"},
        {L".\\..\\..\\file.txt", grandparent + L"file.txt"},
        {L"..\\file.txt", L"file.txt"},
        {L"", L""},
        {L"C:\\a\\b\\..\\c.txt", L"C:\\a\\c.txt"},
        {L"C:\\..\\..\\c.txt", L"C:\\c.txt"},
        {L"C:\\plain\\name.ini", L"C:\\plain\\name.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, FullPath(c.path)) << "path: " << testing::PrintToString(std::wstring(c.path));
    }
}

TEST(GlobalTest, FullPathClimbingPastTheRootStopsAtTheDrive)
{
    std::wstring path = L".\\";
    for (int i = 0; i < 40; ++i) {
        path += L"..\\";
    }
    path += L"x.ini";
    const std::wstring dir = ModuleDir();
    EXPECT_EQ(dir.substr(0, 3) + L"x.ini", FullPath(path.c_str()));
}

TEST(GlobalTest, FullPathCutsAnOverlongResultToTheBuffer)
{
    const std::wstring longPath = L"C:\\" + std::wstring(400, L'a');
    const std::wstring result = FullPath(longPath.c_str());
    EXPECT_EQ(static_cast<size_t>(MAX_PATH - 1), result.size());
}

TEST(GlobalTest, MessageBoxFormatFormatsIntoTheBox)
{
    RecordingSystemCalls calls;
    calls.QueueAnswer(IDYES);
    const int answer = CSingleton<CGlobal>::GetInstance().MessageBoxFormat(nullptr, MB_YESNO, L"タルベルエディタ",
                                                                           L"確認：%ls を保存しますか？ (%d)", L"a.txt",
                                                                           3);
    EXPECT_EQ(IDYES, answer);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"確認：a.txt を保存しますか？ (3)", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), calls.boxes[0].type);
}

TEST(GlobalTest, MessageBoxFormatAKeepsShiftJisText)
{
    RecordingSystemCalls calls;
    // "エラー" in code page 932.
    CSingleton<CGlobal>::GetInstance().MessageBoxFormatA(nullptr, MB_OK, "\x83\x47\x83\x89\x81\x5b", "%s=%d", "regex",
                                                         7);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"regex=7", calls.boxes[0].text);
    EXPECT_EQ(L"エラー", calls.boxes[0].caption);
}

TEST(GlobalTest, ShowLastErrorShowsTheSystemTextAndReturnsTheCode)
{
    RecordingSystemCalls calls;
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), CSingleton<CGlobal>::GetInstance().ShowLastError(nullptr));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_FALSE(calls.boxes[0].text.empty());
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), calls.boxes[0].type);
}

TEST(GlobalTest, MemoryErrorShowsItsCodeUnderTheAppTitle)
{
    RecordingSystemCalls calls;
    ShowMemoryError(nullptr, 2611);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"メモリを確保できませんでした=2611", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_TRUE(calls.exits.empty());
}

TEST(GlobalTest, FatalMemoryErrorEndsTheProcessWithANonZeroCode)
{
    RecordingSystemCalls calls;
    EXPECT_THROW(FatalMemoryError(nullptr, 2402), RecordedExit);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"メモリを確保できませんでした=2402", calls.boxes[0].text);
    ASSERT_EQ(1u, calls.exits.size());
    EXPECT_NE(0u, calls.exits[0]);
}

TEST(GlobalTest, RegistryStringReadsAValueAndThrowsForAMissingOne)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\tarvel-test", 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &key, nullptr));
    const wchar_t value[] = L"ブラウザ.exe";
    ::RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
    ::RegCloseKey(key);

    EXPECT_EQ(L"ブラウザ.exe", ReadRegistryString(HKEY_CURRENT_USER, L"Software\\tarvel-test", L"Path"));
    try {
        ReadRegistryString(HKEY_CURRENT_USER, L"Software\\tarvel-test", L"Missing");
        ADD_FAILURE() << "no exception";
    } catch (const CRegistryError& error) {
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.Code());
        EXPECT_STREQ("Cannot read string from registry", error.what());
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\tarvel-test");
}
