#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "macro/CDlgInputBox.h"
#include "macro/CDlgMacStop.h"
#include "shell/CApp.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestWindows.h"

namespace {

std::wstring ControlText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

struct PromptCase {
    const wchar_t* prompt;
    const wchar_t* shown;
};

TEST(MacroInputBoxTest, ABackslashBeforeNBreaksTheLineAndEveryOtherBackslashStays)
{
    const PromptCase cases[] = {
        {L"", L""},          {L"名前\\n年齢", L"名前\n年齢"},
        {L"a\\b", L"a\\b"},  {L"ends\\", L"ends\\"},
        {L"\\\\n", L"\\\n"}, {L"\\n\\n", L"\n\n"},
        {L"\\N", L"\\N"},
    };
    for (const PromptCase& c : cases) {
        EXPECT_EQ(std::wstring(c.shown), CDlgInputBox::ShownPrompt(c.prompt)) << c.prompt;
    }
}

class MacroDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestWindowClass();
        ASSERT_TRUE(owner.Create(40, 30, 400, 300));
    }
    void TearDown() override { EXPECT_TRUE(CDialog::ModelessEntries().empty()); }

    // Runs the input box; answer, when set, is typed into the edit box before OK is pressed,
    // otherwise the dialog is cancelled. Returns the dialog's result.
    INT_PTR Ask(CDlgInputBox& box, const wchar_t* answer)
    {
        CModalDriver driver({[&] {
            const HWND dialog = FindThreadWindow(L"#32770");
            if (!dialog) {
                return false;
            }
            shownPrompt = ControlText(dialog, 2401);
            focusOnAnswer = ::GetFocus() == ::GetDlgItem(dialog, 2402);
            if (answer) {
                ::SetDlgItemTextW(dialog, 2402, answer);
                ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            } else {
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            }
            return true;
        }});
        const INT_PTR result = box.Ask(owner.hWnd, GetApp());
        EXPECT_FALSE(driver.bailedOut);
        TakeQuitMessage();
        return result;
    }

    CRecordingWnd owner;
    std::wstring shownPrompt;
    bool focusOnAnswer = false;
};

TEST_F(MacroDialogsTest, TheInputBoxShowsThePromptAndReturnsTheAnswerCutTo259Characters)
{
    CDlgInputBox box;
    box.prompt = L"一行目\\n二行目";
    const std::wstring typed(300, L'あ');
    EXPECT_EQ(1, Ask(box, typed.c_str()));
    EXPECT_EQ(L"一行目\n二行目", shownPrompt);
    EXPECT_TRUE(focusOnAnswer);
    EXPECT_EQ(std::wstring(259, L'あ'), box.result);
}

TEST_F(MacroDialogsTest, ACancelledInputBoxReturnsZeroAndLeavesTheResultEmpty)
{
    CDlgInputBox box;
    box.prompt = L"値";
    EXPECT_EQ(0, Ask(box, nullptr));
    EXPECT_TRUE(box.result.empty());
    EXPECT_NE(0, ::IsWindowEnabled(owner.hWnd));
}

class StopDialogTest : public MacroDialogsTest {
protected:
    void Create()
    {
        stop.hInstance = ::GetModuleHandleW(nullptr);
        stop.templateName = CDlgMacStop::kTemplateName;
        stop.hOwner = owner.hWnd;
        ASSERT_NE(nullptr, ::CreateDialogParamW(stop.hInstance, stop.templateName, stop.hOwner, &CDialog::StaticDlgProc,
                                                reinterpret_cast<LPARAM>(&stop)));
        ASSERT_NE(nullptr, stop.hDlg);
    }

    CDlgMacStop stop;
};

TEST_F(StopDialogTest, TheButtonAsksToStopWithoutClosingTheWindowAndTheEndOfTheWindowClearsIt)
{
    Create();
    EXPECT_EQ(L"停止", ControlText(stop.hDlg, IDCANCEL));
    EXPECT_EQ(0, stop.stopRequested);
    ::SendMessageW(stop.hDlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(1, stop.stopRequested);
    ::SendMessageW(stop.hDlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(1, stop.stopRequested);
    EXPECT_NE(0, ::IsWindow(stop.hDlg));
    ::DestroyWindow(stop.hDlg);
    EXPECT_EQ(0, stop.stopRequested);
    EXPECT_EQ(nullptr, stop.hDlg);
}

TEST_F(StopDialogTest, EscapeStopsLikeTheButton)
{
    Create();
    MSG escape = {};
    escape.hwnd = ::GetDlgItem(stop.hDlg, IDCANCEL);
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    EXPECT_NE(0, ::IsDialogMessageW(stop.hDlg, &escape));
    EXPECT_EQ(1, stop.stopRequested);
    ::DestroyWindow(stop.hDlg);
}

TEST_F(StopDialogTest, OtherCommandsAreLeftToTheSystem)
{
    Create();
    EXPECT_EQ(FALSE, stop.DlgProc(stop.hDlg, WM_COMMAND, IDOK, 0));
    EXPECT_EQ(0, stop.stopRequested);
    ::DestroyWindow(stop.hDlg);
}

}  // namespace
