#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CIni.h"
#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/UserActions.h"

namespace {

constexpr WPARAM kCmdExtensionSettings = 10505;
constexpr int kApply = 16001;
constexpr int kList = 16002;
constexpr int kExtension = 16003;
constexpr int kFile = 16004;
constexpr int kChoose = 16005;
constexpr int kUnify = 16007;
constexpr int kRegister = 16008;
constexpr int kUnregister = 16009;
constexpr int kClear = 16010;

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[300] = {};
    ::GetDlgItemTextW(dialog, id, text, 300);
    return text;
}

std::vector<std::wstring> ListItems(HWND dialog)
{
    std::vector<std::wstring> items;
    const HWND list = ::GetDlgItem(dialog, kList);
    const int count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[300] = {};
        ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

void Choose(HWND dialog, int index)
{
    const HWND list = ::GetDlgItem(dialog, kList);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// "拡張子別設定.ini" of the program folder as a test writes it; the file as it was comes back
// after. The switches of the application come back too.
class ExtTypDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        CApp& app = GetApp();
        saved_ = {app.extensionApply, app.extensionReadFormat, app.extensionInitOnFormat};
        path = CIni(L"拡張子別設定.ini").GetPath();
        backup_ = path + L".exttyptest";
        existed_ = ::CopyFileW(path.c_str(), backup_.c_str(), FALSE) != 0;
        ::DeleteFileW(path.c_str());
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
    }

    void TearDown() override
    {
        if (existed_) {
            ::MoveFileExW(backup_.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else {
            ::DeleteFileW(path.c_str());
        }
        CApp& app = GetApp();
        app.extensionApply = saved_[0];
        app.extensionReadFormat = saved_[1];
        app.extensionInitOnFormat = saved_[2];
    }

    std::wstring Stored(const wchar_t* section, const wchar_t* key) const
    {
        wchar_t value[300] = {};
        ::GetPrivateProfileStringW(section, key, L"<absent>", value, 300, path.c_str());
        return value;
    }

    // Opens the dialog from the frame and runs work on it, then closes it with OK.
    void RunDialog(const std::function<void(HWND)>& work)
    {
        CModalDriver driver({[&] {
            const HWND dialog = FindThreadWindow(L"#32770");
            if (!dialog) {
                return false;
            }
            frameEnabled = ::IsWindowEnabled(frame->hWnd) != 0;
            work(dialog);
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        }});
        ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdExtensionSettings, 0);
        bailedOut = driver.bailedOut;
        TakeQuitMessage();
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    std::wstring path;
    bool frameEnabled = true;
    bool bailedOut = false;

private:
    std::vector<int> saved_;
    std::wstring backup_;
    bool existed_ = false;
};

TEST_F(ExtTypDialogTest, TheRegisteredExtensionsAreListedWithTheFileOfTheFirst)
{
    ::WritePrivateProfileStringW(L"拡張子", L"txt", L"C:\\formats\\text.ini", path.c_str());
    ::WritePrivateProfileStringW(L"拡張子", L"cpp", L"C:\\formats\\code.ini", path.c_str());
    std::vector<std::wstring> items;
    std::wstring extension;
    std::wstring file;
    std::wstring second;
    RunDialog([&](HWND dialog) {
        items = ListItems(dialog);
        extension = Text(dialog, kExtension);
        file = Text(dialog, kFile);
        Choose(dialog, 1);
        second = Text(dialog, kFile);
    });
    ASSERT_FALSE(bailedOut);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
    EXPECT_EQ((std::vector<std::wstring>{L"txt", L"cpp"}), items);
    EXPECT_EQ(L"txt", extension);
    EXPECT_EQ(L"C:\\formats\\text.ini", file);
    EXPECT_EQ(L"C:\\formats\\code.ini", second);
}

TEST_F(ExtTypDialogTest, RegisterWritesTheFileAtOnceAndListsANewSpellingOnce)
{
    ::WritePrivateProfileStringW(L"拡張子", L"txt", L"C:\\formats\\text.ini", path.c_str());
    std::vector<std::wstring> items;
    std::wstring lookedUp;
    RunDialog([&](HWND dialog) {
        ::SetDlgItemTextW(dialog, kExtension, L"TXT");
        lookedUp = Text(dialog, kFile);  // the registered file, whatever the letter case
        ::SetDlgItemTextW(dialog, kFile, L"C:\\formats\\new.ini");
        Press(dialog, kRegister);
        Press(dialog, kRegister);
        ::SetDlgItemTextW(dialog, kExtension, L"md");
        ::SetDlgItemTextW(dialog, kFile, L"C:\\formats\\md.ini");
        Press(dialog, kRegister);
        items = ListItems(dialog);
    });
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(L"C:\\formats\\text.ini", lookedUp);
    EXPECT_EQ(L"C:\\formats\\new.ini", Stored(L"拡張子", L"txt"));
    EXPECT_EQ(L"C:\\formats\\md.ini", Stored(L"拡張子", L"md"));
    EXPECT_EQ((std::vector<std::wstring>{L"txt", L"TXT", L"md"}), items);
}

TEST_F(ExtTypDialogTest, UnregisterKeepsTheExtensionMappingNothing)
{
    ::WritePrivateProfileStringW(L"拡張子", L"txt", L"C:\\formats\\text.ini", path.c_str());
    std::vector<std::wstring> items;
    RunDialog([&](HWND dialog) {
        Press(dialog, kUnregister);
        items = ListItems(dialog);
    });
    EXPECT_EQ(L"", Stored(L"拡張子", L"txt"));
    EXPECT_EQ((std::vector<std::wstring>{L"txt"}), items);
}

TEST_F(ExtTypDialogTest, ClearAsksAndEmptiesTheTable)
{
    ::WritePrivateProfileStringW(L"拡張子", L"txt", L"C:\\formats\\text.ini", path.c_str());
    calls.QueueAnswer(IDNO);
    calls.QueueAnswer(IDYES);
    std::vector<std::wstring> afterNo;
    std::vector<std::wstring> afterYes;
    std::wstring file;
    RunDialog([&](HWND dialog) {
        Press(dialog, kClear);
        afterNo = ListItems(dialog);
        Press(dialog, kClear);
        afterYes = ListItems(dialog);
        file = Text(dialog, kFile);
    });
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(L"拡張子を全て初期化しますか？", calls.boxes[0].text);
    EXPECT_EQ(1u, afterNo.size());
    EXPECT_TRUE(afterYes.empty());
    EXPECT_EQ(L"", file);
    EXPECT_EQ(L"<absent>", Stored(L"拡張子", L"txt"));
}

TEST_F(ExtTypDialogTest, TheSwitchesChangeAtOnceAndAreWrittenOnClosing)
{
    CApp& app = GetApp();
    app.extensionApply = 1;
    app.extensionReadFormat = 0;
    app.extensionInitOnFormat = 1;
    int applyWhileOpen = -1;
    RunDialog([&](HWND dialog) {
        ::SendDlgItemMessageW(dialog, kApply, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(dialog, kUnify, BM_CLICK, 0, 0);
        applyWhileOpen = app.extensionApply;
    });
    EXPECT_EQ(0, applyWhileOpen);
    EXPECT_EQ(0, app.extensionInitOnFormat);
    EXPECT_EQ(L"0", Stored(L"拡張子設定", L"適用する"));
    EXPECT_EQ(L"0", Stored(L"拡張子設定", L"書式設定を読込"));
    EXPECT_EQ(L"0", Stored(L"拡張子設定", L"書式設定時、初期化"));
}

TEST_F(ExtTypDialogTest, ACancelledFileChoiceChangesNothing)
{
    std::wstring file;
    RunDialog([&](HWND dialog) {
        ::SetDlgItemTextW(dialog, kFile, L"kept.ini");
        Press(dialog, kChoose);
        file = Text(dialog, kFile);
    });
    EXPECT_EQ(1, calls.fileDialogs);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
    EXPECT_EQ(L"kept.ini", file);
}

}  // namespace
