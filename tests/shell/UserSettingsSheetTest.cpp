#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "core/CIni.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "win/CPropertySheet.h"

namespace {

const wchar_t kSection[] = L"日付と時刻";

// "ユーザ設定.ini" of the program folder as a test writes it; the file as it was comes back
// after.
class UserSettingsSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        path = CIni(L"ユーザ設定.ini").GetPath();
        backup_ = path + L".usertest";
        existed_ = ::CopyFileW(path.c_str(), backup_.c_str(), FALSE) != 0;
        ::DeleteFileW(path.c_str());
        savedPage_ = GetApp().lastUserPage;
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
        GetApp().lastUserPage = savedPage_;
    }

    std::wstring Stored(const wchar_t* key) const
    {
        wchar_t value[64] = {};
        ::GetPrivateProfileStringW(kSection, key, L"<absent>", value, 64, path.c_str());
        return value;
    }

    // Opens the sheet from the frame, runs work on its page, then presses button.
    void RunSheet(const std::function<void(HWND page)>& work, int button)
    {
        CModalDriver driver({[&] {
            const HWND sheet = FindThreadWindow(CPropertySheet::kClassName);
            if (!sheet) {
                return false;
            }
            const auto* object = static_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
            if (!object || !object->hCurrentPage) {
                return false;
            }
            wchar_t title[64] = {};
            ::GetWindowTextW(sheet, title, 64);
            caption = title;
            work(object->hCurrentPage);
            ::SendMessageW(::GetDlgItem(sheet, button), BM_CLICK, 0, 0);
            return true;
        }});
        ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdUserSettings, 0);
        bailedOut = driver.bailedOut;
        TakeQuitMessage();
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    std::wstring path;
    std::wstring caption;
    bool bailedOut = false;

private:
    std::wstring backup_;
    bool existed_ = false;
    int savedPage_ = 0;
};

TEST_F(UserSettingsSheetTest, WithoutAFileThePageShowsTheDefaultsAndOkWritesTheChoices)
{
    int order = -1;
    bool timeZero = false;
    bool dateZero = false;
    bool era = true;
    RunSheet(
        [&](HWND page) {
            order = static_cast<int>(::SendDlgItemMessageW(page, IDC_USER_ORDER, CB_GETCURSEL, 0, 0));
            timeZero = ::IsDlgButtonChecked(page, 14002) == BST_CHECKED;
            dateZero = ::IsDlgButtonChecked(page, 14005) == BST_CHECKED;
            era = ::IsDlgButtonChecked(page, IDC_USER_ERA) == BST_CHECKED;
            ::SendDlgItemMessageW(page, IDC_USER_ORDER, CB_SETCURSEL, 3, 0);
            ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_USER_ORDER, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_USER_ORDER)));
            ::SendDlgItemMessageW(page, IDC_USER_TIME_BLANK, BM_CLICK, 0, 0);
            ::SendDlgItemMessageW(page, IDC_USER_DATE_NONE, BM_CLICK, 0, 0);
            ::SendDlgItemMessageW(page, IDC_USER_ERA, BM_CLICK, 0, 0);
            ::SendDlgItemMessageW(page, IDC_USER_WEEKDAY, BM_CLICK, 0, 0);
        },
        IDOK);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(L"ユーザ設定", caption);
    EXPECT_EQ(0, order);
    EXPECT_TRUE(timeZero);
    EXPECT_TRUE(dateZero);
    EXPECT_FALSE(era);
    EXPECT_EQ(L"3", Stored(L"日時刻印"));
    EXPECT_EQ(L"1", Stored(L"時刻"));
    EXPECT_EQ(L"2", Stored(L"日付"));
    EXPECT_EQ(L"1", Stored(L"和暦表示"));
    EXPECT_EQ(L"1", Stored(L"曜日出力"));
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
}

TEST_F(UserSettingsSheetTest, CancelLeavesTheFileAsItWas)
{
    ::WritePrivateProfileStringW(kSection, L"日時刻印", L"7", path.c_str());
    int order = -1;
    RunSheet(
        [&](HWND page) {
            // An order beyond the list is shown as its last item.
            order = static_cast<int>(::SendDlgItemMessageW(page, IDC_USER_ORDER, CB_GETCURSEL, 0, 0));
            ::SendDlgItemMessageW(page, IDC_USER_ORDER, CB_SETCURSEL, 1, 0);
            ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_USER_ORDER, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_USER_ORDER)));
        },
        IDCANCEL);
    ASSERT_FALSE(bailedOut);
    EXPECT_EQ(3, order);
    EXPECT_EQ(L"7", Stored(L"日時刻印"));
    EXPECT_EQ(L"<absent>", Stored(L"時刻"));
}

}  // namespace
