#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CommandIds.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"
#include "view/CQuickHint.h"

namespace {

// A real frame with quick hints on and two dictionaries for parentheses and one for angle
// brackets, driven through the frame window as the keyboard drives it.
class QuickHintTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetApp().fmt;
        savedGroups_ = GetApp().quickHintGroups;
        GetApp().quickHintGroups.clear();
        CFmtSettings& settings = GetApp().fmt;
        settings.completionOn = 0;
        settings.hintsOn = 1;
        settings.hintsAuto = 1;
        settings.hintFontHeight = 14;
        Dictionary(0, L"calls.txt", "()\r\nMessageBoxW HWND, LPCWSTR, LPCWSTR, UINT\r\nnokey\r\n\r\nmax a, b\r\n");
        Dictionary(1, L"more.txt", "()\r\nmin a, b\r\n");
        Dictionary(2, L"templates.txt", "<>\r\nvector T, Allocator\r\n");
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
        UseGdiRenderer(*edit);
        ASSERT_NE(nullptr, frame->quickHint.hWnd);
    }
    void TearDown() override
    {
        GetApp().fmt = saved_;
        GetApp().quickHintGroups = savedGroups_;
    }

    void Dictionary(int index, const wchar_t* name, const std::string& bytes)
    {
        const std::wstring path = folder.Path(name);
        WriteFileBytes(path, bytes);
        wcscpy(GetApp().fmt.hintDicts[index], path.c_str());
    }
    void Command(WPARAM id) { ::SendMessageW(frame->hWnd, WM_COMMAND, id, 0); }
    bool Shown() const { return frame->quickHint.shown != 0 && ::IsWindowVisible(frame->quickHint.hWnd); }
    std::wstring HintText() const
    {
        const CQuickHint& hint = frame->quickHint;
        if (hint.currentGroup < 0) {
            return L"";
        }
        const CQuickHintGroup& group = (*hint.groups)[hint.currentGroup];
        return group.found < 0 ? L"" : group.entries[group.found].text;
    }

    RecordingSystemCalls calls;
    TempFolder folder;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;

private:
    CFmtSettings saved_;
    std::vector<CQuickHintGroup> savedGroups_;
};

TEST_F(QuickHintTest, DictionariesWithTheSameBracketsShareOneGroup)
{
    const std::vector<CQuickHintGroup>& groups = GetApp().quickHintGroups;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].open, L'(');
    EXPECT_EQ(groups[0].close, L')');
    std::vector<std::wstring> keys;
    for (const CQuickHintEntry& entry : groups[0].entries) {
        keys.push_back(entry.key);
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"MessageBoxW", L"max", L"min"}));
    EXPECT_EQ(groups[1].open, L'<');
    EXPECT_EQ(frame->complement.hintGap, 16);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(QuickHintTest, TheOpeningBracketShowsTheHintAndTheClosingOneHidesIt)
{
    Type(frame->hWnd, L"MessageBoxW");
    EXPECT_FALSE(Shown());
    Type(frame->hWnd, L"(");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(HintText(), L"HWND, LPCWSTR, LPCWSTR, UINT");
    RECT rect = {};
    ::GetWindowRect(frame->quickHint.hWnd, &rect);
    EXPECT_EQ(rect.bottom - rect.top, 14 + 2);
    Type(frame->hWnd, L"0, max(1, 2");
    EXPECT_TRUE(Shown());
    Type(frame->hWnd, L")");
    EXPECT_TRUE(Shown());
    Type(frame->hWnd, L")");
    EXPECT_FALSE(Shown());
}

TEST_F(QuickHintTest, EachGroupAnswersItsOwnBrackets)
{
    Type(frame->hWnd, L"std::vector<");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(HintText(), L"T, Allocator");
    Type(frame->hWnd, L"int>");
    EXPECT_FALSE(Shown());
}

TEST_F(QuickHintTest, AnUnknownWordShowsNothing)
{
    Type(frame->hWnd, L"printf(");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(frame->quickHint.currentGroup, -1);
}

TEST_F(QuickHintTest, TheCommandShowsTheHintOfTheWordAroundTheCaret)
{
    Type(frame->hWnd, L"x = min");
    for (int i = 0; i < 2; ++i) {
        Command(10005);
    }
    Command(kCmdStartHint);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(HintText(), L"a, b");
    // Moving within the word keeps the hint; leaving it to the left of the key ends it.
    Command(10006);
    EXPECT_TRUE(Shown());
    Command(kCmdLineStart);
    EXPECT_FALSE(Shown());
}

TEST_F(QuickHintTest, OtherCommandsHideTheHint)
{
    Type(frame->hWnd, L"max(");
    ASSERT_TRUE(Shown());
    Type(frame->hWnd, L"\r");
    EXPECT_FALSE(Shown());
}

TEST_F(QuickHintTest, AMissingDictionarySaysSo)
{
    wcscpy(GetApp().fmt.hintDicts[2], folder.Path(L"none.txt").c_str());
    frame->LoadQuickHints();
    ASSERT_EQ(calls.boxes.size(), 1u);
    EXPECT_EQ(calls.boxes[0].text, L"エラー：QH辞書ファイルが開けません");
}

TEST_F(QuickHintTest, QuickHintsOffMakeNoWindow)
{
    GetApp().fmt.hintsOn = 0;
    frame->RecreatePopups();
    EXPECT_EQ(nullptr, frame->quickHint.hWnd);
    Type(frame->hWnd, L"max(");
    EXPECT_EQ(frame->quickHint.shown, 0);
}

}  // namespace
