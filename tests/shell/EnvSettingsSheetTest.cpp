#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"
#include "core/CommandIds.h"
#include "search/CDlgSearch.h"
#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "win/CPropertySheet.h"

namespace {

// The application's environment settings and "環境設定.ini" of the program folder as a test
// changes them; both come back after.
class EnvSettingsSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::make_unique<CEnvSettings>(GetApp().env);
        path_ = CIniEnv().GetPath();
        backup_ = path_ + L".envtest";
        existed_ = ::CopyFileW(path_.c_str(), backup_.c_str(), FALSE) != 0;
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
    }

    void TearDown() override
    {
        if (existed_) {
            ::MoveFileExW(backup_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else {
            ::DeleteFileW(path_.c_str());
        }
        GetApp().env = *saved_;
    }

    // Opens the sheet from the frame, shows page index, runs work on it, then presses button.
    void RunSheet(int index, const std::function<void(HWND page)>& work, int button)
    {
        CModalDriver driver({[&] {
            const HWND window = FindThreadWindow(CPropertySheet::kClassName);
            auto* sheet = window ? static_cast<CPropertySheet*>(CWnd::FromHandle(window)) : nullptr;
            if (!sheet || !sheet->hCurrentPage) {
                return false;
            }
            sheet->tab.SetCurSelNotify(index);
            wchar_t title[64] = {};
            ::GetWindowTextW(window, title, 64);
            caption = title;
            work(sheet->hCurrentPage);
            ::SendMessageW(::GetDlgItem(window, button), BM_CLICK, 0, 0);
            return true;
        }});
        ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdEnvSettings, 0);
        bailedOut = driver.bailedOut;
        TakeQuitMessage();
    }

    static void Click(HWND page, int id) { ::SendDlgItemMessageW(page, id, BM_CLICK, 0, 0); }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    std::wstring caption;
    bool bailedOut = false;

private:
    std::unique_ptr<CEnvSettings> saved_;
    std::wstring path_;
    std::wstring backup_;
    bool existed_ = false;
};

