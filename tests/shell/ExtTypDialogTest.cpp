#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "core/CIni.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/UserActions.h"

namespace {

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[300] = {};
    ::GetDlgItemTextW(dialog, id, text, 300);
    return text;
}

std::vector<std::wstring> ListItems(HWND dialog)
{
    std::vector<std::wstring> items;
    const HWND list = ::GetDlgItem(dialog, IDC_EXTTYP_LIST);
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
    const HWND list = ::GetDlgItem(dialog, IDC_EXTTYP_LIST);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_EXTTYP_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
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
        extension = Text(dialog, IDC_EXTTYP_EXTENSION);
        file = Text(dialog, IDC_EXTTYP_FILE);
        Choose(dialog, 1);
        second = Text(dialog, IDC_EXTTYP_FILE);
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
        ::SetDlgItemTextW(dialog, IDC_EXTTYP_EXTENSION, L"TXT");
        lookedUp = Text(dialog, IDC_EXTTYP_FILE);  // the registered file, whatever the letter case
        ::SetDlgItemTextW(dialog, IDC_EXTTYP_FILE, L"C:\\formats\\new.ini");
        Press(dialog, IDC_EXTTYP_REGISTER);
        Press(dialog, IDC_EXTTYP_REGISTER);
        ::SetDlgItemTextW(dialog, IDC_EXTTYP_EXTENSION, L"md");
        ::SetDlgItemTextW(dialog, IDC_EXTTYP_FILE, L"C:\\formats\\md.ini");
        Press(dialog, IDC_EXTTYP_REGISTER);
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
        Press(dialog, IDC_EXTTYP_UNREGISTER);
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
        Press(dialog, IDC_EXTTYP_CLEAR);
        afterNo = ListItems(dialog);
        Press(dialog, IDC_EXTTYP_CLEAR);
        afterYes = ListItems(dialog);
        file = Text(dialog, IDC_EXTTYP_FILE);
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
        ::SendDlgItemMessageW(dialog, IDC_EXTTYP_APPLY, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(dialog, IDC_EXTTYP_UNIFY, BM_CLICK, 0, 0);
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
        ::SetDlgItemTextW(dialog, IDC_EXTTYP_FILE, L"kept.ini");
        Press(dialog, IDC_EXTTYP_CHOOSE);
        file = Text(dialog, IDC_EXTTYP_FILE);
    });
    EXPECT_EQ(1, calls.fileDialogs);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"読み込みませんでした", calls.boxes[0].text);
    EXPECT_EQ(L"情報", calls.boxes[0].caption);
    EXPECT_EQ(L"kept.ini", file);
}

TEST_F(ExtTypDialogTest, AChosenFormatFileFillsTheFileBox)
{
    OPENFILENAMEW seen = {};
    std::wstring filter, title;
    bool withoutDefaultExtension = false;
    calls.fileDialog = [&](OPENFILENAMEW& block) {
        seen = block;
        title = block.lpstrTitle;
        withoutDefaultExtension = block.lpstrDefExt == nullptr;
        for (const wchar_t* part = block.lpstrFilter; *part; part += wcslen(part) + 1) {
            filter += part;
            filter += L'|';
        }
        wcscpy_s(block.lpstrFile, block.nMaxFile, L"C:\\f\\chosen.ini");
        return TRUE;
    };
    HWND shown = nullptr;
    std::wstring file;
    RunDialog([&](HWND dialog) {
        shown = dialog;
        Press(dialog, IDC_EXTTYP_CHOOSE);
        file = Text(dialog, IDC_EXTTYP_FILE);
    });
    EXPECT_EQ(1, calls.fileDialogs);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(L"C:\\f\\chosen.ini", file);
    EXPECT_EQ(L"ファイルを開く", title);
    EXPECT_EQ(L"設定ファイル(*.ini)|*.ini|", filter);
    EXPECT_TRUE(withoutDefaultExtension);
    EXPECT_EQ(static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), seen.Flags);
    EXPECT_EQ(static_cast<DWORD>(MAX_PATH), seen.nMaxFile);
    EXPECT_EQ(shown, seen.hwndOwner);
}

}  // namespace
