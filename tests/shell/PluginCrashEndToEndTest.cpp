#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CGlobal.h"
#include "core/CommandIds.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// A plug-in that ends the program while the start-up scan asks it for its menu text, in a copy
// of the program laid out as it is installed: the start after the crash names the plug-in
// once, passes it over and comes up usable with the other plug-in in its menu.
namespace {

std::wstring BuiltFile(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    return std::wstring(dir) + name;
}

// The program in a folder of its own with a "plugin\" folder holding the version-stamp
// plug-in and a plug-in whose GetText1 writes through a null pointer.
class InstalledProgram {
public:
    InstalledProgram()
    {
        made_ = ::CopyFileW(EditorProcess::ProgramPath().c_str(), Program().c_str(), TRUE) &&
                ::CreateDirectoryW(folder_.Path(L"plugin").c_str(), nullptr) &&
                ::CopyFileW(BuiltFile(L"verstamp.dll").c_str(), Plugin(L"verstamp.dll").c_str(), TRUE) &&
                ::CopyFileW(BuiltFile(L"tarvel_test_plugin_crash.dll").c_str(), Plugin(L"crash.dll").c_str(), TRUE);
    }

    bool Made() const { return made_; }
    const std::wstring& Dir() const { return folder_.Dir(); }
    std::wstring Program() const { return folder_.Path(L"tarvel.exe"); }
    std::wstring Plugin(const wchar_t* name) const { return folder_.Path(std::wstring(L"plugin\\") + name); }

private:
    TempFolder folder_;
    bool made_ = false;
};

TEST(PluginCrashEndToEnd, TheStartAfterAPluginEndedTheProgramPassesItOverAndIsUsable)
{
    ASSERT_EQ(nullptr, ::FindWindowW(L"VINTREL", nullptr)) << "another editor is running";
    InstalledProgram program;
    ASSERT_TRUE(program.Made());

    {
        EditorProcess first(L"", program.Dir(), program.Program());
        ASSERT_TRUE(first.Started());
        const DWORD exitCode = first.WaitForExit();
        ASSERT_NE(STILL_ACTIVE, exitCode) << "the plug-in's fault ends the program";
        EXPECT_NE(0u, exitCode);
    }

    {
        EditorProcess second(L"", program.Dir(), program.Program());
        ASSERT_TRUE(second.Started());
        const HWND box = second.WaitForBox();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(L"エラー：前回の起動時、プラグイン" + program.Plugin(L"crash.dll") +
                      L"の読み込み中に異常終了したため、このプラグインは差し替えられるまで読み込みません",
                  BoxText(box));
        EXPECT_EQ(L"タルベルエディタ", TextOfWindow(box));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        const HWND frame = second.WaitForFrame();
        ASSERT_NE(nullptr, frame);
        EXPECT_FALSE(second.BoxShown());
        // The first item of the plug-in menu is the version stamp's バージョン出力: it inserts
        // the version into the new document and counts it up in its settings file.
        ::PostMessageW(frame, WM_COMMAND, kCmdFirstPlugin, 0);
        EXPECT_TRUE(WaitUntil([&] { return TextOfWindow(frame) == L"タルベルエディタ - 新規1*"; }))
            << testing::PrintToString(TextOfWindow(frame));
        EXPECT_TRUE(FileExists(program.Dir() + L"バージョン.ini"));
        ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
        const HWND question = second.WaitForBox();
        ASSERT_NE(nullptr, question);
        ::PostMessageW(question, WM_COMMAND, IDNO, 0);
        EXPECT_EQ(0u, second.WaitForExit());
    }

    // The crash was told once: the next start says nothing.
    EditorProcess third(L"", program.Dir(), program.Program());
    ASSERT_TRUE(third.Started());
    const HWND frame = third.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(third.BoxShown()) << testing::PrintToString(BoxText(third.WaitForBox(0)));
    ::PostMessageW(frame, WM_COMMAND, kCmdExitAll, 0);
    EXPECT_EQ(0u, third.WaitForExit());
}

}  // namespace
