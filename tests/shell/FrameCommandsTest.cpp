#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

#include "core/CIni.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "macro/CMacro.h"
#include "search/CDlgSearch.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "win/CDialog.h"

namespace {

bool MenuChecked(HMENU menu, UINT command)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    return ::GetMenuItemInfoW(menu, command, FALSE, &info) && (info.fState & MFS_CHECKED);
}

RECT EditArea(const CFrameWnd& frame)
{
    RECT area = {};
    ::GetWindowRect(frame.ActiveEditWnd()->hWnd, &area);
    ::MapWindowPoints(nullptr, frame.hWnd, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

class FrameCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 600, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
    }

    void Command(WPARAM id, CFrameWnd* target = nullptr)
    {
        ::SendMessageW((target ? target : frame)->hWnd, WM_COMMAND, id, 0);
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
};

TEST_F(FrameCommandsTest, TheToolbarCommandHidesAndShowsTheToolbarAndTheEditAreaFollows)
{
    if (!frame->record->toolbar) {
        Command(kCmdToolbar);
    }
    ASSERT_NE(nullptr, frame->toolBar.hWnd);
    const RECT withBar = EditArea(*frame);
    EXPECT_TRUE(MenuChecked(frame->menuBar, kCmdToolbar));

    Command(kCmdToolbar);
    EXPECT_EQ(0, frame->record->toolbar);
    EXPECT_EQ(nullptr, frame->toolBar.hWnd);
    EXPECT_TRUE(frame->toolBar.buttons.empty());
    EXPECT_LT(EditArea(*frame).top, withBar.top);
    EXPECT_FALSE(MenuChecked(frame->menuBar, kCmdToolbar));

    Command(kCmdToolbar);
    EXPECT_EQ(1, frame->record->toolbar);
    ASSERT_NE(nullptr, frame->toolBar.hWnd);
    EXPECT_TRUE(::IsWindow(frame->toolBar.hWnd));
    EXPECT_EQ(withBar.top, EditArea(*frame).top);
    EXPECT_TRUE(MenuChecked(frame->menuBar, kCmdToolbar));
}

TEST_F(FrameCommandsTest, TheStatusBarCommandHidesAndShowsTheStatusBar)
{
    if (!frame->record->statusBar) {
        Command(kCmdStatusBar);
    }
    ASSERT_NE(nullptr, frame->statusBar.hWnd);
    const RECT withBar = EditArea(*frame);

    Command(kCmdStatusBar);
    EXPECT_EQ(0, frame->record->statusBar);
    EXPECT_EQ(nullptr, frame->statusBar.hWnd);
    EXPECT_EQ(0, frame->statusBar.height);
    EXPECT_GT(EditArea(*frame).bottom, withBar.bottom);
    EXPECT_FALSE(MenuChecked(frame->menuBar, kCmdStatusBar));

    Command(kCmdStatusBar);
    EXPECT_EQ(1, frame->record->statusBar);
    ASSERT_NE(nullptr, frame->statusBar.hWnd);
    EXPECT_EQ(withBar.bottom, EditArea(*frame).bottom);
    EXPECT_TRUE(MenuChecked(frame->menuBar, kCmdStatusBar));
}

// An engine of the application object for one test.
class ScopedMacroEngine {
public:
    ScopedMacroEngine() : saved_(GetApp().macro), engine_(std::make_unique<CMacro>(GetApp()))
    {
        GetApp().macro = engine_.get();
    }
    ~ScopedMacroEngine() { GetApp().macro = saved_; }
    CMacro& operator*() { return *engine_; }
    CMacro* operator->() { return engine_.get(); }

private:
    CMacro* saved_;
    std::unique_ptr<CMacro> engine_;
};

TEST_F(FrameCommandsTest, StoppingARecordingWritesTheWaitingTypedCharactersAsItsLastStatement)
{
    ScopedMacroEngine macro;
    Command(kCmdMacroRecord);
    ASSERT_TRUE(macro->IsRecording());
    ASSERT_EQ(1u, macro->data.statements.size());  // the empty statement 0
    EXPECT_TRUE(MenuChecked(frame->menuBar, kCmdMacroRecord));
    macro->rec.lastCommand = CMacRec::kTypedCharCommand;
    macro->rec.pendingChars.Append(L"abc");

    Command(kCmdMacroRecord);
    EXPECT_FALSE(macro->IsRecording());
    EXPECT_FALSE(MenuChecked(frame->menuBar, kCmdMacroRecord));
    ASSERT_EQ(2u, macro->data.statements.size());
    ASSERT_EQ(1u, macro->run.strings.size());
    EXPECT_EQ(L"abc", macro->run.strings[0]);
    const std::vector<uint16_t> expected = {173, 257, 0, 0};
    EXPECT_EQ(expected, macro->data.statements[1]);
    EXPECT_TRUE(macro->rec.pendingChars.IsEmpty());
}

TEST_F(FrameCommandsTest, StoppingARecordingWithoutTypedCharactersAddsNothing)
{
    ScopedMacroEngine macro;
    Command(kCmdMacroRecord);
    macro->rec.lastCommand = 10201;
    Command(kCmdMacroRecord);
    EXPECT_FALSE(macro->IsRecording());
    EXPECT_EQ(1u, macro->data.statements.size());
    EXPECT_TRUE(macro->run.strings.empty());
}

TEST_F(FrameCommandsTest, TheMacroOpenDialogChoosesTheMacroFile)
{
    ScopedMacroEngine macro;
    macro->data.targetEditWnd = frame->ActiveEditWnd();
    OPENFILENAMEW seen = {};
    calls.fileDialog = [&seen](OPENFILENAMEW& block) {
        seen = block;
        wcscpy_s(block.lpstrFile, block.nMaxFile, L"C:\\macros\\a.mac");
        return TRUE;
    };
    Command(kCmdMacroLoad);
    EXPECT_STREQ(L"C:\\macros\\a.mac", macro->sourcePath);
    EXPECT_STREQ(L"ファイルを開く", seen.lpstrTitle);
    EXPECT_STREQ(L"マクロ(*.mac)", seen.lpstrFilter);
    EXPECT_STREQ(L"*.mac", seen.lpstrFilter + wcslen(seen.lpstrFilter) + 1);
    EXPECT_STREQ(L"mac", seen.lpstrDefExt);
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST), seen.Flags);
    EXPECT_EQ(static_cast<DWORD>(MAX_PATH), seen.nMaxFile);
    EXPECT_EQ(frame->ActiveEditWnd()->hWnd, seen.hwndOwner);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FrameCommandsTest, ACancelledMacroOpenDialogKeepsThePreviousFile)
{
    ScopedMacroEngine macro;
    wcscpy_s(macro->sourcePath, L"C:\\macros\\old.mac");
    Command(kCmdMacroLoad);
    EXPECT_STREQ(L"C:\\macros\\old.mac", macro->sourcePath);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
}

