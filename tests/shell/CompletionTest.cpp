#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/CDocLine.h"
#include "core/CEditDoc.h"
#include "core/CFmtSettings.h"
#include "core/CommandIds.h"
#include "macro/CMacro.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"
#include "view/CComplement.h"
#include "view/CEditView.h"

namespace {

// The default key bindings give Escape this command.

// A macro engine that keeps every recording call.
class CallRecordingMacro : public CMacro {
public:
    CallRecordingMacro() : CMacro(GetApp()) {}
    struct Call {
        uint32_t command;
        std::wstring text;
    };
    void Record(uint32_t command, wchar_t, const wchar_t* text) override
    {
        calls.push_back({command, text ? text : L""});
    }
    std::vector<Call> calls;
};

// A real frame with completion on, its word file in a temporary folder, driven through the
// frame window as the keyboard drives it.
class CompletionTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetApp().fmt;
        savedReadOnly_ = GetApp().readOnlyMode;
        CFmtSettings& settings = GetApp().fmt;
        settings.completionOn = 1;
        settings.completionAuto = 0;
        const std::wstring words = folder.Path(L"words.txt");
        WriteFileBytes(words, "1 printf\r\n1 println\r\n2 private\r\n1 while\r\n4 Alpha\r\n4 beta\r\n");
        wcscpy(settings.completionDicts[0], words.c_str());
        settings.completionDicts[1][0] = L'\0';
        settings.completionDicts[2][0] = L'\0';
        for (auto& file : settings.autoDictFiles) {
            file[0] = L'\0';
        }
        settings.completionWordChars[0] = L'\0';
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
        UseGdiRenderer(*edit);
        ASSERT_NE(nullptr, frame->complement.hWnd);
    }
    void TearDown() override
    {
        GetApp().fmt = saved_;
        GetApp().readOnlyMode = savedReadOnly_;
    }

    void Command(WPARAM id) { ::SendMessageW(frame->hWnd, WM_COMMAND, id, 0); }
    void Key(WPARAM key) { ::SendMessageW(frame->hWnd, WM_KEYDOWN, key, 1); }

    std::wstring Text() const
    {
        std::wstring text;
        for (const CDocLine* line = edit->doc->lines.head; line && line->next; line = line->next) {
            text.append(line->text.c_str(), line->text.Length());
        }
        return text;
    }
    bool Shown() const { return ::IsWindowVisible(frame->complement.hWnd) != FALSE; }
    std::vector<std::wstring> Items() const { return frame->complement.Items(); }
    std::wstring Selected() const
    {
        const CWordEntry* entry = frame->complement.SelectedEntry();
        return entry ? entry->word : L"";
    }

    using Words = std::vector<std::wstring>;
    RecordingSystemCalls calls;
    TempFolder folder;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;

private:
    CFmtSettings saved_;
    int savedReadOnly_ = 0;
};

TEST_F(CompletionTest, TheFrameLoadsTheWordFilesIntoTheSharedList)
{
    EXPECT_EQ(GetApp().wordList.entries.size(), 6u);
    EXPECT_EQ(frame->complement.wordList, &GetApp().wordList);
    EXPECT_FALSE(Shown());
}

TEST_F(CompletionTest, TheCommandShowsTheWordsOfThePrefixAndTabAcceptsAsOneUndoStep)
{
    Type(frame->hWnd, L"x PR");
    Command(kCmdStartCompletion);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Items(), (Words{L"printf", L"println", L"private"}));
    EXPECT_EQ(Selected(), L"printf");
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), L"println");
    EXPECT_EQ(Text(), L"x PR");
    Type(frame->hWnd, L"\t");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Text(), L"x println");
    Command(kCmdUndo);
    EXPECT_EQ(Text(), L"x PR");
}

TEST_F(CompletionTest, TypingNarrowsAndBackSpaceWidens)
{
    GetApp().fmt.completionAuto = 1;
    Type(frame->hWnd, L" p");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Items(), (Words{L"printf", L"println", L"private"}));
    Type(frame->hWnd, L"rin");
    EXPECT_EQ(Items(), (Words{L"printf", L"println"}));
    Command(kCmdBackSpace);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Items(), (Words{L"printf", L"println", L"private"}));
    EXPECT_EQ(Text(), L" pri");
}

