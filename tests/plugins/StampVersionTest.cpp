#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "plugins/verstamp/CStampVersion.h"
#include "tests/support/TempFolder.h"

namespace {

std::wstring ProfileText(const std::wstring& path, const wchar_t* section, const wchar_t* key)
{
    wchar_t text[64] = {};
    ::GetPrivateProfileStringW(section, key, L"<none>", text, 64, path.c_str());
    return text;
}

void WriteProfile(const std::wstring& path, const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    ASSERT_TRUE(::WritePrivateProfileStringW(section, key, value, path.c_str()));
}

// Fills set n with four values and four digits and a counted component.
void Fill(CStampVersion& version, int set, const int (&values)[4], const int (&digits)[4], int countPosition)
{
    for (int k = 0; k < 4; ++k) {
        version.SetValue(set, k, values[k]);
        version.SetDigits(set, k, digits[k]);
    }
    version.SetCountPosition(set, countPosition);
}

TEST(StampVersionTest, DefaultsGiveEachSetOneMoreComponentAndCountItsLast)
{
    const CStampVersion version;
    EXPECT_EQ(version.Current(), 0);
    const wchar_t* const texts[] = {L"0", L"0.0", L"0.0.0", L"0.0.0.0"};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(version.GetVersionString(n), texts[n]) << n;
        EXPECT_EQ(version.Set(n).countPosition, n) << n;
    }
}

struct VersionCase {
    const char* name;
    int values[4];
    int digits[4];
    const wchar_t* text;
};

TEST(StampVersionTest, VersionTextIsZeroPaddedAndEndsAtTheFirstComponentWithoutDigits)
{
    const VersionCase cases[] = {
        {"widths 1, 2, 2", {1, 2, 3, 45}, {1, 2, 2, 0}, L"1.02.03"},
        {"first component alone", {1, 2, 3, 45}, {3, 0, 2, 2}, L"001"},
        {"a longer value is not cut", {12345, 678, 9, 0}, {1, 2, 1, 1}, L"12345.678.9.0"},
        {"no digits at all", {7, 7, 7, 7}, {0, 3, 3, 3}, L""},
        {"largest", {99999, 99999, 99999, 99999}, {5, 5, 5, 5}, L"99999.99999.99999.99999"},
        {"padding to five", {3, 0, 0, 0}, {5, 5, 0, 5}, L"00003.00000"},
    };
    for (const VersionCase& c : cases) {
        CStampVersion version;
        Fill(version, 2, c.values, c.digits, 0);
        EXPECT_EQ(version.GetVersionString(2), c.text) << c.name;
    }
}

TEST(StampVersionTest, AnIndexAboveThreeAsUnsignedSelectsTheCurrentSet)
{
    CStampVersion version;
    Fill(version, 1, {4, 5, 0, 0}, {1, 1, 0, 0}, 1);
    version.SetCurrent(1);
    for (const int index : {-1, 4, -100, 1000}) {
        EXPECT_EQ(version.GetVersionString(index), L"4.5") << index;
    }
    EXPECT_EQ(version.GetVersionString(0), L"0");
}

TEST(StampVersionTest, SettersHoldTheirValuesToTheFileRanges)
{
    CStampVersion version;
    version.SetValue(0, 0, 123456);
    version.SetValue(0, 1, -3);
    version.SetDigits(0, 0, 7);
    version.SetDigits(0, 1, -1);
    version.SetCountPosition(0, 4);
    version.SetCountPosition(1, -2);
    EXPECT_EQ(version.Set(0).value[0], 99999);
    EXPECT_EQ(version.Set(0).value[1], 0);
    EXPECT_EQ(version.Set(0).digits[0], 5);
    EXPECT_EQ(version.Set(0).digits[1], 0);
    EXPECT_EQ(version.Set(0).countPosition, 3);
    EXPECT_EQ(version.Set(1).countPosition, -1);
    version.SetCurrent(9);
    EXPECT_EQ(version.Current(), 3);
    version.SetCurrent(-1);
    EXPECT_EQ(version.Current(), 0);
}

TEST(StampVersionTest, CountingRaisesOnlyTheCountedComponentOfTheCurrentSet)
{
    CStampVersion version;
    Fill(version, 2, {1, 4, 9, 0}, {1, 2, 3, 0}, 2);
    version.SetCurrent(2);
    version.CountUp();
    EXPECT_EQ(version.GetVersionString(-1), L"1.04.010");
    version.CountUp();
    EXPECT_EQ(version.GetVersionString(-1), L"1.04.011");
    EXPECT_EQ(version.GetVersionString(0), L"0");

    // Counting the minor number leaves the revision as it is.
    version.SetCountPosition(2, 1);
    version.CountUp();
    EXPECT_EQ(version.GetVersionString(-1), L"1.05.011");
}

