#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CDlgGrep.h"
#include "search/CDlgGrepState.h"
#include "search/CDlgSortDate.h"
#include "shell/CApp.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

// The request dialogs of grep and of the file list by date, and the progress dialog they
// share, driven through their procedures as a user's clicks would drive them.
namespace {

// A macro engine that keeps what its recorder held when a command was recorded.
class RequestMacro : public CMacro {
public:
    RequestMacro() : CMacro(GetApp()) {}
    void Record(uint32_t command, wchar_t, const wchar_t*) override
    {
        commands.push_back(command);
        numbers.assign(rec.recordedNumbers, rec.recordedNumbers + 10);
        for (const BasicString<wchar_t>& text : rec.recordedTexts) {
            texts.emplace_back(text.c_str());
        }
    }
    std::vector<uint32_t> commands;
    std::vector<int> numbers;
    std::vector<std::wstring> texts;
};

// The settings go to a file of the test's own folder, read back as the editor reads them.
template <class Dialog>
class SavingDialog : public Dialog {
public:
    SavingDialog(CEnvSettings* settings, const std::wstring& file) : Dialog(settings, nullptr), file_(file) {}
    int writes = 0;

protected:
    void WriteSettings() override
    {
        ++writes;
        CIniEnv ini;
        ini.SetPath(file_.c_str());
        ini.Write(*this->env);
    }

private:
    std::wstring file_;
};

template <class Dialog>
class RequestDialogTest : public testing::Test {
protected:
    void TearDown() override
    {
        if (dialog.hDlg) {
            ::DestroyWindow(dialog.hDlg);
        }
        GetApp().macro = savedMacro_;
    }

