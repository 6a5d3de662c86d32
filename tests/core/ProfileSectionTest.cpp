#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CProfileSection.h"
#include "tests/support/TempFolder.h"

namespace {

void WriteShiftJis(const std::wstring& path, const std::wstring& text)
{
    std::string bytes(static_cast<size_t>(::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()),
                                                                nullptr, 0, nullptr, nullptr)),
                      '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, nullptr);
    WriteFileBytes(path, bytes);
}

// A line of a section as a file may hold it, and whether the section must answer a read of its
// key without the file: a plain value must be answered, any answer must be the profile
// functions' own.
struct StoredLine {
    const wchar_t* line;
    bool numberMustBeAnswered;
    bool textMustBeAnswered;
};

const StoredLine kLines[] = {
    {L"値=16", true, true},
    {L"値=0", true, true},
    {L"値=123456789", true, true},
    {L"値=1234567890", false, true},
    {L"値=-1", false, true},
    {L"値=007", false, true},
    {L"値=0x10", false, true},
    {L"値=12ab", false, true},
    {L"値=", false, true},
    {L"値=ＭＳ ゴシック", false, true},
    {L"値=\"引用\"", false, false},
    {L"値='引用'", false, false},
    {L"値= 前に空白", false, false},
    {L"値=後に空白 ", false, false},
    {L"値=　全角空白　", false, false},
};

TEST(ProfileSectionTest, AnAnswerIsTheOneTheProfileFunctionsGive)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"設定.ini");
    for (const StoredLine& stored : kLines) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(stored.line)));
        WriteShiftJis(path, L"[標準]\r\n他=1\r\n" + std::wstring(stored.line) + L"\r\n");
        const CProfileSection section(L"標準", path.c_str());
        const int expectedNumber = static_cast<int>(::GetPrivateProfileIntW(L"標準", L"値", 5, path.c_str()));
        wchar_t expectedText[64] = {};
        ::GetPrivateProfileStringW(L"標準", L"値", L"既定", expectedText, 64, path.c_str());

        int number = 0;
        const bool numberAnswered = section.IntOf(L"値", 5, number);
        if (numberAnswered) {
            EXPECT_EQ(expectedNumber, number);
        }
        std::wstring text;
        const bool textAnswered = section.TextOf(L"値", L"既定", 64, text);
        if (textAnswered) {
            EXPECT_EQ(std::wstring(expectedText), text);
        }
        if (stored.numberMustBeAnswered) {
            EXPECT_TRUE(numberAnswered);
        }
        if (stored.textMustBeAnswered) {
            EXPECT_TRUE(textAnswered);
        }
    }
}

TEST(ProfileSectionTest, AMissingFileGivesEveryKeyItsDefaultAndAMissingKeyIsLeftToTheFile)
{
    TempFolder folder;
    const std::wstring path = folder.Path(L"設定.ini");
    const CProfileSection none(L"標準", path.c_str());
    int number = 0;
    ASSERT_TRUE(none.IntOf(L"値", 7, number));
    EXPECT_EQ(7, number);
    std::wstring text;
    ASSERT_TRUE(none.TextOf(L"値", L"既定", 64, text));
    EXPECT_EQ(L"既定", text);

    // A key written in another case is the same key to the profile functions.
    WriteShiftJis(path, L"[標準]\r\nKEY=1\r\n");
    const CProfileSection other(L"標準", path.c_str());
    EXPECT_FALSE(other.IntOf(L"key", 7, number));
    EXPECT_FALSE(other.Holds(L"key", L"1"));
    EXPECT_TRUE(other.Holds(L"KEY", L"1"));
}

}  // namespace
