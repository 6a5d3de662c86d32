#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "core/ProfileEx.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

const std::wstring kBom = L"\xFEFF";

std::string Utf16(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::wstring FromUtf16(const std::string& bytes)
{
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

class ProfileExTest : public testing::Test {
protected:
    void Store(const std::wstring& text) { WriteFileBytes(path_, Utf16(text)); }
    std::wstring Stored() const { return FromUtf16(ReadFileBytes(path_)); }
    const wchar_t* Path() const { return path_.c_str(); }

    std::wstring Get(const wchar_t* section, const wchar_t* key, const wchar_t* fallback = L"<none>", int size = 260)
    {
        std::vector<wchar_t> out(static_cast<size_t>(size) + 2, L'#');
        const int length = GetProfileStringEx(section, key, fallback, out.data(), size, Path());
        EXPECT_EQ(std::wstring(out.data()).size(), static_cast<size_t>(length));
        return out.data();
    }

    // The files in the folder besides the settings file: a failed write must leave none.
    int OtherFiles() const
    {
        int count = 0;
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((folder_.Dir() + L"*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) {
            return 0;
        }
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L".." && name != L"環境設定.ini") {
                ++count;
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
        return count;
    }

    TempFolder folder_;
    std::wstring path_ = folder_.Path(L"環境設定.ini");
};

const std::wstring kFixture = kBom + L"; before any section\r\n"
                                     L"[環境設定]\r\n"
                                     L"  検索(0)>;abc;\r\n"
                                     L"\tタブ付き>1\r\n"
                                     L"比較>a>b\r\n"
                                     L"\r\n"
                                     L"   \t \r\n"
                                     L"空>\r\n"
                                     L"[其の他]\r\n"
                                     L"k>v\r\n";

}  // namespace

// ---- Writer: exact bytes ----

struct WriteCase {
    const char* name;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    std::wstring expected;
};

class ProfileWriteTest : public ProfileExTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, GivesExactBytes)
{
    const WriteCase& c = GetParam();
    Store(kFixture);
    ASSERT_EQ(1, WriteProfileStringEx(c.section, c.key, c.value, Path()));
    EXPECT_EQ(Utf16(c.expected), ReadFileBytes(path_));
    EXPECT_EQ(0, OtherFiles());
    EXPECT_EQ(c.value, Get(c.section, c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ProfileWriteTest,
    testing::Values(
        WriteCase{"IndentedKeyReplacedInPlace", L"環境設定", L"検索(0)", L";xyz;",
                  kBom + L"; before any section\r\n[環境設定]\r\n検索(0)>;xyz;\r\n\tタブ付き>1\r\n比較>a>b\r\n空>\r\n"
                         L"[其の他]\r\nk>v\r\n"},
        WriteCase{"ValueHoldingSeparatorReplaced", L"環境設定", L"比較", L"x>y>z",
                  kBom +
                      L"; before any section\r\n[環境設定]\r\n  検索(0)>;abc;\r\n\tタブ付き>1\r\n比較>x>y>z\r\n空>\r\n"
                      L"[其の他]\r\nk>v\r\n"},
        WriteCase{"NewKeyAppendedToItsSection", L"環境設定", L"新しい", L"7",
                  kBom + L"; before any section\r\n[環境設定]\r\n  検索(0)>;abc;\r\n\tタブ付き>1\r\n比較>a>b\r\n空>\r\n"
                         L"新しい>7\r\n[其の他]\r\nk>v\r\n"},
        WriteCase{"NewKeyInLastSection", L"其の他", L"k2", L"",
                  kBom + L"; before any section\r\n[環境設定]\r\n  検索(0)>;abc;\r\n\tタブ付き>1\r\n比較>a>b\r\n空>\r\n"
                         L"[其の他]\r\nk>v\r\nk2>\r\n"},
        WriteCase{"NewSectionAppended", L"新", L"a", L"b",
                  kBom + L"; before any section\r\n[環境設定]\r\n  検索(0)>;abc;\r\n\tタブ付き>1\r\n比較>a>b\r\n空>\r\n"
                         L"[其の他]\r\nk>v\r\n[新]\r\na>b\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST_F(ProfileExTest, NewFileGetsMarkSectionAndKey)
{
    ASSERT_EQ(1, WriteProfileStringEx(L"環境設定", L"キー", L"値", Path()));
    EXPECT_EQ(kBom + L"[環境設定]\r\nキー>値\r\n", Stored());
}

TEST_F(ProfileExTest, EmptyAndMarkOnlyFilesGetMarkSectionAndKey)
{
    for (const std::wstring& content : {std::wstring(), kBom}) {
        Store(content);
        ASSERT_EQ(1, WriteProfileStringEx(L"S", L"k", L"v", Path()));
        EXPECT_EQ(kBom + L"[S]\r\nk>v\r\n", Stored());
    }
}

TEST_F(ProfileExTest, LoneCrAndLfBecomeCrLf)
{
    Store(kBom + L"[S]\ra>1\nb>2\r\n");
    ASSERT_EQ(1, WriteProfileStringEx(L"S", L"c", L"3", Path()));
    EXPECT_EQ(kBom + L"[S]\r\na>1\r\nb>2\r\nc>3\r\n", Stored());
}

TEST_F(ProfileExTest, OnlyTheFirstOfTwoSameSectionsIsUpdated)
{
    Store(kBom + L"[S]\r\na>1\r\n[T]\r\n[S]\r\na>2\r\n");
    ASSERT_EQ(1, WriteProfileStringEx(L"S", L"a", L"9", Path()));
    EXPECT_EQ(kBom + L"[S]\r\na>9\r\n[T]\r\n[S]\r\na>2\r\n", Stored());
    EXPECT_EQ(L"9", Get(L"S", L"a"));
}

TEST_F(ProfileExTest, FileWithoutMarkKeepsItsFirstLine)
{
    Store(L"[S]\r\na>1\r\n");
    EXPECT_EQ(L"1", Get(L"S", L"a"));
    ASSERT_EQ(1, WriteProfileStringEx(L"S", L"b", L"2", Path()));
    EXPECT_EQ(kBom + L"[S]\r\na>1\r\nb>2\r\n", Stored());
}

TEST_F(ProfileExTest, UnreadableTextIsRefusedAndLeavesTheFileAlone)
{
    Store(kFixture);
    EXPECT_EQ(0, WriteProfileStringEx(L"環境設定", L"a>b", L"1", Path()));
    EXPECT_EQ(0, WriteProfileStringEx(L"環境設定", L"a", L"1\r\n[x]", Path()));
    EXPECT_EQ(0, WriteProfileStringEx(L"環境設定", L"a\nb", L"1", Path()));
    EXPECT_EQ(0, WriteProfileStringEx(L"環\r境", L"a", L"1", Path()));
    EXPECT_EQ(kFixture, Stored());
}

TEST_F(ProfileExTest, FileHeldByAnotherProcessIsNotWrittenAndNotReported)
{
    Store(kFixture);
    RecordingSystemCalls calls;
    HANDLE held = ::CreateFileW(Path(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    std::unique_ptr<wchar_t[]> text;
    EXPECT_EQ(kReadWholeFileShared, ReadWholeFile(text, Path()));
    EXPECT_EQ(0, WriteProfileStringEx(L"環境設定", L"比較", L"new", Path()));
    EXPECT_EQ(L"<none>", Get(L"環境設定", L"比較"));
    EXPECT_EQ(7, GetProfileIntEx(L"環境設定", L"タブ付き", 7, Path()));
    ::CloseHandle(held);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(kFixture, Stored());
}

TEST_F(ProfileExTest, ReadOnlyFileStaysIntactAndTheFailureIsShown)
{
    Store(kFixture);
    RecordingSystemCalls calls;
    ASSERT_TRUE(::SetFileAttributesW(Path(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(0, WriteProfileStringEx(L"環境設定", L"比較", L"new", Path()));
    ::SetFileAttributesW(Path(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(kFixture, Stored());
    EXPECT_EQ(0, OtherFiles());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：編集中.ini オープンに失敗しました", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST_F(ProfileExTest, FileThatCannotBeReplacedStaysIntact)
{
    Store(kFixture);
    RecordingSystemCalls calls;
    HANDLE held = ::CreateFileW(Path(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(0, WriteProfileStringEx(L"環境設定", L"比較", L"new", Path()));
    ::CloseHandle(held);
    EXPECT_EQ(kFixture, Stored());
    EXPECT_EQ(0, OtherFiles());
}

TEST_F(ProfileExTest, MissingFolderFailsWithTheBox)
{
    RecordingSystemCalls calls;
    const std::wstring path = folder_.Path(L"無い\\x.ini");
    EXPECT_EQ(0, WriteProfileStringEx(L"S", L"k", L"v", path.c_str()));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：編集中.ini オープンに失敗しました", calls.boxes[0].text);
}

TEST_F(ProfileExTest, UnreadablePathIsAFailureNotAnEmptyFile)
{
    // A folder cannot be read as a file: the writer must not replace it with a new file.
    const std::wstring dir = folder_.Path(L"環境設定.ini");
    ASSERT_TRUE(::CreateDirectoryW(dir.c_str(), nullptr));
    std::unique_ptr<wchar_t[]> text;
    EXPECT_EQ(kReadWholeFileFailed, ReadWholeFile(text, dir.c_str()));
    EXPECT_EQ(0, WriteProfileStringEx(L"S", L"k", L"v", dir.c_str()));
    EXPECT_TRUE(::GetFileAttributesW(dir.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    std::wstring value;
    EXPECT_EQ(ProfileLookup::Failed, ReadProfileValue(L"S", L"k", value, dir.c_str()));
    ::RemoveDirectoryW(dir.c_str());
}

TEST_F(ProfileExTest, WriteProfileEntryWritesTheSectionLineOnlyOutsideIt)
{
    std::wstring stream;
    WriteProfileEntry(stream, 0, L"S", L"k", L"v");
    WriteProfileEntry(stream, 1, L"S", L"k2", L"");
    EXPECT_EQ(L"[S]\r\nk>v\r\nk2>\r\n", stream);
}

// ---- Readers ----

struct ReadCase {
    const char* name;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* expected;
};

class ProfileReadTest : public ProfileExTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, ReadsTheFixture)
{
    Store(kFixture);
    EXPECT_EQ(GetParam().expected, Get(GetParam().section, GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(Fixture, ProfileReadTest,
                         testing::Values(ReadCase{"IndentedKey", L"環境設定", L"検索(0)", L";abc;"},
                                         ReadCase{"TabIndentedKey", L"環境設定", L"タブ付き", L"1"},
                                         ReadCase{"ValueHoldsSeparator", L"環境設定", L"比較", L"a>b"},
                                         ReadCase{"EmptyValueIsNotTheDefault", L"環境設定", L"空", L""},
                                         ReadCase{"KeyOfAnotherSection", L"環境設定", L"k", L"<none>"},
                                         ReadCase{"OtherSection", L"其の他", L"k", L"v"},
                                         ReadCase{"MissingSection", L"無い", L"k", L"<none>"},
                                         ReadCase{"KeyPrefixIsNotTheKey", L"環境設定", L"比", L"<none>"},
                                         ReadCase{"LineBeforeAnySection", L"環境設定", L"; before any section",
                                                  L"<none>"},
                                         ReadCase{"KeysAreCaseSensitive", L"其の他", L"K", L"<none>"}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(ProfileExTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(L"既定", Get(L"S", L"k", L"既定"));
    EXPECT_EQ(42, GetProfileIntEx(L"S", L"k", 42, Path()));
    std::wstring value;
    EXPECT_EQ(ProfileLookup::Missing, ReadProfileValue(L"S", L"k", value, Path()));
}

TEST_F(ProfileExTest, ValueIsCutToTheOutputAndEndsWithTwoNuls)
{
    Store(kBom + L"[S]\r\nk>abcdef\r\n");
    wchar_t out[6] = {L'#', L'#', L'#', L'#', L'#', L'#'};
    EXPECT_EQ(4, GetProfileStringEx(L"S", L"k", L"", out, 5, Path()));
    EXPECT_EQ(std::wstring(L"abcd"), out);
    EXPECT_EQ(L'#', out[5]);
    wchar_t wide[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
    EXPECT_EQ(6, GetProfileStringEx(L"S", L"k", L"", wide, 8, Path()));
    EXPECT_EQ(L'\0', wide[6]);
    EXPECT_EQ(L'\0', wide[7]);
}

TEST_F(ProfileExTest, SectionHeaderIsAPrefixTestAndTheNextHeaderEndsIt)
{
    Store(kBom + L"[S] comment\r\n  [T]\r\nk>1\r\n");
    EXPECT_EQ(L"<none>", Get(L"S", L"k"));
    EXPECT_EQ(L"1", Get(L"T", L"k"));
}

TEST_F(ProfileExTest, LongLinesAreReadWhole)
{
    // A long value is one line: a "key>" inside it is no key line.
    const std::wstring longValue = std::wstring(3000, L'x') + L"\tb>fake";
    Store(kBom + L"[S]\r\na>" + longValue + L"\r\n");
    EXPECT_EQ(L"<none>", Get(L"S", L"b"));
    EXPECT_EQ(longValue, Get(L"S", L"a", L"", 5000));
}

TEST_F(ProfileExTest, FirstUnitIsSkippedOnlyWhenItIsTheMark)
{
    std::unique_ptr<wchar_t[]> text;
    Store(L"xy");
    ASSERT_EQ(2, ReadWholeFile(text, Path()));
    EXPECT_EQ(std::wstring(L"xy"), text.get());
    Store(kBom + L"xy");
    ASSERT_EQ(2, ReadWholeFile(text, Path()));
    EXPECT_EQ(std::wstring(L"xy"), text.get());
}

TEST_F(ProfileExTest, ReadWholeFileLengths)
{
    std::unique_ptr<wchar_t[]> text;
    EXPECT_EQ(0, ReadWholeFile(text, Path()));  // missing
    Store(L"");
    EXPECT_EQ(0, ReadWholeFile(text, Path()));
    Store(kBom);
    EXPECT_EQ(0, ReadWholeFile(text, Path()));
    WriteFileBytes(path_, Utf16(kBom + L"ab") + "c");  // odd last byte
    ASSERT_EQ(2, ReadWholeFile(text, Path()));
    EXPECT_EQ(std::wstring(L"ab"), text.get());
}

// The bytes of a file of any encoding come whole, an odd last byte and a mark included; a
// missing file reads as an empty one, a file held by another process or a folder not at all.
TEST_F(ProfileExTest, ReadWholeBytesTakesEveryByte)
{
    std::string bytes = "left over";
    EXPECT_EQ(0, ReadWholeBytes(bytes, Path()));  // missing
    EXPECT_TRUE(bytes.empty());
    const std::string stored = "\xFF\xFE" + Utf16(L"ab") + "c";
    WriteFileBytes(path_, stored);
    ASSERT_EQ(static_cast<int>(stored.size()), ReadWholeBytes(bytes, Path()));
    EXPECT_EQ(stored, bytes);
    HANDLE held = ::CreateFileW(Path(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(kReadWholeFileShared, ReadWholeBytes(bytes, Path()));
    EXPECT_TRUE(bytes.empty());
    ::CloseHandle(held);
    const std::wstring dir = folder_.Path(L"フォルダ.ini");
    ASSERT_TRUE(::CreateDirectoryW(dir.c_str(), nullptr));
    EXPECT_EQ(kReadWholeFileFailed, ReadWholeBytes(bytes, dir.c_str()));
    ::RemoveDirectoryW(dir.c_str());
}

struct IntCase {
    const char* name;
    const wchar_t* stored;
    int expected;
};

class ProfileIntTest : public ProfileExTest, public testing::WithParamInterface<IntCase> {};

TEST_P(ProfileIntTest, ReadsTheLeadingNumber)
{
    Store(kBom + L"[環境設定]\r\nn>" + GetParam().stored + L"\r\n");
    EXPECT_EQ(GetParam().expected, GetProfileIntEx(L"環境設定", L"n", -77, Path()));
}

INSTANTIATE_TEST_SUITE_P(Values, ProfileIntTest,
                         testing::Values(IntCase{"Plain", L"123", 123}, IntCase{"Negative", L"-5", -5},
                                         IntCase{"TrailingText", L"12abc", 12}, IntCase{"NoDigits", L"abc", 0},
                                         IntCase{"Empty", L"", 0},
                                         IntCase{"OnlyTenUnitsCount", L"12345678901", 1234567890},
                                         IntCase{"TooLargeSaturates", L"99999999999", INT_MAX},
                                         IntCase{"NegativeTenUnitsCount", L"-9999999999", -999999999}),
                         [](const testing::TestParamInfo<IntCase>& info) { return info.param.name; });

TEST_F(ProfileExTest, IntegerDefaultsKeepTheirFullRange)
{
    EXPECT_EQ(INT_MIN, GetProfileIntEx(L"環境設定", L"n", INT_MIN, Path()));
    EXPECT_EQ(INT_MAX, GetProfileIntEx(L"環境設定", L"n", INT_MAX, Path()));
}

TEST_F(ProfileExTest, KeysOfASection)
{
    Store(kBom + L"[ファイルＩＤ]\r\n12>a\r\n  345>b\r\nno separator\r\n>nameless\r\n6789>\r\n[次]\r\n1>x\r\n");
    wchar_t out[64];
    std::fill(out, out + 64, L'#');
    const int placed = GetProfileKeysEx(L"ファイルＩＤ", out, 64, Path());
    EXPECT_EQ(std::wstring(L"12\0"
                           L"345\0"
                           L"6789\0",
                           12),
              std::wstring(out, 12));
    EXPECT_EQ(12, placed);
    EXPECT_EQ(L'\0', out[12]);
}

TEST_F(ProfileExTest, KeysThatDoNotFitWholeEndTheList)
{
    Store(kBom + L"[S]\r\n12>a\r\n345>b\r\n");
    wchar_t out[7];
    std::fill(out, out + 7, L'#');
    // "12" NUL takes 3 units; "345" NUL NUL would need 5 more.
    EXPECT_EQ(3, GetProfileKeysEx(L"S", out, 7, Path()));
    EXPECT_EQ(std::wstring(L"12\0\0", 4), std::wstring(out, 4));
}

TEST_F(ProfileExTest, KeysOfAMissingFileOrSectionAreAnEmptyList)
{
    wchar_t out[4] = {L'#', L'#', L'#', L'#'};
    EXPECT_EQ(0, GetProfileKeysEx(L"S", out, 4, Path()));
    EXPECT_EQ(L'\0', out[0]);
    EXPECT_EQ(L'\0', out[1]);
    Store(kFixture);
    EXPECT_EQ(0, GetProfileKeysEx(L"無い", out, 4, Path()));
    EXPECT_EQ(L'\0', out[0]);
}
