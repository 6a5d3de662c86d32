#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "core/CommandIds.h"
#include "resources/resource.h"
#include "tests/support/EditorProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

// The search dialog of the running editor, driven as a user would: a regular expression that
// backtracks without end is typed in and searched for.
namespace {

constexpr DWORD kPollMs = 20;
constexpr DWORD kWaitMs = 20000;
constexpr UINT kAnswerMs = 5000;

struct WindowRequest {
    DWORD process;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam)
{
    auto* request = reinterpret_cast<WindowRequest*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (process == request->process && std::wstring(className) == L"#32770" && ::IsWindowVisible(window) &&
        TextOfWindow(window) == request->caption) {
        request->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog of the frame's process with that caption, once it is up; null after the
// wait.
HWND WaitForDialog(HWND frame, const wchar_t* caption)
{
    WindowRequest request = {0, caption, nullptr};
    ::GetWindowThreadProcessId(frame, &request.process);
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kWaitMs) {
        ::EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&request));
        if (request.found) {
            return request.found;
        }
        ::Sleep(kPollMs);
    }
    return nullptr;
}

// Whether a message box of the frame's process is up now.
bool MessageBoxShown(HWND frame)
{
    WindowRequest request = {0, L"タルベルエディタ", nullptr};
    ::GetWindowThreadProcessId(frame, &request.process);
    ::EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&request));
    return request.found != nullptr;
}

bool OnScreen(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect.right > rect.left && rect.bottom > rect.top && rect.right > 0 && rect.bottom > 0 &&
           rect.left < ::GetSystemMetrics(SM_CXSCREEN) && rect.top < ::GetSystemMetrics(SM_CYSCREEN);
}

// Whether the window's thread takes a message within the time.
bool Answers(HWND window)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &result) != 0;
}

// Presses OK on the box and waits until it is gone.
void Acknowledge(HWND box)
{
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    const DWORD start = ::GetTickCount();
    while (::IsWindow(box) && ::GetTickCount() - start < kWaitMs) {
        ::Sleep(kPollMs);
    }
}

void SetCheck(HWND dialog, int id, bool checked)
{
    ::SendMessageW(::GetDlgItem(dialog, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_ABORTIFHUNG, kAnswerMs, &result);
}

// Types the pattern into the dialog and presses 次を検索; the box that answers, or null.
HWND Search(HWND frame, HWND dialog, const wchar_t* pattern)
{
    ::SetWindowTextW(::GetDlgItem(dialog, IDC_SEARCH_TEXT), pattern);
    ::PostMessageW(dialog, WM_COMMAND, IDC_SEARCH_FIND, 0);
    return WaitForDialog(frame, L"タルベルエディタ");
}

// Sends a command and waits until it is carried out; false when a box it showed is waiting.
bool Command(HWND window, WPARAM command)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_COMMAND, command, 0, SMTO_ABORTIFHUNG, kWaitMs, &result) != 0;
}

// The editor started on a file of the test's text, with its search or replace dialog open.
class SearchEndToEnd : public testing::Test {
protected:
    void Open(const std::string& text, WPARAM command, const wchar_t* caption)
    {
        path = folder.Path(L"search.txt");
        WriteFileBytes(path, text);
        editor = std::make_unique<EditorProcess>(L"\"" + path + L"\"");
        ASSERT_TRUE(editor->Started());
        frame = editor->WaitForFrame();
        ASSERT_NE(nullptr, frame);
        ::PostMessageW(frame, WM_COMMAND, command, 0);
        dialog = WaitForDialog(frame, caption);
        ASSERT_NE(nullptr, dialog);
        EXPECT_TRUE(OnScreen(dialog));
    }

    TempFolder folder;
    std::wstring path;
    std::unique_ptr<EditorProcess> editor;
    HWND frame = nullptr;
    HWND dialog = nullptr;
};

