#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"
#include "core/CommandIds.h"
#include "tests/support/EditorFiles.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The settings sheets of the running editor as a person ends them: キャンセル undoes only what
// was done in the sheet, and Enter presses the button that has the focus.
namespace {

constexpr int kClearFileHistory = 15102;

// "環境設定.ini" of the editor as the editor left it.
std::unique_ptr<CEnvSettings> WrittenEnvironment(const std::wstring& path)
{
    auto settings = std::make_unique<CEnvSettings>();
    CIniEnv file;
    file.SetPath(path.c_str());
    file.Read(*settings);
    return settings;
}

// The page of the sheet that is shown: the sheet's child dialog.
HWND ShownPage(HWND sheet)
{
    for (HWND child = ::FindWindowExW(sheet, nullptr, L"#32770", nullptr); child;
         child = ::FindWindowExW(sheet, child, L"#32770", nullptr)) {
        if (::IsWindowVisible(child)) {
            return child;
        }
    }
    return nullptr;
}

// Enter as the keyboard gives it to a control.
void PressEnter(HWND control)
{
    ::PostMessageW(control, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    ::PostMessageW(control, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
}

class SettingsSheetsEndToEndTest : public testing::Test {
protected:
    void SetUp() override { ::DeleteFileW(environment_.Path().c_str()); }

    // Starts the editor on the file; its frame is up.
    void Start(const std::wstring& path)
    {
        editor = std::make_unique<EditorProcess>(L"\"" + path + L"\"");
        ASSERT_TRUE(editor->Started());
        frame = editor->WaitForFrame();
        ASSERT_NE(nullptr, frame);
    }

    // Opens a sheet with its command; its window once it is up.
    HWND OpenSheet(WPARAM command, const wchar_t* caption)
    {
        ::PostMessageW(frame, WM_COMMAND, command, 0);
        return editor->WaitForWindow(caption, L"PropSheet");
    }

    // Sends a command to the frame and waits until it is carried out.
    void Command(WPARAM command)
    {
        DWORD_PTR result = 0;
        ASSERT_NE(0, ::SendMessageTimeoutW(frame, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG,
                                           EditorProcess::kWindowWaitMs, &result));
    }

    // Closes the frame as its close box does and waits until the editor has ended.
    void Exit()
    {
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, editor->WaitForExit());
    }

    const std::wstring& EnvironmentPath() const { return environment_.Path(); }

    TempFolder folder;
    std::unique_ptr<EditorProcess> editor;
    HWND frame = nullptr;

private:
    ScopedSettingsFile environment_{EditorFolder() + L"環境設定.ini"};
};

// A file saved stands first in the file history, which the editor writes at its end. キャンセル
// after the history was emptied with 削除 gives the history back as the sheet found it, the file
// saved since the last write included.
TEST_F(SettingsSheetsEndToEndTest, CancelOnTheEnvironmentSheetKeepsTheFileHistory)
{
    const std::wstring path = folder.Path(L"履歴.txt");
    WriteFileBytes(path, "text\r\n");
    Start(path);
    Type(frame, L"x");
    Command(kCmdSave);
    ASSERT_EQ("xtext\r\n", ReadFileBytes(path));
    const HWND sheet = OpenSheet(kCmdEnvSettings, L"環境設定");
    ASSERT_NE(nullptr, sheet);
    const HWND page = ShownPage(sheet);
    ASSERT_NE(nullptr, page);
    ::PostMessageW(page, WM_COMMAND, MAKEWPARAM(kClearFileHistory, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, kClearFileHistory)));
    const HWND question = editor->WaitForBox();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(L"注意：ファイル履歴を削除します\nよろしいですか？", BoxText(question));
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(question); }));
    ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(sheet); }));
    Exit();

    const auto written = WrittenEnvironment(EnvironmentPath());
    EXPECT_EQ(0, ::lstrcmpiW(path.c_str(), written->fileHistory[0]))
        << testing::PrintToString(std::wstring(written->fileHistory[0]));
}

// Enter on キャンセル presses キャンセル, Enter on "ＯＫ (F1)" presses OK, which writes the
// settings. (The environment sheet, which opens with the focus on OK, is the popups' test.)
TEST_F(SettingsSheetsEndToEndTest, EnterPressesTheButtonOfTheFormatSheetItIsOn)
{
    ScopedSettingsFile format(EditorFolder() + L"書式設定.ini");
    const std::wstring path = folder.Path(L"enter.txt");
    WriteFileBytes(path, "text\r\n");
    Start(path);
    ::DeleteFileW(format.Path().c_str());

    const HWND cancelled = OpenSheet(kCmdFormatSettings, L"書式設定");
    ASSERT_NE(nullptr, cancelled);
    PressEnter(::GetDlgItem(cancelled, IDCANCEL));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(cancelled); })) << "Enter did not press キャンセル";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(format.Path().c_str()));

    const HWND applied = OpenSheet(kCmdFormatSettings, L"書式設定");
    ASSERT_NE(nullptr, applied);
    PressEnter(::GetDlgItem(applied, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(applied); })) << "Enter did not press OK";
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(format.Path().c_str()));
    EXPECT_FALSE(editor->BoxShown());
    Exit();
}

}  // namespace
