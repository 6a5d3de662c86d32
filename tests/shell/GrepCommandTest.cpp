#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CommandIds.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CDlgSearch.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"
#include "view/CEditView.h"
#include "win/CDialog.h"

// The menu commands "Grep(&S)..." (10309) and "ファイル一覧を日時順で表示(&D)..." (10310) on a
// real frame: their dialogs on the screen, the report they lead to, and a recorded grep
// played back.
namespace {

// The lines of a report with its hits sorted, since the file system lists files in no fixed
// order.
std::vector<std::wstring> SortedLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    if (lines.size() > 12) {
        std::sort(lines.begin() + 10, lines.end() - 2);
    }
    return lines;
}

class GrepCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedEnv_ = GetApp().env;
        savedTabMode_ = GetApp().fmt.tabMode;
        savedMacro_ = GetApp().macro;
        GetApp().fmt.tabMode = 1;
        GetApp().macro = &macro;
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        source = frame->EditWnd(0);
        UseGdiRenderer(*source);
        WriteFileBytes(folder.Path(L"a.txt"), "alpha\r\nbeta alpha\r\n");
        WriteFileBytes(folder.Path(L"b.txt"), "gamma\r\nalpha\r\n");
        WriteFileBytes(folder.Path(L"c.log"), "alpha\r\n");
    }
    void TearDown() override
    {
        GetApp().env = savedEnv_;
        GetApp().fmt.tabMode = savedTabMode_;
        GetApp().macro = savedMacro_;
        EXPECT_TRUE(CDialog::ModelessEntries().empty());
    }

    void Command(WPARAM id) { ::SendMessageW(frame->hWnd, WM_COMMAND, id, 0); }

    // A driver step that fills the grep dialog with the request for the folder and presses
    // "検索", noting whether the dialog was on the screen over disabled frames.
    std::function<bool()> AnswerGrep(const std::wstring& where)
    {
        return [this, where] {
            const HWND dialog = FindThreadWindow(L"#32770");
            if (!dialog) {
                return false;
            }
            shown = VisibleOnScreen(dialog) && !::IsWindowEnabled(frame->hWnd);
            ::SetDlgItemTextW(dialog, IDC_GREP_TEXT, L"alpha");
            ::SetDlgItemTextW(dialog, IDC_GREP_FOLDER, where.c_str());
            ::SetDlgItemTextW(dialog, IDC_GREP_EXTENSIONS, L"txt");
            ::SendMessageW(::GetDlgItem(dialog, IDC_GREP_ENCODING), CB_SETCURSEL, 1, 0);
            ::SendMessageW(dialog, WM_COMMAND, IDC_GREP_ENCODING, 0);
            for (int id : {IDC_GREP_WHOLE_WORD, IDC_GREP_MATCH_CASE}) {
                ::CheckDlgButton(dialog, id, BST_CHECKED);
                ::SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
            }
            for (int id : {IDC_GREP_REGEX, IDC_GREP_SUBFOLDERS, IDC_GREP_PROGRESS}) {
                ::CheckDlgButton(dialog, id, BST_UNCHECKED);
                ::SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
            }
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        };
    }

    void GrepThroughTheDialog(const std::wstring& where)
    {
        CModalDriver driver({AnswerGrep(where)});
        Command(kCmdGrep);
        EXPECT_TRUE(driver.Done());
        EXPECT_FALSE(driver.bailedOut);
        TakeQuitMessage();
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    CMacro macro{GetApp()};
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* source = nullptr;
    bool shown = false;

private:
    CEnvSettings savedEnv_;
    int savedTabMode_ = 1;
    CMacro* savedMacro_ = nullptr;
};

const std::vector<std::wstring> kExpectedHits = {L"a.txt <1> :alpha", L"a.txt <2> :beta alpha", L"b.txt <2> :alpha"};

