#include "shell/EditWndBackup.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CMyString.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

struct NameCase {
    const char* name;
    const wchar_t* path;
    bool common;
    const wchar_t* expected;
};

const NameCase kNames[] = {
    {"Untitled", L"", false, L"無題.bak"},
    {"ExtensionReplaced", L"C:\\data\\memo.txt", false, L"memo.bak"},
    {"OnlyTheLastExtension", L"C:\\data\\arc.tar.gz", false, L"arc.tar.bak"},
    {"NoExtension", L"C:\\dir.d\\README", false, L"README.bak"},
    {"CommonNameForEveryDocument", L"C:\\data\\memo.txt", true, L"tarvel.bak"},
    {"CommonNameForUntitled", L"", true, L"tarvel.bak"},
};

class BackupName : public testing::TestWithParam<NameCase> {};

TEST_P(BackupName, FollowsTheDocumentsFileName)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(std::wstring(L"D:\\back\\") + c.expected, BackupFilePath(L"D:\\back\\", c.path, c.common));
}

INSTANTIATE_TEST_SUITE_P(Table, BackupName, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

class BackupFileTest : public testing::Test {
protected:
    void Load(const std::wstring& text)
    {
        CMyString source;
        source.Append(BasicString<wchar_t>(text.data(), text.data() + text.size()));
        doc.SetText(source);
    }

    static std::string Utf16(const std::wstring& text)
    {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    CFmtSettings settings;
    CEditDoc doc{settings, nullptr};
};

TEST_F(BackupFileTest, AnUntitledDocumentIsWrittenAsItsLinesInUtf16WithoutMark)
{
    const std::wstring text = L"ab\r\n\u3044\u308d\u306f\ncd\rx\U00020B9F";
    Load(text);
    ASSERT_EQ(1, WriteBackup(nullptr, folder.Dir(), doc, false));
    const std::string expected = Utf16(text);
    EXPECT_EQ(expected, ReadFileBytes(folder.Path(L"back\\無題.bak")));
    // The exact bytes: no byte-order mark, every line end as it was.
    ASSERT_GE(expected.size(), 8u);
    EXPECT_EQ(std::string("a\0b\0\r\0\n\0", 8), ReadFileBytes(folder.Path(L"back\\無題.bak")).substr(0, 8));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(BackupFileTest, AnEmptyDocumentGivesAnEmptyFile)
{
    Load(L"");
    ASSERT_EQ(1, WriteBackup(nullptr, folder.Dir(), doc, false));
    EXPECT_EQ("", ReadFileBytes(folder.Path(L"back\\無題.bak")));
}

TEST_F(BackupFileTest, ABackupReplacesThePreviousOneAndLeavesNoOtherFile)
{
    Load(L"first version\r\nwith two lines");
    ASSERT_EQ(1, WriteBackup(nullptr, folder.Dir(), doc, true));
    CEditDoc second(settings, nullptr);
    CMyString source;
    source.Append(L"x");
    second.SetText(source);
    ASSERT_EQ(1, WriteBackup(nullptr, folder.Dir(), second, true));
    EXPECT_EQ(Utf16(L"x"), ReadFileBytes(folder.Path(L"back\\tarvel.bak")));
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW(folder.Path(L"back\\*").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    int files = 0;
    do {
        files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    EXPECT_EQ(1, files);
}

TEST_F(BackupFileTest, AFolderThatCannotBeMadeIsReportedWithItsCode)
{
    Load(L"a");
    // A program folder that does not exist: neither the backup folder nor the file can be made.
    EXPECT_EQ(0, WriteBackup(nullptr, folder.Path(L"missing\\"), doc, false));
    ASSERT_FALSE(calls.boxes.empty());
    EXPECT_EQ(L"エラー：定期バックアップでフォルダの作成に失敗しました\nエラーコード=3", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

}  // namespace
