#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CMyString.h"
#include "core/CommandIds.h"
#include "resources/resource.h"
#include "search/CGrep.h"
#include "search/CTagJump.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Move.h"

// Tag jump (F12, command 10312) on a real frame: from a grep report's hit line, from a line
// holding an absolute or a relative path, and the dialog when nothing is found.
namespace {

class TagJumpPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedEnv_ = GetApp().env;
        savedTabMode_ = GetApp().fmt.tabMode;
        GetApp().fmt.tabMode = 1;
        wchar_t current[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, current);
        savedFolder_ = current;
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        source = frame->EditWnd(0);
        UseGdiRenderer(*source);
    }
    void TearDown() override
    {
        ::SetCurrentDirectoryW(savedFolder_.c_str());
        GetApp().env = savedEnv_;
        GetApp().fmt.tabMode = savedTabMode_;
    }

    // The source tab holds text, with the caret on line (0-based).
    void Show(const std::wstring& text, int line)
    {
        CEditDoc& doc = *source->doc;
        doc.Reset(L"");
        CMyString loaded;
        loaded.Append(text.c_str());
        doc.SetText(loaded);
        doc.InitLineStates();
        source->currentLine = doc.lines.head;
        source->activePane->view->firstLine = doc.lines.head;
        source->activePane->GetMove()->GoToLine(1, line + 1);
        ASSERT_EQ(line, source->caret->line);
    }

    UpdateFlags Jump() { return source->activePane->ExecEditCommand(kCmdTagJump, 0, 0, 1); }

    // The tab that shows path, or null.
    CEditWnd* TabOf(const std::wstring& path) const
    {
        for (int tab = 0; tab < frame->TabCount(); ++tab) {
            if (::CompareStringOrdinal(frame->EditWnd(tab)->doc->path.c_str(), -1, path.c_str(), -1, TRUE) ==
                CSTR_EQUAL) {
                return frame->EditWnd(tab);
            }
        }
        return nullptr;
    }

    // A numbered file of lines "line 1" to "line n".
    std::wstring NumberedFile(const std::wstring& name, int count)
    {
        std::string text;
        for (int i = 1; i <= count; ++i) {
            text += "line " + std::to_string(i) + "\r\n";
        }
        const std::wstring path = folder.Path(name);
        WriteFileBytes(path, text);
        return path;
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* source = nullptr;

private:
    CEnvSettings savedEnv_;
    int savedTabMode_ = 1;
    std::wstring savedFolder_;
};

// A report as grep writes it: its header names the folder.
std::wstring Report(const std::wstring& where, const std::vector<std::wstring>& hits, const wchar_t* eol = L"\r\n")
{
    std::wstring text = std::wstring(L"　検索文字列　：x") + eol + L"　検索フォルダ：" + where + eol;
    for (int i = 3; i <= 9; ++i) {
        text += L"header" + std::wstring(eol);
    }
    text += eol;
    for (const std::wstring& hit : hits) {
        text += hit + eol;
    }
    return text + L"終了しました" + eol;
}

TEST_F(TagJumpPaneTest, AHitLineOfAReportOpensTheFileAtItsLine)
{
    ::CreateDirectoryW(folder.Path(L"sub").c_str(), nullptr);
    const std::wstring target = NumberedFile(L"sub\\a.txt", 30);
    Show(Report(folder.Dir(), {L"sub\\a.txt <12> :line 12"}), 10);
    EXPECT_EQ(MakeUpdateFlags(UPD_IME_CANCEL, 0), Jump());
    CEditWnd* opened = TabOf(target);
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(opened, frame->ActiveEditWnd());
    EXPECT_EQ(11, opened->caret->line);
    EXPECT_STREQ(target.c_str(), GetApp().env.fileHistory[0]);
    EXPECT_TRUE(calls.boxes.empty());

    // A second jump to the same file shows the open tab again, at the new line.
    frame->tabStrip.SetCurSelNotify(0);
    Show(Report(folder.Dir(), {L"sub\\a.txt <3> :line 3"}), 10);
    Jump();
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(opened, frame->ActiveEditWnd());
    EXPECT_EQ(2, opened->caret->line);
}

// The folder of a report saved without its backslash, read back with LF line ends; names
// that begin with punctuation are found as the report wrote them.
TEST_F(TagJumpPaneTest, TheReportsFolderIsJoinedAndNamesAreTriedAsWritten)
{
    std::wstring where = folder.Dir();
    where.pop_back();
    for (const wchar_t* name : {L"_under.txt", L"#hash.txt", L".dot.txt", L"(paren).txt"}) {
        const std::wstring target = NumberedFile(name, 5);
        Show(Report(where, {std::wstring(name) + L" <4> :line 4"}, L"\n"), 10);
        EXPECT_EQ(MakeUpdateFlags(UPD_IME_CANCEL, 0), Jump()) << name;
        CEditWnd* opened = TabOf(target);
        ASSERT_NE(nullptr, opened) << name;
        EXPECT_EQ(3, opened->caret->line) << name;
        frame->tabStrip.SetCurSelNotify(0);
    }
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(TagJumpPaneTest, AnAbsolutePathWithSlashesOpensTheFile)
{
    const std::wstring target = NumberedFile(L"abs.txt", 9);
    std::wstring slashed = target;
    for (wchar_t& unit : slashed) {
        unit = unit == L'\\' ? L'/' : unit;
    }
    Show(slashed + L" <5> here\r\n", 0);
    EXPECT_EQ(MakeUpdateFlags(UPD_IME_CANCEL, 0), Jump());
    CEditWnd* opened = TabOf(target);
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(4, opened->caret->line);
}

TEST_F(TagJumpPaneTest, APathRelativeToTheCurrentFolderOpensTheFile)
{
    ::CreateDirectoryW(folder.Path(L"rel").c_str(), nullptr);
    const std::wstring target = NumberedFile(L"rel\\notes.txt", 9);
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.Dir().c_str()));
    Show(L"..\\rel\\notes.txt\r\n", 0);
    EXPECT_EQ(MakeUpdateFlags(UPD_IME_CANCEL, 0), Jump());
    CEditWnd* opened = TabOf(target);
    ASSERT_NE(nullptr, opened);
    // No number between signs: the first line.
    EXPECT_EQ(0, opened->caret->line);
}