TEST_F(SearchEndToEnd, ReplaceAllChangesEveryLineAndOneUndoGivesTheTextBack)
{
    const std::string original = "a value\r\nvalue-value\r\nnone\r\nvalue\r\n";
    ASSERT_NO_FATAL_FAILURE(Open(original, kCmdReplace, L"置換"));
    SetCheck(dialog, IDC_SEARCH_REGEX, false);
    SetCheck(dialog, IDC_SEARCH_WHOLE_WORD, false);
    SetCheck(dialog, IDC_SEARCH_ESCAPES, false);
    SetCheck(dialog, IDC_SEARCH_MATCH_CASE, true);
    ::SetWindowTextW(::GetDlgItem(dialog, IDC_SEARCH_TEXT), L"value");
    ::SetWindowTextW(::GetDlgItem(dialog, IDC_SEARCH_REPLACEMENT), L"amount");
    ASSERT_TRUE(Command(dialog, IDC_SEARCH_REPLACE_ALL));
    EXPECT_FALSE(MessageBoxShown(frame));

    ASSERT_TRUE(Command(frame, kCmdSave));
    EXPECT_EQ("a amount\r\namount-amount\r\nnone\r\namount\r\n", ReadFileBytes(path));
    ASSERT_TRUE(Command(frame, kCmdUndo));
    ASSERT_TRUE(Command(frame, kCmdSave));
    EXPECT_EQ(original, ReadFileBytes(path)) << "one undo gives the whole text back";
    EXPECT_FALSE(MessageBoxShown(frame));
}

// A word found with 次を検索, the dialog closed with Esc while the caret is in its search box,
// then F3: the next match is found with the word and options the dialog closed with.
TEST_F(SearchEndToEnd, F3AfterEscFindsTheNextMatch)
{
    ASSERT_NO_FATAL_FAILURE(Open("word\r\nother\r\nword\r\n", kCmdFind, L"検索"));
    SetCheck(dialog, IDC_SEARCH_UPWARD, false);
    SetCheck(dialog, IDC_SEARCH_REGEX, false);
    const HWND combo = ::GetDlgItem(dialog, IDC_SEARCH_TEXT);
    ::SetWindowTextW(combo, L"word");
    ASSERT_TRUE(Command(dialog, IDC_SEARCH_FIND));
    EXPECT_FALSE(MessageBoxShown(frame));
    EXPECT_EQ(0u, editor->StatusBarText(frame, 0).find(L"    1行"))
        << testing::PrintToString(editor->StatusBarText(frame, 0));

    // Esc as the keyboard gives it to the search box that has the caret.
    const HWND focus = editor->WaitForFocus([&](HWND focus) { return focus == combo || ::IsChild(combo, focus); });
    ASSERT_TRUE(focus == combo || ::IsChild(combo, focus));
    ::PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ::PostMessageW(focus, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }));

    ::PostMessageW(frame, WM_KEYDOWN, VK_F3, 0x003D0001);
    ::PostMessageW(frame, WM_KEYUP, VK_F3, static_cast<LPARAM>(0xC03D0001));
    EXPECT_TRUE(
        WaitUntil([&] { return editor->StatusBarText(frame, 0).find(L"    3行") == 0 || MessageBoxShown(frame); }));
    EXPECT_FALSE(MessageBoxShown(frame)) << "F3 was refused";
    EXPECT_EQ(0u, editor->StatusBarText(frame, 0).find(L"    3行"))
        << testing::PrintToString(editor->StatusBarText(frame, 0));
}

TEST_F(SearchEndToEnd, ARunawayRegularExpressionEndsWithAMessageAndTheEditorGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(Open(std::string(30, 'a') + "\r\nc\r\n", kCmdFind, L"検索"));
    SetCheck(dialog, IDC_SEARCH_UPWARD, false);
    SetCheck(dialog, IDC_SEARCH_WHOLE_WORD, false);
    SetCheck(dialog, IDC_SEARCH_REGEX, true);

    const HWND box = Search(frame, dialog, L"(a+|b)*c");
    ASSERT_NE(nullptr, box) << "the search never ended";
    EXPECT_TRUE(OnScreen(box));
    EXPECT_EQ(0u, BoxText(box).rfind(L"エラー：正規表現文字列を取得出来ない箇所がありました\nコード = ", 0))
        << testing::PrintToString(BoxText(box));
    Acknowledge(box);
    EXPECT_FALSE(::IsWindow(box));

    // The editor answers at once, and its next search works.
    EXPECT_TRUE(Answers(frame));
    EXPECT_TRUE(Answers(dialog));
    const HWND missing = Search(frame, dialog, L"b+$");
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(L"検索文字列が見つかりませんでした", BoxText(missing));
    Acknowledge(missing);
    SetCheck(dialog, IDC_SEARCH_REGEX, false);
    EXPECT_TRUE(Answers(frame));
}

}  // namespace
