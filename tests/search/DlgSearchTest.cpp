#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/CIniEnv.h"
#include "resources/resource.h"
#include "search/CDlgSearch.h"
#include "shell/CApp.h"
#include "tests/core/SearchTestPane.h"
#include "tests/support/ProgressDialogWatch.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

// The dialog with its edit window replaced by a record of what the drivers report.
class RecordingDlgSearch : public CDlgSearch {
public:
    explicit RecordingDlgSearch(CEnvSettings* settings) : CDlgSearch(settings, &GetApp()) {}

    std::vector<std::pair<uint32_t, uint32_t>> updates;
    int32_t highlight = -1;
    int continued = 0;
    bool hasEditWnd = true;
    HWND frameWindow = nullptr;

protected:
    bool HasEditWnd() const override { return hasEditWnd; }
    void ApplyUpdate(uint32_t low, uint32_t high) override { updates.emplace_back(low, high); }
    void SetHighlight(int32_t on) override { highlight = on; }
    HWND FrameWindow() const override { return frameWindow; }
    void ContinueInScope(HWND) override { ++continued; }
};

class DlgSearchTest : public testing::Test {
protected:
    void TearDown() override
    {
        if (dialog.hDlg) {
            ::SendMessageW(dialog.hDlg, WM_COMMAND, IDCANCEL, 0);
        }
    }

    HWND Open(uint32_t mode)
    {
        dialog.replaceMode = mode;
        dialog.hInstance = ::GetModuleHandleW(nullptr);
        HWND window = ::CreateDialogParamW(dialog.hInstance, dialog.templateName, nullptr, &CDialog::StaticDlgProc,
                                           reinterpret_cast<LPARAM>(&dialog));
        if (window) {
            CDialog::AddModeless(window, nullptr, ModelessKind::Search);
        }
        return window;
    }

    std::wstring ItemText(int id) const
    {
        wchar_t text[256] = {};
        ::GetWindowTextW(::GetDlgItem(dialog.hDlg, id), text, 256);
        return text;
    }

    std::vector<std::wstring> ComboItems(int id) const
    {
        HWND combo = ::GetDlgItem(dialog.hDlg, id);
        std::vector<std::wstring> items;
        const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }

    void Click(int id, bool checked)
    {
        ::CheckDlgButton(dialog.hDlg, id, checked ? BST_CHECKED : BST_UNCHECKED);
        ::SendMessageW(dialog.hDlg, WM_COMMAND, static_cast<WPARAM>(id), 0);
    }

    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(dialog.hDlg, id)) != FALSE; }

    RecordingSystemCalls calls;
    CEnvSettings env;
    RecordingDlgSearch dialog{&env};
};

TEST_F(DlgSearchTest, SearchModeGreysTheReplacementAndItsButtons)
{
    HWND window = Open(0);
    ASSERT_NE(window, nullptr);
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"検索");
    for (int id : {IDC_SEARCH_REPLACEMENT, IDC_SEARCH_REPLACEMENT_LABEL, IDC_SEARCH_REPLACE, IDC_SEARCH_REPLACE_ALL}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(Enabled(IDC_SEARCH_FIND));
    EXPECT_EQ(ItemText(IDC_SEARCH_ESCAPES), L"[\\r,\\n,\\t]をコードに変換する(&E)");
    EXPECT_EQ(CDialog::HasModeless(nullptr, ModelessKind::Search), true);
}

TEST_F(DlgSearchTest, ReplaceModeShowsTheCaptionAndEnablesTheReplacement)
{
    HWND window = Open(1);
    ASSERT_NE(window, nullptr);
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"置換");
    EXPECT_TRUE(Enabled(IDC_SEARCH_REPLACEMENT));
    EXPECT_TRUE(Enabled(IDC_SEARCH_REPLACE_ALL));
}