// A grep report and the jump from its hit line, as a user does it.
TEST_F(TagJumpPaneTest, AJumpFromAGrepReportWrittenByGrep)
{
    NumberedFile(L"g.txt", 20);
    CEnvSettings& env = GetApp().env;
    env.AddGrepHistory(1, L"line 17");
    env.AddGrepFolderHistory(1, folder.Dir().c_str());
    wcscpy(env.grepExtensions, L"txt");
    env.grepEncoding = -1;
    env.grepMatchCase = 1;
    env.grepWholeWord = 0;
    env.grepRegularExpression = 0;
    CGrep grep(source);
    grep.Configure(env);
    ASSERT_EQ(1, grep.Run());
    CEditWnd* report = static_cast<CEditWnd*>(grep.reportWindow);
    report->activePane->GetMove()->GoToLine(1, 11);
    EXPECT_EQ(MakeUpdateFlags(UPD_IME_CANCEL, 0), report->activePane->ExecEditCommand(kCmdTagJump, 0, 0, 1));
    CEditWnd* opened = TabOf(folder.Path(L"g.txt"));
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(16, opened->caret->line);
}

// Nothing found: the dialog is up, on the screen, with every frame disabled; its buttons show
// the three paths as they were built, and only OK closes it.
TEST_F(TagJumpPaneTest, NothingFoundShowsTheDialogAndItsPaths)
{
    Show(Report(folder.Dir(), {L"missing%s.txt <2> :x"}), 10);
    bool visible = false;
    bool framesDisabled = false;
    bool stillOpenAfterEscape = false;
    CModalDriver driver({
        [&] {
            const HWND dialog = FindThreadWindow(L"#32770");
            if (!dialog) {
                return false;
            }
            RECT placed = {};
            ::GetWindowRect(dialog, &placed);
            visible = ::IsWindowVisible(dialog) && placed.right > placed.left && placed.left >= 0 && placed.top >= 0 &&
                      placed.left < ::GetSystemMetrics(SM_CXSCREEN);
            framesDisabled = !::IsWindowEnabled(frame->hWnd);
            wchar_t caption[64] = {};
            ::GetWindowTextW(dialog, caption, 64);
            EXPECT_STREQ(L"タグジャンプ", caption);
            for (int id : {IDC_TAGJUMP_GREP, IDC_TAGJUMP_ABSOLUTE, IDC_TAGJUMP_CURRENT}) {
                ::SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
            }
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            stillOpenAfterEscape = ::IsWindowVisible(dialog) != FALSE;
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        },
    });
    EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS, 0), Jump());
    EXPECT_TRUE(driver.Done());
    EXPECT_FALSE(driver.bailedOut);
    TakeQuitMessage();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(framesDisabled);
    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
    EXPECT_EQ(1, frame->TabCount());
    wchar_t current[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    ASSERT_EQ(3u, calls.boxes.size());
    EXPECT_EQ(folder.Dir() + L"missing%s.txt", calls.boxes[0].text);
    // The absolute form leaves the path it took, which names no drive; no box reads the "%s"
    // of a path as a format.
    EXPECT_EQ(L"missing%s.txt", calls.boxes[1].text);
    EXPECT_EQ(std::wstring(current) + (current[wcslen(current) - 1] == L'\\' ? L"" : L"\\") + L"missing%s.txt",
              calls.boxes[2].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

// The header of a report is never read as a hit: on line 3 the grep form builds no path.
TEST_F(TagJumpPaneTest, TheHeaderLinesAreNotHits)
{
    Show(Report(folder.Dir(), {L"a.txt <2> :x"}), 2);
    CModalDriver driver({[&] {
        const HWND dialog = FindThreadWindow(L"#32770");
        if (!dialog) {
            return false;
        }
        ::SendMessageW(dialog, WM_COMMAND, IDC_TAGJUMP_GREP, 0);
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    }});
    Jump();
    TakeQuitMessage();
    ASSERT_FALSE(calls.boxes.empty());
    EXPECT_EQ(L"", calls.boxes[0].text);
}

// A folder named by the line exists but cannot be opened as a text: the reader says so, and
// no empty tab and no history entry are left.
TEST_F(TagJumpPaneTest, AFolderLeavesNoTabAndNoHistory)
{
    ::CreateDirectoryW(folder.Path(L"adir").c_str(), nullptr);
    const std::wstring history = GetApp().env.fileHistory[0];
    Show(folder.Path(L"adir") + L" <3>\r\n", 0);
    EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS, 0), Jump());
    EXPECT_EQ(1, frame->TabCount());
    EXPECT_EQ(source, frame->ActiveEditWnd());
    EXPECT_EQ(history, GetApp().env.fileHistory[0]);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, calls.boxes[0].text.find(L"エラー："));
}

}  // namespace