TEST_F(GrepCommandTest, TheGrepDialogLeadsToAReportThatMarksItsHits)
{
    GrepThroughTheDialog(folder.Dir());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
    ASSERT_EQ(2, frame->TabCount());
    CEditWnd* report = frame->EditWnd(1);
    EXPECT_EQ(report, frame->ActiveEditWnd());
    const std::vector<std::wstring> lines = SortedLines(DocumentText(*report->doc));
    ASSERT_EQ(15u, lines.size());
    EXPECT_EQ(L"　検索フォルダ：" + folder.Dir(), lines[1]);
    EXPECT_EQ(L"　文字コード　：日本語 (Shift_JIS)", lines[3]);
    EXPECT_EQ(kExpectedHits, std::vector<std::wstring>(lines.begin() + 10, lines.begin() + 13));
    EXPECT_EQ(L"終了しました", lines[13]);
    EXPECT_EQ(1, report->searchHighlight);
    EXPECT_STREQ(L"alpha", frame->searchDialog->searchText);
    EXPECT_EQ(1u, frame->searchDialog->wholeWord);
    EXPECT_STREQ(L"alpha", GetApp().env.grepSearchHistory[0]);
    EXPECT_STREQ(folder.Dir().c_str(), GetApp().env.grepFolderHistory[0]);
    EXPECT_EQ(0, GetApp().env.grepEncoding);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(GrepCommandTest, CancelInTheGrepDialogRunsNothing)
{
    CModalDriver driver({[&] {
        const HWND dialog = FindThreadWindow(L"#32770");
        if (!dialog) {
            return false;
        }
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    }});
    Command(kCmdGrep);
    TakeQuitMessage();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(1, frame->TabCount());
}

// An input-method composition open in the frame is finished through the input method when
// the dialog opens: no Enter key goes into the system's queue, where it would reach
// whichever window has the focus.
TEST_F(GrepCommandTest, AnOpenCompositionIsFinishedWithoutAKeyPress)
{
    frame->imeComposing = 1;
    int flagWhileOpen = -1;
    bool enterQueued = true;
    CModalDriver driver({[&] {
        const HWND dialog = FindThreadWindow(L"#32770");
        if (!dialog) {
            return false;
        }
        flagWhileOpen = frame->imeComposing;
        MSG message;
        enterQueued = ::PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE) != 0;
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    }});
    Command(kCmdGrep);
    TakeQuitMessage();
    EXPECT_EQ(0, flagWhileOpen);
    EXPECT_FALSE(enterQueued);
}

TEST_F(GrepCommandTest, TheDateListDialogLeadsToTheList)
{
    CModalDriver driver({[&] {
        const HWND dialog = FindThreadWindow(L"#32770");
        if (!dialog) {
            return false;
        }
        shown = VisibleOnScreen(dialog) && !::IsWindowEnabled(frame->hWnd);
        wchar_t caption[64] = {};
        ::GetWindowTextW(dialog, caption, 64);
        EXPECT_STREQ(L"日時順で出力", caption);
        ::SetDlgItemTextW(dialog, IDC_SORTDATE_FOLDER, folder.Dir().c_str());
        ::SetDlgItemTextW(dialog, IDC_SORTDATE_EXTENSIONS, L"log");
        for (int id : {IDC_SORTDATE_OUT_CREATED, IDC_SORTDATE_OUT_ACCESSED, IDC_SORTDATE_OUT_WRITTEN}) {
            ::CheckDlgButton(dialog, id, BST_UNCHECKED);
            ::SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
        }
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    }});
    Command(kCmdFileListByDate);
    TakeQuitMessage();
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(shown);
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ((std::vector<std::wstring>{L"指定フォルダ：" + folder.Dir(), L"", L"", L"<c.log>", L"終了しました", L""}),
              SortedLines(DocumentText(*frame->EditWnd(1)->doc)));
    EXPECT_STREQ(L"log", GetApp().env.dateExtensions);
}

// A grep recorded through its dialog plays back as the same report in a new tab.
TEST_F(GrepCommandTest, ARecordedGrepPlaysBackTheSameReport)
{
    Command(kCmdMacroRecord);
    ASSERT_TRUE(macro.IsRecording());
    GrepThroughTheDialog(folder.Dir());
    Command(kCmdMacroRecord);
    ASSERT_FALSE(macro.IsRecording());
    ASSERT_EQ(2, frame->TabCount());
    const std::vector<std::wstring> recorded = SortedLines(DocumentText(*frame->EditWnd(1)->doc));
    // The request of the settings changes; the statement carries its own.
    CEnvSettings& env = GetApp().env;
    env.AddGrepHistory(1, L"other");
    env.AddGrepFolderHistory(1, L"C:\\elsewhere");
    env.grepWholeWord = 0;
    Command(kCmdMacroPlay);
    EXPECT_TRUE(calls.boxes.empty()) << (calls.boxes.empty() ? "" : testing::PrintToString(calls.boxes[0].text));
    ASSERT_EQ(3, frame->TabCount());
    EXPECT_EQ(recorded, SortedLines(DocumentText(*frame->EditWnd(2)->doc)));
    EXPECT_EQ(kExpectedHits, std::vector<std::wstring>(recorded.begin() + 10, recorded.begin() + 13));
}

}  // namespace