TEST_F(DlgSearchTest, TheRegularExpressionBoxGreysTheEscapeBoxAtOnce)
{
    env.regularExpression = 0;
    ASSERT_NE(Open(0), nullptr);
    EXPECT_TRUE(Enabled(IDC_SEARCH_ESCAPES));
    Click(IDC_SEARCH_REGEX, true);
    EXPECT_FALSE(Enabled(IDC_SEARCH_ESCAPES));
    EXPECT_EQ(dialog.regularExpression, 1u);
    Click(IDC_SEARCH_REGEX, false);
    EXPECT_TRUE(Enabled(IDC_SEARCH_ESCAPES));
}

TEST_F(DlgSearchTest, AnEmptySearchTextComesFromTheNewestHistoryEntry)
{
    env.AddSearchHistory(1, L"older");
    env.AddSearchHistory(1, L"newest");
    env.AddReplaceHistory(1, L"with");
    ASSERT_NE(Open(1), nullptr);
    EXPECT_STREQ(dialog.searchText, L"newest");
    EXPECT_STREQ(dialog.replaceText, L"with");
    EXPECT_EQ(ItemText(IDC_SEARCH_TEXT), L"newest");
    EXPECT_EQ(ComboItems(IDC_SEARCH_TEXT), (std::vector<std::wstring>{L"newest", L"older"}));
    EXPECT_EQ(ComboItems(IDC_SEARCH_REPLACEMENT), (std::vector<std::wstring>{L"with"}));
}

TEST_F(DlgSearchTest, ASelectedWordIsListedFirstWhenItIsNotTheNewestEntry)
{
    env.AddSearchHistory(1, L"older");
    wcscpy(dialog.searchText, L"単語");
    ASSERT_NE(Open(0), nullptr);
    EXPECT_EQ(ItemText(IDC_SEARCH_TEXT), L"単語");
    EXPECT_EQ(ComboItems(IDC_SEARCH_TEXT), (std::vector<std::wstring>{L"単語", L"older"}));
}

