#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/TempFolder.h"

// The harness must behave as Japanese Windows: code page 932, and the Windows profile
// functions must keep Japanese section and key names.
TEST(PlatformTest, AnsiCodePageIsJapanese)
{
    EXPECT_EQ(932u, ::GetACP());
}

TEST(PlatformTest, JapaneseProfileKeyReadsBack)
{
    TempFolder folder;
    const std::wstring ini = folder.Path(L"設定.ini");
    ASSERT_TRUE(::WritePrivateProfileStringW(L"標準", L"文字サイズ", L"十二", ini.c_str()));
    wchar_t value[64] = {};
    ::GetPrivateProfileStringW(L"標準", L"文字サイズ", L"", value, 64, ini.c_str());
    EXPECT_EQ(std::wstring(L"十二"), value);
}
