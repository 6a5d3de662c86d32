#include <gtest/gtest.h>

#include <string>

#include "core/CGlobal.h"
#include "core/CIni.h"

TEST(CIniTest, FileNameIsJoinedToTheProgramFolder)
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    const CIni ini(L"書式設定.ini");
    EXPECT_EQ(std::wstring(dir) + L"書式設定.ini", ini.GetPath());
}

TEST(CIniTest, PathsAreCutToTheirBuffer)
{
    CIni ini;
    EXPECT_EQ(std::wstring(), ini.GetPath());
    const std::wstring longPath(400, L'a');
    ini.SetPath(longPath.c_str());
    EXPECT_EQ(longPath.substr(0, MAX_PATH - 1), ini.GetPath());
    ini.SetModuleFile(longPath.c_str());
    EXPECT_EQ(static_cast<size_t>(MAX_PATH - 1), std::wstring(ini.GetPath()).size());
}

TEST(CIniTest, BaseReadAndWriteDoNothing)
{
    CIni ini;
    ini.SetPath(L"C:\\nowhere\\x.ini");
    ini.Read();
    ini.Write();
    EXPECT_EQ(std::wstring(L"C:\\nowhere\\x.ini"), ini.GetPath());
}
