#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CGlobal.h"
#include "core/CommandIds.h"
#include "macro/CMacro.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"
#include "win/CDialog.h"

namespace {

// Recorded calls that look at the screen when a box shows, while the code that showed it is
// still at work, and keep the owner of every box.
class WatchingCalls : public RecordingSystemCalls {
public:
    int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        owners.push_back(owner);
        if (onBox) {
            onBox();
        }
        return RecordingSystemCalls::MessageBoxW(owner, text, caption, type);
    }

    std::function<void()> onBox;
    std::vector<HWND> owners;
};

// The frame's macro commands on a real frame whose active tab is the macro's target.
class MacroCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetApp().macro;
        GetApp().macro = &macro;
    }
    void TearDown() override
    {
        GetApp().macro = saved_;
        EXPECT_TRUE(CDialog::ModelessEntries().empty());
    }

    void MakeFrame(int x, int y)
    {
        frame = frames.Create(x, y, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->ActiveEditWnd();
        ASSERT_NE(nullptr, edit);
        ASSERT_EQ(edit, macro.data.targetEditWnd);
    }
    void Command(WPARAM id) { ::SendMessageW(frame->hWnd, WM_COMMAND, id, 0); }
    std::wstring Text() const
    {
        std::wstring text;
        for (const CDocLine* line = edit->doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }
    // Where the stop dialog stood, in screen coordinates, when the first box of a play showed.
    RECT StopDialogDuringPlay()
    {
        RECT placed = {-1, -1, -1, -1};
        calls.onBox = [&] {
            if (macro.data.stopDialog.hDlg && placed.left == -1) {
                ::GetWindowRect(macro.data.stopDialog.hDlg, &placed);
            }
        };
        Command(kCmdMacroPlay);
        calls.onBox = nullptr;
        return placed;
    }

    WatchingCalls calls;
    CMacro macro{GetApp()};
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;

private:
    CMacro* saved_ = nullptr;
};

TEST_F(MacroCommandsTest, PlayingNothingShowsBothBoxesOwnedByTheEditWindow)
{
    MakeFrame(0, 0);
    Command(kCmdMacroPlay);
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"line:0 ERROR マクロが記録もしくは読込されていません\n", calls.boxes[0].text);
    EXPECT_EQ(L"エラー終了", calls.boxes[1].text);
    EXPECT_EQ(edit->hWnd, calls.owners[0]);
    EXPECT_EQ(edit->hWnd, calls.owners[1]);
    EXPECT_EQ(nullptr, macro.data.stopDialog.hDlg);
}

