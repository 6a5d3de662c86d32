#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "macro/CMacro.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CCaret.h"
#include "view/CEditView.h"

namespace {

std::string ToShiftJis(const std::wstring& text)
{
    if (text.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(text.size());
    const int bytes = ::WideCharToMultiByte(932, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text.data(), size, result.data(), bytes, nullptr, nullptr);
    return result;
}

// Macros whose built-ins run on the active pane of a real frame's tab in the GDI renderer.
class MacroBuiltInPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
        UseGdiRenderer(*edit);
        savedInsertMode_ = GetApp().insertMode;
        GetApp().insertMode = 1;
        macro.data.targetEditWnd = edit;
    }
    void TearDown() override { GetApp().insertMode = savedInsertMode_; }

    // Compiles, checks and runs the lines on the edit window; true when the run ended normally.
    bool Play(const std::vector<std::wstring>& lines)
    {
        std::wstring text;
        for (const std::wstring& line : lines) {
            text += line + L"\r\n";
        }
        const std::wstring path = folder.Path(L"test.mac");
        WriteFileBytes(path, ToShiftJis(text));
        bool ended = true;
        try {
            macro.comp.Compile(path.c_str());
            macro.check.Run();
            macro.run.Execute();
        } catch (const CMacExcept&) {
            ended = false;
        }
        macro.lex.Close();
        macro.run.CloseDataFiles();
        return ended;
    }

    // Plays the lines while a driver answers the input box: with the answer typed and OK, or
    // cancelled when answer is null. The prompt shown is kept in shownPrompt.
    bool PlayAnswering(const std::vector<std::wstring>& lines, const wchar_t* answer)
    {
        CModalDriver driver({[&] {
            // The stop dialog of the play is a dialog of this thread too, and may lie above.
            const HWND dialog = FindThreadWindow(L"#32770", macro.data.stopDialog.hDlg);
            if (!dialog) {
                return false;
            }
            wchar_t prompt[256] = {};
            ::GetDlgItemTextW(dialog, 2401, prompt, 256);
            shownPrompt = prompt;
            if (answer) {
                ::SetDlgItemTextW(dialog, 2402, answer);
            }
            ::PostMessageW(dialog, WM_COMMAND, answer ? IDOK : IDCANCEL, 0);
            return true;
        }});
        const bool ended = Play(lines);
        EXPECT_TRUE(driver.Done());
        EXPECT_FALSE(driver.bailedOut);
        TakeQuitMessage();
        return ended;
    }