TEST_F(EnvSettingsSheetTest, ClearedHistoriesAreGoneAfterOk)
{
    CEnvSettings& env = GetApp().env;
    wcscpy_s(env.searchHistory[0], L"find");
    wcscpy_s(env.replaceHistory[0], L"put");
    wcscpy_s(env.fileHistory[0], L"C:\\a.txt");
    wcscpy_s(env.grepExtensions, L"*.cpp");
    wcscpy_s(frame->searchDialog->searchText, L"find");
    calls.QueueAnswer(IDYES);  // search and replace
    calls.QueueAnswer(IDNO);   // files
    calls.QueueAnswer(IDYES);  // grep
    RunSheet(
        0,
        [](HWND page) {
            Click(page, 15101);
            Click(page, 15102);
            Click(page, 15103);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(L"環境設定", caption);
    ASSERT_EQ(3u, calls.boxes.size());
    EXPECT_EQ(L"注意：検索と置換履歴を削除します\nよろしいですか？", calls.boxes[0].text);
    EXPECT_EQ(L"注意：ファイル履歴を削除します\nよろしいですか？", calls.boxes[1].text);
    EXPECT_EQ(L"注意：Grep検索履歴を削除します\nよろしいですか？", calls.boxes[2].text);
    EXPECT_STREQ(L"", env.searchHistory[0]);
    EXPECT_STREQ(L"", env.replaceHistory[0]);
    EXPECT_STREQ(L"C:\\a.txt", env.fileHistory[0]);
    EXPECT_STREQ(L"", env.grepExtensions);
    // The search dialog takes its text from the history the next time it opens.
    EXPECT_STREQ(L"", frame->searchDialog->searchText);
    CEnvSettings written;
    CIniEnv().Read(written);
    EXPECT_STREQ(L"", written.searchHistory[0]);
    EXPECT_STREQ(L"C:\\a.txt", written.fileHistory[0]);
}

// The history page holds only the buttons that empty a history: the sheet opens with the
// focus on OK, and choosing the page's tab again puts it there too, so that Enter empties
// nothing.
TEST_F(EnvSettingsSheetTest, TheHistoryPageGivesTheFocusToOk)
{
    const int savedPage = GetApp().lastEnvPage;
    GetApp().lastEnvPage = 0;
    HWND ok = nullptr;
    std::vector<HWND> focused;
    CModalDriver driver({[&] {
        const HWND window = FindThreadWindow(CPropertySheet::kClassName);
        auto* sheet = window ? static_cast<CPropertySheet*>(CWnd::FromHandle(window)) : nullptr;
        if (!sheet || !sheet->hCurrentPage) {
            return false;
        }
        ok = ::GetDlgItem(window, IDOK);
        focused.push_back(::GetFocus());
        sheet->tab.SetCurSelNotify(1);
        sheet->tab.SetCurSelNotify(0);
        focused.push_back(::GetFocus());
        ::SendMessageW(::GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
        return true;
    }});
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdEnvSettings, 0);
    TakeQuitMessage();
    GetApp().lastEnvPage = savedPage;
    ASSERT_FALSE(driver.bailedOut);
    ASSERT_NE(nullptr, ok);
    ASSERT_EQ(2u, focused.size());
    EXPECT_EQ(ok, focused[0]);
    EXPECT_EQ(ok, focused[1]);
    EXPECT_TRUE(calls.boxes.empty());
}

// Cancel leaves the record as the sheet found it: the histories the program added to since the
// file was last written, and those emptied in the sheet, come back; the text F3 searches for
// stays.
TEST_F(EnvSettingsSheetTest, CancelPutsTheRecordBackAsTheSheetFoundIt)
{
    CEnvSettings& env = GetApp().env;
    wcscpy_s(env.fileHistory[0], L"C:\\kept.txt");
    wcscpy_s(env.searchHistory[0], L"kept");
    ASSERT_TRUE(CIniEnv().Write(env));
    env.AddFileHistory(L"C:\\opened since.txt");
    env.AddSearchHistory(1, L"found since");
    env.backupInterval = 7;
    wcscpy_s(frame->searchDialog->searchText, L"found since");
    calls.QueueAnswer(IDYES);
    calls.QueueAnswer(IDYES);
    std::wstring emptied = L"<not cleared>";
    RunSheet(
        0,
        [&](HWND page) {
            Click(page, 15101);
            Click(page, 15102);
            emptied = std::wstring(GetApp().env.fileHistory[0]) + GetApp().env.searchHistory[0];
        },
        IDCANCEL);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(L"", emptied);
    EXPECT_STREQ(L"C:\\opened since.txt", env.fileHistory[0]);
    EXPECT_STREQ(L"C:\\kept.txt", env.fileHistory[1]);
    EXPECT_STREQ(L"found since", env.searchHistory[0]);
    EXPECT_STREQ(L"kept", env.searchHistory[1]);
    EXPECT_EQ(7, env.backupInterval);
    EXPECT_STREQ(L"found since", frame->searchDialog->searchText);
}

// Edits on a page shown after another page are undone too, whichever page was made first.
TEST_F(EnvSettingsSheetTest, CancelUndoesTheEditsOfEveryPage)
{
    CEnvSettings& env = GetApp().env;
    env.backupOn = 1;
    env.backupInterval = 5;
    env.wheelViewUnderMouse = 0;
    CModalDriver driver({[&] {
        const HWND window = FindThreadWindow(CPropertySheet::kClassName);
        auto* sheet = window ? static_cast<CPropertySheet*>(CWnd::FromHandle(window)) : nullptr;
        if (!sheet || !sheet->hCurrentPage) {
            return false;
        }
        sheet->tab.SetCurSelNotify(1);
        ::SetDlgItemTextW(sheet->hCurrentPage, 15202, L"12");
        sheet->tab.SetCurSelNotify(2);
        Click(sheet->hCurrentPage, 15304);
        ::SendMessageW(::GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
        return true;
    }});
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdEnvSettings, 0);
    TakeQuitMessage();
    ASSERT_FALSE(driver.bailedOut);
    EXPECT_EQ(5, env.backupInterval);
    EXPECT_EQ(0, env.wheelViewUnderMouse);
}

TEST_F(EnvSettingsSheetTest, TheBackupPageGreysTheIntervalAndClampsIt)
{
    CEnvSettings& env = GetApp().env;
    env.backupOn = 1;
    env.backupInterval = 5;
    bool intervalEnabled = true;
    std::vector<int> stored;
    RunSheet(
        1,
        [&](HWND page) {
            Click(page, 15201);
            intervalEnabled = ::IsWindowEnabled(::GetDlgItem(page, 15202)) != 0;
            for (const wchar_t* text : {L"45", L"0", L"abc", L"12"}) {
                ::SetDlgItemTextW(page, 15202, text);
                stored.push_back(GetApp().env.backupInterval);
            }
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_FALSE(intervalEnabled);
    EXPECT_EQ((std::vector<int>{30, 1, 1, 12}), stored);
    EXPECT_EQ(0, env.backupOn);
}

TEST_F(EnvSettingsSheetTest, TheOtherPageSwitchesItsFourSettings)
{
    CEnvSettings& env = GetApp().env;
    env.imeOnAtStart = 0;
    env.restorePrinterProperties = 1;
    env.restorePrintFormat = 1;
    env.wheelViewUnderMouse = 1;
    RunSheet(
        2,
        [](HWND page) {
            for (int id = 15301; id <= 15304; ++id) {
                Click(page, id);
            }
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(1, env.imeOnAtStart);
    EXPECT_EQ(0, env.restorePrinterProperties);
    EXPECT_EQ(0, env.restorePrintFormat);
    EXPECT_EQ(0, env.wheelViewUnderMouse);
}

TEST_F(EnvSettingsSheetTest, DeletingTheBackupsEmptiesTheFolderAndKeepsItsSubfolders)
{
    const std::wstring folder = []() {
        wchar_t module[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        std::wstring path = module;
        return path.substr(0, path.find_last_of(L'\\') + 1) + L"back\\";
    }();
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ::CreateDirectoryW((folder + L"inner").c_str(), nullptr);
    WriteFileBytes(folder + L"a.bak", "a");
    WriteFileBytes(folder + L"inner\\b.bak", "b");
    calls.QueueAnswer(IDYES);
    RunSheet(
        1, [](HWND page) { Click(page, 15205); }, IDOK);
    ASSERT_FALSE(bailedOut);
    ASSERT_EQ(2u, calls.boxes.size());
    EXPECT_EQ(folder + L"\nフォルダ内のファイルを全て削除します\nよろしいですか", calls.boxes[0].text);
    EXPECT_EQ(L"ファイルを削除しました", calls.boxes[1].text);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((folder + L"a.bak").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((folder + L"inner\\b.bak").c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((folder + L"inner").c_str()));
    ::RemoveDirectoryW((folder + L"inner").c_str());
}

TEST_F(EnvSettingsSheetTest, OpeningTheBackupFolderGoesThroughTheShell)
{
    RunSheet(
        1, [](HWND page) { Click(page, 15204); }, IDCANCEL);
    ASSERT_FALSE(bailedOut);
    ASSERT_EQ(1u, calls.shellCalls.size());
    EXPECT_EQ(L"explore", calls.shellCalls[0].verb);
    EXPECT_NE(std::wstring::npos, calls.shellCalls[0].file.find(L"back\\"));
}

}  // namespace