    HWND Open()
    {
        dialog.hInstance = ::GetModuleHandleW(nullptr);
        return ::CreateDialogParamW(dialog.hInstance, dialog.templateName, nullptr, &CDialog::StaticDlgProc,
                                    reinterpret_cast<LPARAM>(&dialog));
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog.hDlg, id); }
    std::wstring ItemText(int id) const
    {
        wchar_t text[300] = {};
        ::GetWindowTextW(Item(id), text, 300);
        return text;
    }
    std::vector<std::wstring> ComboItems(int id) const
    {
        std::vector<std::wstring> items;
        const LRESULT count = ::SendMessageW(Item(id), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[300] = {};
            ::SendMessageW(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    void Type(int id, const wchar_t* text) { ::SetWindowTextW(Item(id), text); }
    void Press(int id) { ::SendMessageW(dialog.hDlg, WM_COMMAND, static_cast<WPARAM>(id), 0); }
    void Click(int id, bool checked)
    {
        ::CheckDlgButton(dialog.hDlg, id, checked ? BST_CHECKED : BST_UNCHECKED);
        Press(id);
    }
    bool Checked(int id) const { return ::IsDlgButtonChecked(dialog.hDlg, id) == BST_CHECKED; }
    RequestMacro& StartRecording()
    {
        savedMacro_ = GetApp().macro;
        GetApp().macro = &macro_;
        dialog.host = &GetApp();
        macro_.recording = 1;
        return macro_;
    }
    CEnvSettings Saved() const
    {
        CIniEnv ini;
        ini.SetPath(file.c_str());
        CEnvSettings read;
        ini.Read(read);
        return read;
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    std::wstring file = folder.Path(L"環境設定.ini");
    CEnvSettings env;
    SavingDialog<Dialog> dialog{&env, file};

private:
    RequestMacro macro_;
    CMacro* savedMacro_ = nullptr;
};

using GrepDialogTest = RequestDialogTest<CDlgGrep>;
using SortDateDialogTest = RequestDialogTest<CDlgSortDate>;

const std::vector<std::wstring> kPresets = {L"txt", L"html ; css ; js", L"c ; cpp ; h", L"*"};

TEST_F(GrepDialogTest, OpeningShowsTheLastRequest)
{
    env.AddGrepHistory(1, L"older");
    env.AddGrepHistory(1, L"検索");
    env.AddGrepFolderHistory(1, L"C:\\src");
    wcscpy(env.grepExtensions, L"txt");
    env.grepEncoding = 2;
    env.grepWholeWord = 0;
    env.grepMatchCase = 1;
    env.grepRegularExpression = 1;
    env.grepSubfolders = 0;
    env.grepProgress = 1;
    ASSERT_NE(nullptr, Open());
    wchar_t caption[64] = {};
    ::GetWindowTextW(dialog.hDlg, caption, 64);
    EXPECT_STREQ(L"Grepで検索", caption);
    EXPECT_EQ(L"検索", ItemText(IDC_GREP_TEXT));
    EXPECT_EQ((std::vector<std::wstring>{L"検索", L"older"}), ComboItems(IDC_GREP_TEXT));
    EXPECT_EQ(L"C:\\src", ItemText(IDC_GREP_FOLDER));
    EXPECT_EQ(L"txt", ItemText(IDC_GREP_EXTENSIONS));
    // The presets follow the saved text, even when it is one of them.
    std::vector<std::wstring> extensions = {L"txt"};
    extensions.insert(extensions.end(), kPresets.begin(), kPresets.end());
    EXPECT_EQ(extensions, ComboItems(IDC_GREP_EXTENSIONS));
    EXPECT_EQ((std::vector<std::wstring>{L"自動判別", L"日本語 (Shift_JIS)", L"日本語 (JIS)", L"日本語 (EUC)",
                                         L"Unicode (UTF16)", L"Unicode (UTF16Big)", L"Unicode (UTF8)",
                                         L"Unicode (UTF7)"}),
              ComboItems(IDC_GREP_ENCODING));
    EXPECT_EQ(3, ::SendMessageW(Item(IDC_GREP_ENCODING), CB_GETCURSEL, 0, 0));
    EXPECT_FALSE(Checked(IDC_GREP_WHOLE_WORD));
    EXPECT_TRUE(Checked(IDC_GREP_MATCH_CASE));
    EXPECT_TRUE(Checked(IDC_GREP_REGEX));
    EXPECT_FALSE(Checked(IDC_GREP_SUBFOLDERS));
    EXPECT_TRUE(Checked(IDC_GREP_PROGRESS));
}

TEST_F(GrepDialogTest, AnEmptyExtensionTextIsListedBeforeThePresets)
{
    ASSERT_NE(nullptr, Open());
    std::vector<std::wstring> extensions = {L""};
    extensions.insert(extensions.end(), kPresets.begin(), kPresets.end());
    EXPECT_EQ(extensions, ComboItems(IDC_GREP_EXTENSIONS));
}

TEST_F(GrepDialogTest, SearchWithoutAFolderOrATextSaysSoAndKeepsTheDialog)
{
    ASSERT_NE(nullptr, Open());
    for (const auto& [text, where] : {std::pair{L"abc", L""}, std::pair{L"", L"C:\\"}}) {
        Type(IDC_GREP_TEXT, text);
        Type(IDC_GREP_FOLDER, where);
        Press(IDOK);
    }
    ASSERT_EQ(2u, calls.boxes.size());
    for (const RecordedBox& box : calls.boxes) {
        EXPECT_EQ(L"エラー：ファイル名またはフォルダ名が入力されていません", box.text);
        EXPECT_EQ(L"タルベルエディタ", box.caption);
    }
    EXPECT_TRUE(::IsWindow(dialog.hDlg));
    EXPECT_EQ(0, dialog.writes);
    EXPECT_STREQ(L"", env.grepSearchHistory[0]);
}

TEST_F(GrepDialogTest, SearchSavesTheRequestWithTheFolderAsTyped)
{
    env.AddGrepFolderHistory(1, L"D:\\old\\");
    ASSERT_NE(nullptr, Open());
    Type(IDC_GREP_TEXT, L"パターン");
    Type(IDC_GREP_FOLDER, L"C:\\作業\\src");
    Type(IDC_GREP_EXTENSIONS, L"c ; h");
    ::SendMessageW(Item(IDC_GREP_ENCODING), CB_SETCURSEL, 0, 0);
    Press(IDC_GREP_ENCODING);
    Click(IDC_GREP_WHOLE_WORD, false);
    Click(IDC_GREP_MATCH_CASE, false);
    Click(IDC_GREP_REGEX, true);
    Click(IDC_GREP_SUBFOLDERS, true);
    Click(IDC_GREP_PROGRESS, false);
    Press(IDOK);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(1, dialog.writes);
    const CEnvSettings saved = Saved();
    EXPECT_STREQ(L"パターン", saved.grepSearchHistory[0]);
    EXPECT_STREQ(L"C:\\作業\\src", saved.grepFolderHistory[0]);
    EXPECT_STREQ(L"D:\\old\\", saved.grepFolderHistory[1]);
    EXPECT_STREQ(L"c ; h", saved.grepExtensions);
    EXPECT_EQ(-1, saved.grepEncoding);
    EXPECT_EQ(0, saved.grepWholeWord);
    EXPECT_EQ(0, saved.grepMatchCase);
    EXPECT_EQ(1, saved.grepRegularExpression);
    EXPECT_EQ(1, saved.grepSubfolders);
    EXPECT_EQ(0, saved.grepProgress);
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\作業\\src", L"D:\\old\\"}), ComboItems(IDC_GREP_FOLDER));
}

TEST_F(GrepDialogTest, CancelSavesNothing)
{
    ASSERT_NE(nullptr, Open());
    Type(IDC_GREP_TEXT, L"abc");
    Press(IDC_GREP_TEXT);
    Click(IDC_GREP_REGEX, true);
    Press(IDCANCEL);
    EXPECT_EQ(0, dialog.writes);
    EXPECT_STREQ(L"", env.grepSearchHistory[0]);
    EXPECT_EQ(0, env.grepRegularExpression);
}

TEST_F(GrepDialogTest, WhileRecordingTheRequestIsLeftInTheRecorder)
{
    RequestMacro& macro = StartRecording();
    ASSERT_NE(nullptr, Open());
    Type(IDC_GREP_TEXT, L"a\"b");
    Type(IDC_GREP_FOLDER, L"C:\\dir");
    Type(IDC_GREP_EXTENSIONS, L"*.txt");
    ::SendMessageW(Item(IDC_GREP_ENCODING), CB_SETCURSEL, 6, 0);
    Press(IDC_GREP_ENCODING);
    Click(IDC_GREP_WHOLE_WORD, true);
    Click(IDC_GREP_MATCH_CASE, false);
    Click(IDC_GREP_REGEX, true);
    Click(IDC_GREP_SUBFOLDERS, false);
    Click(IDC_GREP_PROGRESS, true);
    Press(IDOK);
    ASSERT_EQ((std::vector<uint32_t>{10309}), macro.commands);
    EXPECT_EQ((std::vector<int>{5, 1, 0, 1, 0, 1, 0, 0, 0, 0}), macro.numbers);
    EXPECT_EQ((std::vector<std::wstring>{L"a\"b", L"C:\\dir", L"*.txt"}), macro.texts);
}

TEST_F(GrepDialogTest, TheFolderBrowserGivesOneSeparatorAfterTheChosenFolder)
{
    ASSERT_NE(nullptr, Open());
    Type(IDC_GREP_FOLDER, L"C:\\start");
    Press(IDC_GREP_FOLDER);
    std::wstring shownTitle;
    std::wstring startedAt;
    const wchar_t* answer = L"C:\\";
    calls.browseFolder = [&](BROWSEINFOW& block, wchar_t* path) {
        shownTitle = block.lpszTitle;
        startedAt = reinterpret_cast<const wchar_t*>(block.lParam);
        EXPECT_EQ(dialog.hDlg, block.hwndOwner);
        EXPECT_NE(0u, block.ulFlags & BIF_RETURNONLYFSDIRS);
        wcscpy(path, answer);
        return TRUE;
    };
    Press(IDC_GREP_BROWSE);
    EXPECT_EQ(L"検索するフォルダを選択してください", shownTitle);
    EXPECT_EQ(L"C:\\start", startedAt);
    EXPECT_EQ(L"C:\\", ItemText(IDC_GREP_FOLDER));
    answer = L"C:\\日本語\\data";
    Press(IDC_GREP_BROWSE);
    EXPECT_EQ(L"C:\\日本語\\data\\", ItemText(IDC_GREP_FOLDER));
    EXPECT_STREQ(L"C:\\日本語\\data\\", dialog.folder);

    calls.browseFolder = nullptr;
    Press(IDC_GREP_BROWSE);
    EXPECT_EQ(L"C:\\日本語\\data\\", ItemText(IDC_GREP_FOLDER));
    EXPECT_EQ(3, calls.folderBrowsers);
}

TEST_F(SortDateDialogTest, OpeningShowsTheLastRequest)
{
    env.AddSortDateFolderHistory(1, L"D:\\b");
    env.AddSortDateFolderHistory(1, L"D:\\a\\");
    wcscpy(env.dateExtensions, L"log");
    env.dateCreated = 0;
    env.dateAccessed = 1;
    env.dateModified = 0;
    env.dateSortKey = 1;
    env.dateAscending = 0;
    env.dateSubfolders = 0;
    env.dateProgress = 1;
    ASSERT_NE(nullptr, Open());
    wchar_t caption[64] = {};
    ::GetWindowTextW(dialog.hDlg, caption, 64);
    EXPECT_STREQ(L"日時順で出力", caption);
    EXPECT_EQ(L"D:\\a\\", ItemText(IDC_SORTDATE_FOLDER));
    EXPECT_EQ((std::vector<std::wstring>{L"D:\\a\\", L"D:\\b"}), ComboItems(IDC_SORTDATE_FOLDER));
    std::vector<std::wstring> extensions = {L"log"};
    extensions.insert(extensions.end(), kPresets.begin(), kPresets.end());
    EXPECT_EQ(extensions, ComboItems(IDC_SORTDATE_EXTENSIONS));
    EXPECT_FALSE(Checked(IDC_SORTDATE_OUT_CREATED));
    EXPECT_TRUE(Checked(IDC_SORTDATE_OUT_ACCESSED));
    EXPECT_FALSE(Checked(IDC_SORTDATE_OUT_WRITTEN));
    EXPECT_FALSE(Checked(IDC_SORTDATE_BY_CREATED));
    EXPECT_TRUE(Checked(IDC_SORTDATE_BY_ACCESSED));
    EXPECT_FALSE(Checked(IDC_SORTDATE_BY_WRITTEN));
    EXPECT_FALSE(Checked(IDC_SORTDATE_ASCENDING));
    EXPECT_TRUE(Checked(IDC_SORTDATE_DESCENDING));
    EXPECT_FALSE(Checked(IDC_SORTDATE_SUBFOLDERS));
    EXPECT_TRUE(Checked(IDC_SORTDATE_PROGRESS));
}

TEST_F(SortDateDialogTest, OutputSavesTheRequestAndRecordsIt)
{
    env.AddSortDateFolderHistory(1, L"D:\\new");
    env.AddSortDateFolderHistory(1, L"D:\\other");
    RequestMacro& macro = StartRecording();
    ASSERT_NE(nullptr, Open());
    Type(IDC_SORTDATE_FOLDER, L"D:\\new");
    Type(IDC_SORTDATE_EXTENSIONS, L"*");
    Click(IDC_SORTDATE_OUT_CREATED, true);
    Click(IDC_SORTDATE_OUT_ACCESSED, false);
    Click(IDC_SORTDATE_OUT_WRITTEN, true);
    Click(IDC_SORTDATE_BY_CREATED, true);
    ::CheckRadioButton(dialog.hDlg, IDC_SORTDATE_ASCENDING, IDC_SORTDATE_DESCENDING, IDC_SORTDATE_DESCENDING);
    Click(IDC_SORTDATE_SUBFOLDERS, true);
    Click(IDC_SORTDATE_PROGRESS, false);
    Press(IDOK);
    ASSERT_EQ((std::vector<uint32_t>{10310}), macro.commands);
    EXPECT_EQ((std::vector<int>{1, 0, 1, 0, 0, 1, 0, 0, 0, 0}), macro.numbers);
    EXPECT_EQ(L"D:\\new", macro.texts[0]);
    EXPECT_EQ(L"*", macro.texts[1]);
    EXPECT_EQ(1, dialog.writes);
    const CEnvSettings saved = Saved();
    // The folder moves to the top of the history and its older copy goes.
    EXPECT_STREQ(L"D:\\new", saved.dateFolderHistory[0]);
    EXPECT_STREQ(L"D:\\other", saved.dateFolderHistory[1]);
    EXPECT_STREQ(L"", saved.dateFolderHistory[2]);
    EXPECT_STREQ(L"*", saved.dateExtensions);
    EXPECT_EQ(1, saved.dateCreated);
    EXPECT_EQ(0, saved.dateAccessed);
    EXPECT_EQ(1, saved.dateModified);
    EXPECT_EQ(0, saved.dateSortKey);
    EXPECT_EQ(0, saved.dateAscending);
    EXPECT_EQ(1, saved.dateSubfolders);
    EXPECT_EQ(0, saved.dateProgress);
}

TEST_F(SortDateDialogTest, CancelLeavesTheRequestAsItWas)
{
    env.dateSortKey = 2;
    ASSERT_NE(nullptr, Open());
    Type(IDC_SORTDATE_FOLDER, L"D:\\x");
    Press(IDC_SORTDATE_FOLDER);
    Click(IDC_SORTDATE_BY_CREATED, true);
    Press(IDCANCEL);
    EXPECT_EQ(0, dialog.writes);
    EXPECT_STREQ(L"", env.dateFolderHistory[0]);
    EXPECT_EQ(2, env.dateSortKey);
}

// The progress dialog of a run: made for an owner, refreshed with "i／n", asked to stop by its
// Cancel button without closing.
class GrepStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, owner);
    }
    void TearDown() override { ::DestroyWindow(owner); }

    std::wstring Text(int id) const
    {
        wchar_t text[300] = {};
        ::GetDlgItemTextW(state.hDlg, id, text, 300);
        return text;
    }

    RecordingSystemCalls calls;
    HWND owner = nullptr;
    CDlgGrepState state;
};

TEST_F(GrepStateTest, ShowsTheFileAndTheCountOnScreen)
{
    ASSERT_TRUE(state.Open(owner));
    ASSERT_NE(nullptr, state.hDlg);
    EXPECT_TRUE(CDialog::HasModeless(owner, ModelessKind::GrepProgress));
    EXPECT_TRUE(::IsWindowVisible(state.hDlg));
    RECT placed = {};
    ::GetWindowRect(state.hDlg, &placed);
    EXPECT_GT(placed.right - placed.left, 0);
    EXPECT_LT(placed.left, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GE(placed.right, 0);
    wchar_t caption[64] = {};
    ::GetWindowTextW(state.hDlg, caption, 64);
    EXPECT_STREQ(L"Grep中のファイル", caption);
    wcscpy(state.currentFile, L"sub\\日本語.txt");
    state.currentIndex = 3;
    state.fileCount = 10;
    state.Refresh();
    EXPECT_EQ(L"sub\\日本語.txt", Text(IDC_GREP_STATE_FILE));
    EXPECT_EQ(L"3／10", Text(IDC_GREP_STATE_COUNT));
    state.Close();
    EXPECT_FALSE(CDialog::HasModeless(owner, ModelessKind::GrepProgress));
}

TEST_F(GrepStateTest, CancelAsksToStopAndLeavesTheDialogOpen)
{
    ASSERT_TRUE(state.Open(owner));
    ::PostMessageW(::GetDlgItem(state.hDlg, IDCANCEL), BM_CLICK, 0, 0);
    bool stopped = false;
    for (int i = 0; i < 20 && !stopped; ++i) {
        stopped = state.PollStop();
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(::IsWindow(state.hDlg));
}

TEST_F(GrepStateTest, ASecondProgressDialogForTheOwnerIsRefused)
{
    ASSERT_TRUE(state.Open(owner));
    CDlgGrepState second;
    EXPECT_FALSE(second.Open(owner));
    EXPECT_EQ(nullptr, second.hDlg);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：既にモードレスダイアログが作成されています", calls.boxes[0].text);
}

TEST_F(GrepStateTest, DestroyingTheRunsDialogUnregistersIt)
{
    {
        CDlgGrepState scoped;
        ASSERT_TRUE(scoped.Open(owner));
    }
    EXPECT_FALSE(CDialog::HasModeless(owner, ModelessKind::GrepProgress));
}

}  // namespace