TEST_F(DlgSearchTest, OpeningLoadsTheSavedOptionsAndScope)
{
    env.wholeWord = 0;
    env.matchCase = 1;
    env.escapeConversion = 0;
    env.regularExpression = 1;
    env.searchUpward = 1;
    env.searchScope = kScopeAllTexts;
    HWND window = Open(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(::IsDlgButtonChecked(window, IDC_SEARCH_WHOLE_WORD), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(window, IDC_SEARCH_MATCH_CASE), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(window, IDC_SEARCH_REGEX), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(window, IDC_SEARCH_UPWARD), BST_CHECKED);
    EXPECT_FALSE(Enabled(IDC_SEARCH_ESCAPES));
    HWND scope = ::GetDlgItem(window, IDC_SEARCH_SCOPE);
    EXPECT_EQ(::SendMessageW(scope, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(::SendMessageW(scope, CB_GETCURSEL, 0, 0), kScopeAllTexts);
}

TEST_F(DlgSearchTest, ClosingSavesTheOptionsIntoTheSettingsFile)
{
    TempFolder folder;
    ASSERT_NE(Open(0), nullptr);
    Click(IDC_SEARCH_WHOLE_WORD, false);
    Click(IDC_SEARCH_MATCH_CASE, false);
    Click(IDC_SEARCH_UPWARD, true);
    ::SendMessageW(::GetDlgItem(dialog.hDlg, IDC_SEARCH_SCOPE), CB_SETCURSEL, kScopeBookmarkedFiles, 0);
    ::SendMessageW(dialog.hDlg, WM_COMMAND, IDC_SEARCH_SCOPE, 0);
    ::SetWindowTextW(::GetDlgItem(dialog.hDlg, IDC_SEARCH_TEXT), L"not pushed");
    ::SendMessageW(dialog.hDlg, WM_COMMAND, IDC_SEARCH_TEXT, 0);
    ::SendMessageW(dialog.hDlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog.hDlg, nullptr);
    EXPECT_FALSE(CDialog::HasModeless(nullptr, ModelessKind::Search));
    EXPECT_STREQ(env.searchHistory[0], L"");

    CIniEnv ini;
    ini.SetPath(folder.Path(L"環境設定.ini").c_str());
    ASSERT_TRUE(ini.Write(env));
    CEnvSettings read;
    ini.Read(read);
    EXPECT_EQ(read.wholeWord, 0);
    EXPECT_EQ(read.matchCase, 0);
    EXPECT_EQ(read.searchUpward, 1);
    EXPECT_EQ(read.searchScope, kScopeBookmarkedFiles);
    EXPECT_EQ(::GetFileAttributesW(folder.Path(L"環境設定.ini").c_str()) != INVALID_FILE_ATTRIBUTES, true);
}

// Esc reaches the dialog as the program's loop gives it, with the caret still in the search
// box: the box loses the focus while the window goes, and the text that F3 searches for stays.
// The キャンセル button leaves it too.
TEST_F(DlgSearchTest, ClosingWithEscOrTheButtonKeepsTheTextForF3)
{
    for (const bool escape : {true, false}) {
        ASSERT_NE(Open(0), nullptr);
        HWND combo = ::GetDlgItem(dialog.hDlg, IDC_SEARCH_TEXT);
        ::SetWindowTextW(combo, L"検索語");
        ::SendMessageW(dialog.hDlg, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_TEXT, CBN_EDITCHANGE),
                       reinterpret_cast<LPARAM>(combo));
        ::SetFocus(combo);
        const HWND focus = ::GetFocus();
        ASSERT_TRUE(focus == combo || ::IsChild(combo, focus));
        if (escape) {
            MSG key = {};
            key.hwnd = focus;
            key.message = WM_KEYDOWN;
            key.wParam = VK_ESCAPE;
            key.lParam = 0x00010001;
            EXPECT_TRUE(CDialog::IsModelessMessage(key));
        } else {
            ::SendMessageW(::GetDlgItem(dialog.hDlg, IDCANCEL), BM_CLICK, 0, 0);
        }
        EXPECT_EQ(dialog.hDlg, nullptr) << escape;
        EXPECT_STREQ(L"検索語", dialog.searchText) << escape;
    }
}

TEST_F(DlgSearchTest, AScopeListWithoutSelectionIsSavedAsZero)
{
    env.searchScope = kScopeAllTexts;
    ASSERT_NE(Open(0), nullptr);
    ::SendMessageW(::GetDlgItem(dialog.hDlg, IDC_SEARCH_SCOPE), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageW(dialog.hDlg, WM_COMMAND, IDC_SEARCH_SCOPE, 0);
    ::SendMessageW(dialog.hDlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(env.searchScope, kScopeCurrentText);
}

TEST_F(DlgSearchTest, FillHistoryPushesTheTextsAndRefillsTheCombos)
{
    env.AddSearchHistory(1, L"old");
    env.AddReplaceHistory(1, L"oldr");
    ASSERT_NE(Open(1), nullptr);
    wcscpy(dialog.searchText, L"new");
    wcscpy(dialog.replaceText, L"newr");
    ::SetWindowTextW(::GetDlgItem(dialog.hDlg, IDC_SEARCH_REPLACEMENT), L"typed");
    dialog.FillHistory(1, ::GetDlgItem(dialog.hDlg, IDC_SEARCH_TEXT),
                       ::GetDlgItem(dialog.hDlg, IDC_SEARCH_REPLACEMENT));
    EXPECT_EQ(ComboItems(IDC_SEARCH_TEXT), (std::vector<std::wstring>{L"new", L"old"}));
    EXPECT_EQ(ItemText(IDC_SEARCH_TEXT), L"new");
    EXPECT_EQ(ComboItems(IDC_SEARCH_REPLACEMENT), (std::vector<std::wstring>{L"newr", L"oldr"}));
    EXPECT_EQ(ItemText(IDC_SEARCH_REPLACEMENT), L"typed");
}

TEST_F(DlgSearchTest, SaveAndLoadOptionsGoThroughTheSettingsRecord)
{
    wcscpy(dialog.searchText, L"find");
    wcscpy(dialog.replaceText, L"put");
    dialog.wholeWord = 1;
    dialog.matchCase = 0;
    dialog.scope = 7;
    dialog.SaveOptions();
    EXPECT_STREQ(env.searchHistory[0], L"find");
    EXPECT_STREQ(env.replaceHistory[0], L"put");
    EXPECT_EQ(env.searchScope, 0);

    RecordingDlgSearch other(&env);
    other.LoadOptions();
    EXPECT_STREQ(other.searchText, L"find");
    EXPECT_STREQ(other.replaceText, L"put");
    EXPECT_EQ(other.wholeWord, 1u);
    EXPECT_EQ(other.matchCase, 0u);
}

// The drivers on a pane of the matcher's tests.
class DlgSearchDriverTest : public testing::Test {
protected:
    void SetUp() override
    {
        dialog.wholeWord = 0;
        dialog.matchCase = 1;
    }

    RecordingSystemCalls calls;
    CEnvSettings env;
    RecordingDlgSearch dialog{&env};
};

TEST_F(DlgSearchDriverTest, FindDownAfterTheLastMatchSaysSoAndDoesNotWrap)
{
    SearchTestPane pane(L"ab ab\r\n");
    wcscpy(dialog.searchText, L"ab");
    EXPECT_EQ(dialog.FindDown(&pane, nullptr, 0, 1), 1);
    EXPECT_EQ(dialog.highlight, 1);
    EXPECT_EQ(dialog.FindDown(&pane, nullptr, 0, 1), 1);
    EXPECT_EQ(dialog.FindDown(&pane, nullptr, 0, 1), 0);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"検索文字列が見つかりませんでした");
    EXPECT_EQ(calls.boxes[0].caption, L"タルベルエディタ");
    EXPECT_EQ(dialog.continued, 1);
}

TEST_F(DlgSearchDriverTest, ASilentFindUpShowsNothingAndKeepsTheUpwardOption)
{
    SearchTestPane pane(L"ab\r\n");
    wcscpy(dialog.searchText, L"zz");
    dialog.upward = 0;
    EXPECT_EQ(dialog.FindUp(&pane, nullptr, 1, 0), 0);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(dialog.continued, 0);
    EXPECT_EQ(dialog.upward, 0u);
}

TEST_F(DlgSearchDriverTest, WithoutAnEditWindowTheDriversDoNothing)
{
    SearchTestPane pane(L"ab\r\n");
    wcscpy(dialog.searchText, L"ab");
    dialog.hasEditWnd = false;
    EXPECT_EQ(dialog.Find(&pane, nullptr), -1);
    EXPECT_EQ(dialog.ReplaceDown(&pane, nullptr), -1);
    dialog.ReplaceAll(&pane, nullptr);
    EXPECT_EQ(pane.Text(), L"ab\r\n");
    EXPECT_TRUE(dialog.updates.empty());
}

TEST_F(DlgSearchDriverTest, AnInvalidRegularExpressionClearsTheHighlightAndGivesMinusOne)
{
    SearchTestPane pane(L"ab\r\n");
    wcscpy(dialog.searchText, L"(");
    dialog.regularExpression = 1;
    dialog.upward = 1;
    dialog.highlight = 1;
    EXPECT_EQ(dialog.FindDown(&pane, nullptr, 0, 1), -1);
    EXPECT_EQ(dialog.highlight, 0);
    EXPECT_EQ(dialog.upward, 1u);
    EXPECT_EQ(dialog.updates.back(), std::make_pair(UPD_MENUSTATE, UPDG_HIGHLIGHT));
}

TEST_F(DlgSearchDriverTest, AnEmptyPatternGivesMinusOneWithoutAMissMessage)
{
    SearchTestPane pane(L"ab\r\n");
    EXPECT_EQ(dialog.Find(&pane, nullptr), -1);
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"情報：検索文字列が不正です");
    EXPECT_EQ(dialog.continued, 0);
}

TEST_F(DlgSearchDriverTest, ReplaceFirstSelectsThenReplaces)
{
    SearchTestPane pane(L"a a\r\n");
    wcscpy(dialog.searchText, L"a");
    wcscpy(dialog.replaceText, L"b");
    EXPECT_EQ(dialog.ReplaceDown(&pane, nullptr), 1);
    EXPECT_EQ(pane.Text(), L"a a\r\n");
    EXPECT_EQ(dialog.ReplaceDown(&pane, nullptr), 1);
    EXPECT_EQ(pane.Text(), L"b a\r\n");
    EXPECT_EQ(dialog.ReplaceDown(&pane, nullptr), 0);
    EXPECT_EQ(pane.Text(), L"b b\r\n");
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"これ以上の検索文字列は見つかりません");
}

struct ReplaceAllCase {
    const char* name;
    const wchar_t* pattern;
    const wchar_t* replacement;
    uint32_t escapes;
    uint32_t regex;
    const wchar_t* text;
    const wchar_t* expected;
};

const ReplaceAllCase kReplaceAllCases[] = {
    {"LiteralWithEscapes", L"a", L"x\\ty", 1, 0, L"a-a\r\na\r\n", L"x\ty-x\ty\r\nx\ty\r\n"},
    {"LiteralWithoutEscapes", L"a", L"x\\ty", 0, 0, L"a\r\n", L"x\\ty\r\n"},
    {"RegexUnescapesTheReplacementOnly", L"a\\t", L"x\\ty", 0, 1, L"a\tb a\t\r\n", L"x\tyb x\ty\r\n"},
    {"RegexDollarOneIsLiteral", L"(a)", L"$1", 0, 1, L"ab\r\n", L"$1b\r\n"},
};

class ReplaceAllTest : public DlgSearchDriverTest, public testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceAllTest, ReplacesEveryMatchFromTheTop)
{
    const ReplaceAllCase& c = GetParam();
    SearchTestPane pane(c.text);
    pane.PlaceCaret(0, 1);
    wcscpy(dialog.searchText, c.pattern);
    wcscpy(dialog.replaceText, c.replacement);
    dialog.escapeConversion = c.escapes;
    dialog.regularExpression = c.regex;
    dialog.upward = 1;
    dialog.ReplaceAll(&pane, nullptr);
    EXPECT_EQ(pane.Text(), c.expected);
    EXPECT_EQ(dialog.upward, 1u);
    EXPECT_EQ(dialog.highlight, 0);
    EXPECT_TRUE(calls.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceAllTest, testing::ValuesIn(kReplaceAllCases),
                         [](const testing::TestParamInfo<ReplaceAllCase>& info) { return info.param.name; });

// Replacing through a long document shows its progress with the file name once the work has
// run a while, by the clock; a replacement that ends at once shows none.
TEST_F(DlgSearchDriverTest, AReplaceAllThatRunsLongShowsItsProgress)
{
    const HWND owner = ::CreateWindowExW(0, L"STATIC", L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                         nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    dialog.frameWindow = owner;
    // The dialog's template is the application's, as in the editor.
    CApp& app = GetApp();
    const HINSTANCE instance = app.hInstance;
    app.hInstance = ::GetModuleHandleW(nullptr);
    wcscpy(dialog.searchText, L"a");
    wcscpy(dialog.replaceText, L"x");
    std::wstring text;
    std::wstring expected;
    for (int k = 0; k < 200; ++k) {
        text += L"a-b\r\n";
        expected += L"x-b\r\n";
    }
    for (const bool slow : {false, true}) {
        SearchTestPane pane(text);
        wcscpy(pane.Document().title, L"long.txt");
        ULONGLONG now = 0;
        calls.tickCount = [&now, slow] { return slow ? now += 300 : now; };
        {
            ProgressDialogWatch watch;
            dialog.ReplaceAll(&pane, nullptr);
            if (slow) {
                ASSERT_EQ(1u, ProgressDialogWatch::Seen().size());
                EXPECT_EQ(L"long.txt", ProgressDialogWatch::Seen()[0]);
            } else {
                EXPECT_TRUE(ProgressDialogWatch::Seen().empty());
            }
        }
        calls.tickCount = nullptr;
        EXPECT_EQ(expected, pane.Text());
    }
    app.hInstance = instance;
    EXPECT_TRUE(calls.boxes.empty());
    ::DestroyWindow(owner);
}

// A pattern that backtracks without end: the matcher gives up with its message, the command
// ends with -1 and the marks of the search are gone; painting marks nothing and shows no box.
TEST_F(DlgSearchDriverTest, ARunawayRegularExpressionEndsEveryDriverWithTheMatchersMessage)
{
    const std::wstring text = std::wstring(30, L'a') + L"\r\nc\r\n";
    SearchTestPane pane(text);
    wcscpy(dialog.searchText, L"(a+|b)*c");
    wcscpy(dialog.replaceText, L"x");
    dialog.regularExpression = 1;
    dialog.highlight = 1;
    EXPECT_EQ(dialog.FindDown(&pane, nullptr, 0, 1), -1);
    EXPECT_EQ(dialog.highlight, 0);
    EXPECT_EQ(dialog.continued, 0);
    EXPECT_EQ(dialog.ReplaceDown(&pane, nullptr), -1);
    dialog.ReplaceAll(&pane, nullptr);
    EXPECT_EQ(pane.Text(), text);
    ASSERT_EQ(calls.boxes.size(), 3u);
    for (const RecordedBox& box : calls.boxes) {
        EXPECT_EQ(box.text.rfind(L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = ", 0), 0u)
            << testing::PrintToString(box.text);
    }

    dialog.SetupEngine(&pane);
    CSearchPos start{0, 0};
    CSearchPos end{0, 0};
    EXPECT_EQ(dialog.FindInLine(pane.CurrentLine(), start, end), -1);
    EXPECT_EQ(calls.boxes.size(), 3u);
}

struct PaintCase {
    const char* name;
    const wchar_t* pattern;
    uint32_t escapes;
    uint32_t regex;
    int expected;
    int32_t startColumn;
    int32_t endColumn;
};

const PaintCase kPaintCases[] = {
    {"Literal", L"b", 0, 0, 1, 2, 3},
    {"LiteralEscapedTab", L"\\t", 1, 0, 1, 1, 2},
    {"Regex", L"b+", 0, 1, 1, 2, 3},
    {"InvalidRegexMarksNothing", L"[", 0, 1, 0, 0, 0},
};

class PaintTest : public DlgSearchDriverTest, public testing::WithParamInterface<PaintCase> {};

TEST_P(PaintTest, ThePaintingMatcherFindsInOneLine)
{
    const PaintCase& c = GetParam();
    SearchTestPane pane(L"a\tb\r\n");
    wcscpy(dialog.searchText, c.pattern);
    dialog.escapeConversion = c.escapes;
    dialog.regularExpression = c.regex;
    dialog.SetupEngine(&pane);
    CSearchPos start{0, 0};
    CSearchPos end{0, 0};
    ASSERT_EQ(dialog.FindInLine(pane.CurrentLine(), start, end), c.expected);
    if (c.expected == 1) {
        EXPECT_EQ(start.column, c.startColumn);
        EXPECT_EQ(end.column, c.endColumn);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PaintTest, testing::ValuesIn(kPaintCases),
                         [](const testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

}  // namespace