TEST(StampVersionTest, CountingStopsAtTheLargestValueAndPositionMinusOneCountsNothing)
{
    CStampVersion version;
    Fill(version, 0, {99999, 0, 0, 0}, {1, 1, 0, 0}, 0);
    version.CountUp();
    EXPECT_EQ(version.GetVersionString(-1), L"99999.0");
    version.SetCountPosition(0, -1);
    version.SetValue(0, 0, 5);
    version.CountUp();
    EXPECT_EQ(version.GetVersionString(-1), L"5.0");
}

class StampVersionFileTest : public testing::Test {
protected:
    std::wstring Path() const { return folder.Path(L"バージョン.ini"); }

    TempFolder folder;
};

TEST_F(StampVersionFileTest, AMissingFileGivesTheDefaults)
{
    CStampVersion version;
    Fill(version, 0, {3, 3, 3, 3}, {2, 2, 2, 2}, -1);
    version.SetCurrent(2);
    version.SetPath(Path().c_str());
    version.Read();
    EXPECT_EQ(version.Current(), 0);
    EXPECT_EQ(version.GetVersionString(0), L"0");
    EXPECT_EQ(version.Set(0).countPosition, 0);
}

TEST_F(StampVersionFileTest, WriteStoresEveryKeyOfTheFourSetsAsDecimals)
{
    CStampVersion version;
    version.SetPath(Path().c_str());
    Fill(version, 3, {1, 20, 300, 4000}, {1, 2, 3, 4}, -1);
    version.SetCurrent(3);
    version.Write();
    EXPECT_EQ(ProfileText(Path(), L"ユーザ全般", L"管理番号"), L"3");
    EXPECT_EQ(ProfileText(Path(), L"ユーザ：3", L"Ver数[3]"), L"4000");
    EXPECT_EQ(ProfileText(Path(), L"ユーザ：3", L"Ver桁[2]"), L"3");
    EXPECT_EQ(ProfileText(Path(), L"ユーザ：3", L"カウント位置"), L"-1");
    for (int n = 0; n < 4; ++n) {
        wchar_t section[16] = {};
        std::swprintf(section, 16, L"ユーザ：%d", n);
        for (const wchar_t* key : {L"Ver数[0]", L"Ver数[1]", L"Ver数[2]", L"Ver数[3]", L"Ver桁[0]", L"Ver桁[1]",
                                   L"Ver桁[2]", L"Ver桁[3]", L"カウント位置"}) {
            EXPECT_NE(ProfileText(Path(), section, key), L"<none>") << n;
        }
    }
    EXPECT_EQ(ProfileText(Path(), L"ユーザ：1", L"Ver桁[1]"), L"1");
    EXPECT_EQ(ProfileText(Path(), L"ユーザ：1", L"Ver桁[2]"), L"0");
}

TEST_F(StampVersionFileTest, ReadTakesBackWhatWriteStored)
{
    CStampVersion written;
    written.SetPath(Path().c_str());
    Fill(written, 1, {7, 8, 9, 10}, {2, 2, 2, 2}, 3);
    written.SetCurrent(1);
    written.Write();

    CStampVersion read;
    read.SetPath(Path().c_str());
    read.Read();
    EXPECT_EQ(read.Current(), 1);
    EXPECT_EQ(read.GetVersionString(-1), L"07.08.09.10");
    EXPECT_EQ(read.Set(1).countPosition, 3);
    EXPECT_EQ(read.GetVersionString(2), L"0.0.0");
}

TEST_F(StampVersionFileTest, ValuesReadOutsideTheirRangeAreClampedToTheNearestEnd)
{
    WriteProfile(Path(), L"ユーザ全般", L"管理番号", L"7");
    WriteProfile(Path(), L"ユーザ：3", L"Ver数[0]", L"100000");
    WriteProfile(Path(), L"ユーザ：3", L"Ver数[1]", L"-5");
    WriteProfile(Path(), L"ユーザ：3", L"Ver桁[0]", L"9");
    WriteProfile(Path(), L"ユーザ：3", L"Ver桁[1]", L"-1");
    WriteProfile(Path(), L"ユーザ：3", L"カウント位置", L"-9");
    WriteProfile(Path(), L"ユーザ：2", L"カウント位置", L"-1");
    CStampVersion version;
    version.SetPath(Path().c_str());
    version.Read();
    EXPECT_EQ(version.Current(), 3);
    EXPECT_EQ(version.Set(3).value[0], 99999);
    EXPECT_EQ(version.Set(3).value[1], 0);
    EXPECT_EQ(version.Set(3).digits[0], 5);
    EXPECT_EQ(version.Set(3).digits[1], 0);
    EXPECT_EQ(version.Set(3).countPosition, -1);
    EXPECT_EQ(version.Set(2).countPosition, -1);
    EXPECT_EQ(version.GetVersionString(-1), L"99999");
}

TEST_F(StampVersionFileTest, SetIniPathNamesTheFileInTheProgramFolder)
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring expected(module);
    expected.resize(expected.rfind(L'\\') + 1);
    expected += L"バージョン.ini";
    CStampVersion version;
    version.SetIniPath();
    EXPECT_EQ(std::wstring(version.GetPath()), expected);
}

}  // namespace