TEST_F(FrameCommandsTest, WithoutAMacroEngineTheMacroCommandsDoNothing)
{
    CMacro* saved = GetApp().macro;
    GetApp().macro = nullptr;
    Command(kCmdMacroRecord);
    Command(kCmdMacroLoad);
    GetApp().macro = saved;
    EXPECT_EQ(0, calls.fileDialogs);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FrameCommandsTest, TabModeCannotChangeWhileAModelessDialogIsOpen)
{
    const int mode = GetApp().fmt.tabMode;
    const HWND dialog = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, frame->hWnd, nullptr, nullptr,
                                          nullptr);
    CDialog::AddModeless(dialog, frame->hWnd, ModelessKind::Search);
    Command(kCmdTabMode);
    CDialog::RemoveModeless(dialog);
    ::DestroyWindow(dialog);
    EXPECT_EQ(mode, GetApp().fmt.tabMode);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"モードレスダイアログを開いている時は\nタブモード切替出来ません", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

TEST_F(FrameCommandsTest, TheSettingsUpgradeSaysWhenNothingIsToBeDone)
{
    // A settings file that already carries the default outline pattern needs no upgrade.
    CIni settingsFile(L"書式設定.ini");
    const std::wstring path = settingsFile.GetPath();
    const std::wstring backup = path + L".frametest";
    const bool existed = ::CopyFileW(path.c_str(), backup.c_str(), FALSE) != 0;
    ::WritePrivateProfileStringW(L"標準", L"アウトライン解析文", nullptr, path.c_str());
    Command(kCmdUpgradeSettings);
    if (existed) {
        ::MoveFileExW(backup.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    } else {
        ::DeleteFileW(path.c_str());
    }
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"バージョンアップの必要はありません", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

}  // namespace