    std::wstring Text() const
    {
        std::wstring text;
        for (const CDocLine* line = edit->doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    ScopedFrames frames;
    CMacro macro{GetApp()};
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;
    std::wstring shownPrompt;

private:
    int savedInsertMode_ = 1;
};

TEST_F(MacroBuiltInPaneTest, WritechTypesEachCharacterAndWriteInsertsTheText)
{
    EXPECT_TRUE(Play({L"writech \"ab\"", L"write \"c\", \"d\"", L"newline", L"tab", L"write \"n=\", 2.5 * 3"}));
    EXPECT_EQ(L"abcd\r\n\tn=8", Text());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MacroBuiltInPaneTest, AStringVariableAndANumberJoinTheWrittenText)
{
    EXPECT_TRUE(Play({L"s = \"x\" + \"y\"", L"n = 12", L"write s, \"-\", n, \"-\", -n"}));
    EXPECT_EQ(L"xy-12--12", Text());
}

TEST_F(MacroBuiltInPaneTest, CursorAndEditingCommandsRunOnThePane)
{
    EXPECT_TRUE(Play({L"write \"abc\"", L"left", L"left", L"writech \"X\"", L"endkey", L"back", L"home", L"delete"}));
    EXPECT_EQ(L"Xb", Text());
    EXPECT_TRUE(Play({L"sel_all", L"upper", L"undo", L"undo"}));
    EXPECT_EQ(L"aXb", Text());
}

TEST_F(MacroBuiltInPaneTest, StampInsertsItsTextOrNothingAndSpaceToTabTakesItsSize)
{
    EXPECT_TRUE(Play({L"write \"        x\"", L"stamp \"<>\"", L"stamp", L"space_to_tab 4"}));
    EXPECT_EQ(L"\t\tx<>", Text());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MacroBuiltInPaneTest, LoopsRepeatCommands)
{
    EXPECT_TRUE(Play({L"for i = 1 to 3", L"write i", L"newline", L"end"}));
    EXPECT_EQ(L"1\r\n2\r\n3\r\n", Text());
}

TEST_F(MacroBuiltInPaneTest, GolineAndSelSpecifyTakeTheirNumbers)
{
    EXPECT_TRUE(Play(
        {L"write \"1\"", L"newline", L"write \"2\"", L"newline", L"write \"3\"", L"goline 2 0", L"writech \"X\""}));
    EXPECT_EQ(L"1\r\nX2\r\n3", Text());
    EXPECT_TRUE(Play({L"sel_specify 1 1 2", L"delete"}));
    EXPECT_EQ(L"3", Text());
}

TEST_F(MacroBuiltInPaneTest, SearchAndReplaceTakeTheirArgumentLines)
{
    EXPECT_TRUE(Play({L"write \"a-b-a\"", L"replace_all", L"\"a\"", L"\"zz\"", L"0 1 0 0 0 0"}));
    EXPECT_EQ(L"zz-b-zz", Text());
    EXPECT_TRUE(Play({L"home", L"t = \"b\"", L"search_next", L"t", L"0 1 0 0 0 0", L"write \"Q\""}));
    EXPECT_EQ(L"zz-Q-zz", Text());
}

TEST_F(MacroBuiltInPaneTest, FileSaveWritesTheDocument)
{
    const std::wstring path = folder.Path(L"saved.txt");
    std::wstring escaped;
    for (const wchar_t c : path) {
        escaped += c == L'\\' ? L"\\\\" : std::wstring(1, c);
    }
    EXPECT_TRUE(Play({L"write \"abc\"", L"file_save", L"\"" + escaped + L"\"", L"0 0 0 0 0 0"}));
    EXPECT_EQ("abc", ReadFileBytes(path));
}

TEST_F(MacroBuiltInPaneTest, AnExitInsideANumberSkipsTheCommand)
{
    EXPECT_TRUE(Play(
        {L"write \"1\"", L"newline", L"write \"2\"", L"func f()", L"exit", L"end", L"goline 1 f()", L"writech \"X\""}));
    EXPECT_EQ(L"1\r\n2", Text());
}

TEST_F(MacroBuiltInPaneTest, NothingIsRecordedWhilePlaying)
{
    CMacro* appMacro = GetApp().macro;
    ASSERT_NE(nullptr, appMacro);
    appMacro->StartRecord();
    EXPECT_TRUE(Play({L"write \"ab\"", L"left"}));
    appMacro->StopRecord();
    EXPECT_EQ(1u, appMacro->data.statements.size());
    EXPECT_EQ(L"ab", Text());
}

TEST_F(MacroBuiltInPaneTest, ARecordingPlaysBackOnThePane)
{
    macro.StartRecord();
    for (const wchar_t c : std::wstring(L"ab")) {
        macro.Record(10001, c, nullptr);
    }
    macro.Record(10005, 0, nullptr);
    macro.Record(10002, 0, L"XY");
    macro.rec.recordedNumbers[0] = 1;
    macro.rec.recordedNumbers[1] = 0;
    macro.Record(10311, 0, nullptr);
    macro.Record(10001, L'c', nullptr);
    macro.StopRecord();
    macro.check.Run();
    macro.run.Execute();
    EXPECT_EQ(L"caXYb", Text());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MacroBuiltInPaneTest, InputBoxGivesAnUntypedVariableTheTypeOfItsLetter)
{
    EXPECT_TRUE(PlayAnswering({L"inputbox \"I\" n \"数を\\\\n入力\"", L"write n + 1"}, L" 12abc"));
    EXPECT_EQ(L"数を\n入力", shownPrompt);
    EXPECT_EQ(L"13", Text());
    EXPECT_TRUE(PlayAnswering({L"inputbox \"S\" s \"名前\"", L"write s, \"!\""}, L"太郎"));
    EXPECT_EQ(L"13太郎!", Text());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(MacroBuiltInPaneTest, ACancelledInputBoxAnswersZero)
{
    EXPECT_TRUE(PlayAnswering({L"inputbox \"S\" s \"p\"", L"write s"}, nullptr));
    EXPECT_TRUE(PlayAnswering({L"inputbox \"I\" n \"p\"", L"write n + 5"}, nullptr));
    EXPECT_EQ(L"05", Text());
}

TEST_F(MacroBuiltInPaneTest, InputBoxRefusesAVariableOfTheOtherType)
{
    EXPECT_FALSE(Play({L"s = \"a\"", L"inputbox \"I\" s \"p\""}));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"line:2 ERROR 型が違います: s\n", calls.boxes[0].text);
}

TEST_F(MacroBuiltInPaneTest, TheStopButtonEndsAnEndlessLoop)
{
    CDlgMacStop& stop = macro.data.stopDialog;
    stop.hInstance = ::GetModuleHandleW(nullptr);
    stop.templateName = CDlgMacStop::kTemplateName;
    stop.hOwner = edit->hWnd;
    ASSERT_NE(nullptr, ::CreateDialogParamW(stop.hInstance, stop.templateName, stop.hOwner, &CDialog::StaticDlgProc,
                                            reinterpret_cast<LPARAM>(&stop)));
    const HWND dialog = stop.hDlg;
    // The user presses 停止 while the loop runs. Nothing before the loop looks at the thread's
    // messages, so a message sent to the dialog is taken only once the loop runs (the wait
    // ends should the run fail before its loop).
    std::thread user([dialog] {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const std::wstring path = folder.Path(L"loop.mac");
    WriteFileBytes(path, "while 1\r\nend\r\n");
    macro.comp.Compile(path.c_str());
    macro.check.Run();
    EXPECT_THROW(macro.run.Execute(), CMacExit);
    user.join();
    ::DestroyWindow(dialog);
    EXPECT_EQ(0, stop.stopRequested);
}

}  // namespace