TEST_F(CompletionTest, CompletionStartsOnlyAtAWordStart)
{
    GetApp().fmt.completionAuto = 1;
    Type(frame->hWnd, L"xp");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Text(), L"xp");
}

TEST_F(CompletionTest, NoMatchAndAWordTypedInFullHideThePopup)
{
    GetApp().fmt.completionAuto = 1;
    Type(frame->hWnd, L" z");
    EXPECT_FALSE(Shown());
    Type(frame->hWnd, L" whil");
    EXPECT_TRUE(Shown());
    Type(frame->hWnd, L"e");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Text(), L" z while");
}

TEST_F(CompletionTest, EscapeHidesThePopupAndTypesNothingElse)
{
    Type(frame->hWnd, L"pr");
    Command(kCmdStartCompletion);
    ASSERT_TRUE(Shown());
    Command(kCmdCancelSelection);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Text(), L"pr");
    Key(VK_DOWN);
    EXPECT_EQ(Text(), L"pr");
}

TEST_F(CompletionTest, ATriggerPrefixListsTheWordsOfItsKind)
{
    GetApp().fmt.completionAuto = 1;
    Type(frame->hWnd, L":");
    EXPECT_FALSE(Shown());
    Type(frame->hWnd, L":");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Items(), (Words{L"Alpha", L"beta"}));
    Type(frame->hWnd, L"b");
    EXPECT_EQ(Items(), (Words{L"beta"}));
    Command(kCmdBackSpace);
    EXPECT_EQ(Items(), (Words{L"Alpha", L"beta"}));
    Key(VK_UP);
    Type(frame->hWnd, L"\t");
    EXPECT_EQ(Text(), L"::Alpha");
}

TEST_F(CompletionTest, AnAcceptedWordIsRecordedSoThatPlayingGivesTheSameText)
{
    CallRecordingMacro macro;
    CMacro* saved = GetApp().macro;
    GetApp().macro = &macro;
    Type(frame->hWnd, L"pri");
    Command(kCmdStartCompletion);
    Type(frame->hWnd, L"\t");
    Type(frame->hWnd, L" Wh");
    Command(kCmdStartCompletion);
    Type(frame->hWnd, L"\t");
    GetApp().macro = saved;
    EXPECT_EQ(Text(), L"printf while");
    std::vector<std::pair<uint32_t, std::wstring>> accepted;
    for (const auto& call : macro.calls) {
        if (call.command == 10002 || call.command == 10202) {
            accepted.push_back({call.command, call.text});
        }
    }
    // The stored form "while" differs in case from the typed "Wh": the typed characters are
    // taken back before the word.
    EXPECT_EQ(accepted, (std::vector<std::pair<uint32_t, std::wstring>>{
                            {10002, L"ntf"}, {10202, L""}, {10202, L""}, {10002, L"while"}}));
}

TEST_F(CompletionTest, TheDocumentsIdentifiersJoinTheList)
{
    Type(frame->hWnd, L"zeta_1 zed\r");
    Command(kCmdBuildAutoDictionary);
    Type(frame->hWnd, L"ze");
    Command(kCmdStartCompletion);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Items(), (Words{L"zed", L"zeta_1"}));
}

TEST_F(CompletionTest, ReadOnlyModeCompletesNothing)
{
    Type(frame->hWnd, L"pr");
    GetApp().readOnlyMode = 1;
    Command(kCmdStartCompletion);
    EXPECT_FALSE(Shown());
}

TEST_F(CompletionTest, CompletionOffMakesNoPopup)
{
    GetApp().fmt.completionOn = 0;
    frame->RecreatePopups();
    EXPECT_EQ(nullptr, frame->complement.hWnd);
    Type(frame->hWnd, L"pr");
    Command(kCmdStartCompletion);
    EXPECT_EQ(Text(), L"pr");
}

}  // namespace