TEST_F(MacroCommandsTest, TheStopDialogStandsAtTheEditWindowsCornerAndKeepsItsSize)
{
    MakeFrame(0, 0);
    ::SetWindowPos(frame->hWnd, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT corner = {};
    ::GetWindowRect(edit->hWnd, &corner);
    const RECT placed = StopDialogDuringPlay();
    EXPECT_EQ(corner.left, placed.left);
    EXPECT_EQ(corner.top, placed.top);
    EXPECT_GT(placed.right - placed.left, 0);
    EXPECT_GT(placed.bottom - placed.top, 0);
}

TEST_F(MacroCommandsTest, AStopDialogNeverStandsOffTheScreensLeftOrTop)
{
    MakeFrame(0, 0);
    ::SetWindowPos(frame->hWnd, nullptr, -300, -200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT corner = {};
    ::GetWindowRect(edit->hWnd, &corner);
    ASSERT_LT(corner.left, 0);
    ASSERT_LT(corner.top, 0);
    const RECT placed = StopDialogDuringPlay();
    EXPECT_EQ(0, placed.left);
    EXPECT_EQ(0, placed.top);
}

TEST_F(MacroCommandsTest, PlayingIsIgnoredWhileRecording)
{
    MakeFrame(0, 0);
    Command(kCmdMacroRecord);
    ASSERT_TRUE(macro.IsRecording());
    Command(kCmdMacroPlay);
    EXPECT_TRUE(calls.boxes.empty());
    Command(kCmdMacroRecord);
}

TEST_F(MacroCommandsTest, ACancelledSaveSaysSoOwnedByTheEditWindow)
{
    MakeFrame(0, 0);
    Command(kCmdMacroSave);
    EXPECT_EQ(1, calls.fileDialogs);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"保存しませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
    EXPECT_EQ(edit->hWnd, calls.owners[0]);
}

}  // namespace

namespace {

// Plays on a frame's tab in the GDI renderer, with typing and commands as the user gives them.
class MacroPlayOnPaneTest : public MacroCommandsTest {
protected:
    void SetUp() override
    {
        MacroCommandsTest::SetUp();
        MakeFrame(0, 0);
        UseGdiRenderer(*edit);
        savedInsertMode_ = GetApp().insertMode;
        GetApp().insertMode = 1;
    }
    void TearDown() override
    {
        GetApp().insertMode = savedInsertMode_;
        MacroCommandsTest::TearDown();
    }
    // Plays the source lines from a file of the folder.
    void PlaySource(const std::string& source)
    {
        const std::wstring path = folder.Path(L"play.mac");
        WriteFileBytes(path, source);
        wcscpy_s(macro.sourcePath, path.c_str());
        Command(kCmdMacroPlay);
    }

    TempFolder folder;

private:
    int savedInsertMode_ = 1;
};

TEST_F(MacroPlayOnPaneTest, APlayedRecordingRepeatsTheEdit)
{
    Command(kCmdMacroRecord);
    Type(frame->hWnd, L"ab\rcd");
    ::SendMessageW(frame->hWnd, WM_KEYDOWN, VK_LEFT, 1);
    Type(frame->hWnd, L"X");
    Command(kCmdMacroRecord);
    ASSERT_EQ(L"ab\r\ncXd", Text());
    Command(10010);
    Type(frame->hWnd, L"\r");
    Command(kCmdMacroPlay);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(L"ab\r\ncXd\r\nab\r\ncXd", Text());
    EXPECT_TRUE(CDialog::ModelessEntries().empty());
}

TEST_F(MacroPlayOnPaneTest, TheStopButtonEndsThePlayWithItsOwnBox)
{
    // The user presses 停止 while the input box waits, then cancels the input box.
    CModalDriver driver({[&] {
        // The stop dialog is a dialog of this thread too, and may lie above the input box.
        const HWND stop = macro.data.stopDialog.hDlg;
        const HWND input = FindThreadWindow(L"#32770", stop);
        if (!input || !stop) {
            return false;
        }
        ::SendMessageW(stop, WM_COMMAND, IDCANCEL, 0);
        ::PostMessageW(input, WM_COMMAND, IDCANCEL, 0);
        return true;
    }});
    PlaySource("inputbox \"S\" s \"?\"\r\nwrite \"never\"\r\n");
    EXPECT_FALSE(driver.bailedOut);
    TakeQuitMessage();
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"強制終了しました", calls.boxes[0].text);
    EXPECT_EQ(L"マクロ情報", calls.boxes[0].caption);
    EXPECT_EQ(L"", Text());
    EXPECT_EQ(0, macro.data.stopDialog.stopRequested);
}

TEST_F(MacroPlayOnPaneTest, ABuiltInMissingItsPaneToolInTheWebRendererEndsThePlay)
{
    edit->SwitchRenderer(10358);
    PlaySource("left\r\n");
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"実行できない部品があります。", calls.boxes[0].text);
    EXPECT_EQ(L"マクロエラー", calls.boxes[0].caption);
}

}  // namespace

namespace {

// Entry 99 of "署名.ini" in the program folder for one test; the file is left as it was.
class ScopedMacroEntry {
public:
    explicit ScopedMacroEntry(const std::wstring& path)
    {
        wchar_t folder[MAX_PATH] = {};
        CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
        file_ = std::wstring(folder) + L"署名.ini";
        existed_ = ::GetFileAttributesW(file_.c_str()) != INVALID_FILE_ATTRIBUTES;
        wchar_t old[MAX_PATH] = {};
        ::GetPrivateProfileStringW(L"署名", kKey, kMissing, old, MAX_PATH, file_.c_str());
        old_ = old;
        ::WritePrivateProfileStringW(L"署名", kKey, path.c_str(), file_.c_str());
    }
    ~ScopedMacroEntry()
    {
        if (!existed_) {
            ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, file_.c_str());
            ::DeleteFileW(file_.c_str());
        } else {
            ::WritePrivateProfileStringW(L"署名", kKey, old_ == kMissing ? nullptr : old_.c_str(), file_.c_str());
        }
    }

private:
    static constexpr const wchar_t* kKey = L"内容：99";
    // What the reading gives for a key that is not there.
    static constexpr const wchar_t* kMissing = L"\x01";
    std::wstring file_;
    std::wstring old_;
    bool existed_ = false;
};

TEST_F(MacroPlayOnPaneTest, AMacroMenuItemPlaysItsFile)
{
    const std::wstring path = folder.Path(L"item.mac");
    WriteFileBytes(path, "write \"from the menu\"\r\n");
    ScopedMacroEntry entry(path);
    Command(10651 + 49);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(L"from the menu", Text());
    EXPECT_EQ(path, macro.sourcePath);
}

}  // namespace
