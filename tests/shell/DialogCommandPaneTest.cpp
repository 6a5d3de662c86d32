#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CMyString.h"
#include "core/CSearchEngine.h"
#include "core/CommandIds.h"
#include "macro/CMacro.h"
#include "resources/resource.h"
#include "search/CDlgSearch.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/UserActions.h"
#include "view/CCaret.h"
#include "view/CEditView.h"
#include "view/CView.h"
#include "view/CView_Draw.h"
#include "view/CView_Move.h"
#include "win/CDialog.h"

namespace {

const std::wstring kNotFound = L"検索文字列が見つかりませんでした";
const std::wstring kNoMore = L"これ以上の検索文字列は見つかりません";

// A macro engine that keeps the commands handed to its recording hook.
class HookedMacro : public CMacro {
public:
    HookedMacro() : CMacro(GetApp()) {}
    void Record(uint32_t command, wchar_t, const wchar_t*) override { recorded.push_back(command); }
    std::vector<uint32_t> recorded;
};

// A new last tab of the frame in the GDI renderer, whose characters are measured on the grid;
// its first pane.
CEditView* NewTabPane(CFrameWnd* frame)
{
    if (frame->NewTab() != 1) {
        return nullptr;
    }
    CEditWnd* edit = frame->EditWnd(frame->TabCount() - 1);
    UseGdiRenderer(*edit);
    return edit->panes[0];
}

// The document of a pane's tab holds text, with the caret and view at its start.
void Load(CEditView* pane, const wchar_t* text)
{
    CEditDoc& doc = *pane->view->doc;
    doc.Reset(L"");
    CMyString source;
    source.Append(text);
    doc.SetText(source);
    doc.InitLineStates();
    pane->owner->CurrentLineSlot() = doc.lines.head;
    pane->view->firstLine = doc.lines.head;
    pane->GetMove()->GoToLine(1, 1);
}

class DialogCommandPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedTabMode_ = GetApp().fmt.tabMode;
        savedReopen_ = GetApp().fmt.nextWindowSearchDialog;
        GetApp().fmt.tabMode = 1;
        GetApp().fmt.nextWindowSearchDialog = 0;
        frame = frames.Create(0, 0, 600, 400);
        ASSERT_NE(nullptr, frame);
        pane = NewTabPane(frame);
        ASSERT_NE(nullptr, pane);
        savedEnv_ = GetApp().env;
        ASSERT_NE(nullptr, pane->GetSearchPane());
        dialog = frame->searchDialog.get();
        Request(L"abc");
    }
    void TearDown() override
    {
        for (CFrameWnd* each : GetApp().frames) {
            if (each->searchDialog && each->searchDialog->hDlg) {
                ::SendMessageW(each->searchDialog->hDlg, WM_COMMAND, IDCANCEL, 0);
            }
        }
        GetApp().readOnlyMode = 0;
        GetApp().macro = savedMacro_;
        GetApp().fmt.tabMode = savedTabMode_;
        GetApp().fmt.nextWindowSearchDialog = savedReopen_;
        GetApp().env = savedEnv_;
    }

    // The search request of the frame's dialog: a literal, case-sensitive search in the text.
    void Request(const wchar_t* text, const wchar_t* replacement = L"")
    {
        wcscpy(dialog->searchText, text);
        wcscpy(dialog->replaceText, replacement);
        dialog->wholeWord = 0;
        dialog->matchCase = 1;
        dialog->escapeConversion = 0;
        dialog->regularExpression = 0;
        dialog->upward = 0;
        dialog->scope = 0;
        dialog->editWnd = pane->owner->EditWindow();
    }

    CCaret& Caret() { return *pane->view->caret; }
    CSelection& Selection() { return pane->view->doc->selection; }

    HookedMacro& StartRecording()
    {
        savedMacro_ = GetApp().macro;
        GetApp().macro = &macro_;
        macro_.recording = 1;
        return macro_;
    }

    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const RecordedBox& box : calls.boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditView* pane = nullptr;
    CDlgSearch* dialog = nullptr;

private:
    HookedMacro macro_;
    CMacro* savedMacro_ = GetApp().macro;
    int savedTabMode_ = 1;
    int savedReopen_ = 1;
    CEnvSettings savedEnv_;
};

TEST_F(DialogCommandPaneTest, FindNextSelectsEachMatchAndThenReportsTheMiss)
{
    Load(pane, L"abc\r\nxabc\r\n");
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ(1u, Selection().selecting);
    EXPECT_EQ(3, Caret().index);
    EXPECT_EQ(0, Caret().line);
    EXPECT_EQ(1, pane->owner->SearchHighlight());
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ(4, Caret().index);
    EXPECT_EQ(1, Caret().line);
    EXPECT_TRUE(calls.boxes.empty());
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    EXPECT_EQ(1, Caret().line);
}

TEST_F(DialogCommandPaneTest, AfterAHitThePaintMarksEveryMatchOfTheRequest)
{
    Load(pane, L"abc abc\r\nabc\r\n");
    EXPECT_EQ(nullptr, CView_Draw::PaneStateOf(pane).search);
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    ASSERT_EQ(1, pane->owner->SearchHighlight());
    CSearchEngine* search = CView_Draw::PaneStateOf(pane).search;
    ASSERT_NE(nullptr, search);
    CSearchPos start{4, 0};
    CSearchPos end{4, 0};
    ASSERT_EQ(1, search->FindInLine(pane->view->doc->lines.head, start, end));
    EXPECT_EQ(4, start.column);
    EXPECT_EQ(7, end.column);
}

TEST_F(DialogCommandPaneTest, FindPreviousPutsTheCaretAtTheMatchStart)
{
    Load(pane, L"abc\r\nxabc\r\n");
    pane->GetMove()->GoToLine(1, 3);
    pane->ExecDialogCommand(kCmdFindPrevious, 0, 0);
    EXPECT_EQ(1u, Selection().selecting);
    EXPECT_EQ(1, Caret().index);
    EXPECT_EQ(1, Caret().line);
    EXPECT_EQ(0u, dialog->upward);
}

TEST_F(DialogCommandPaneTest, FindNextEndsABoxSelectionButTheMacroTwinKeepsIt)
{
    Load(pane, L"abc abc\r\n");
    Selection().selecting = 1;
    Selection().boxMode = 1;
    const UpdateFlags flags = pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ(MakeUpdateFlags(UPD_SELECTION | UPD_FOCUS, 0), flags);
    EXPECT_EQ(0u, Selection().boxMode);

    Load(pane, L"abc abc\r\n");
    Selection().selecting = 1;
    Selection().boxMode = 1;
    const wchar_t* texts[] = {L"abc", L"", L""};
    const int32_t numbers[10] = {0, 1, 0, 0, 0, 0};
    EXPECT_EQ(MakeUpdateFlags(UPD_CARET | UPD_REDRAW, 0),
              pane->ExecDialogCommandFromMacro(kCmdFindNext, texts, numbers));
}

TEST_F(DialogCommandPaneTest, AFindIsRecordedWithItsOptionsAndText)
{
    Load(pane, L"abc\r\n");
    HookedMacro& macro = StartRecording();
    dialog->wholeWord = 1;
    dialog->scope = 2;
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<uint32_t>{kCmdFindNext}), macro.recorded);
    EXPECT_EQ(1, macro.rec.recordedNumbers[0]);
    EXPECT_EQ(1, macro.rec.recordedNumbers[1]);
    EXPECT_EQ(0, macro.rec.recordedNumbers[4]);
    EXPECT_EQ(2, macro.rec.recordedNumbers[5]);
    EXPECT_STREQ(L"abc", macro.rec.recordedTexts[0].c_str());
}

TEST_F(DialogCommandPaneTest, AnInvalidSearchTextIsNeitherSearchedNorRecorded)
{
    Load(pane, L"abc\r\n");
    HookedMacro& macro = StartRecording();
    Request(L"");
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_TRUE(macro.recorded.empty());
    EXPECT_EQ((std::vector<std::wstring>{L"情報：検索文字列が不正です"}), BoxTexts());
}

TEST_F(DialogCommandPaneTest, ReplaceNextFirstSelectsThenReplacesEachMatch)
{
    Load(pane, L"a a");
    Request(L"a", L"bb");
    pane->ExecDialogCommand(kCmdReplaceNext, 0, 0);
    EXPECT_EQ(L"a a", DocumentText(*pane->view->doc));
    pane->ExecDialogCommand(kCmdReplaceNext, 0, 0);
    EXPECT_EQ(L"bb a", DocumentText(*pane->view->doc));
    pane->ExecDialogCommand(kCmdReplaceNext, 0, 0);
    EXPECT_EQ(L"bb bb", DocumentText(*pane->view->doc));
    EXPECT_EQ((std::vector<std::wstring>{kNoMore}), BoxTexts());
}

TEST_F(DialogCommandPaneTest, ReadOnlyModeRefusesReplaceNextSilently)
{
    Load(pane, L"a a");
    Request(L"a", L"bb");
    GetApp().readOnlyMode = 1;
    pane->ExecDialogCommand(kCmdReplaceNext, 0, 0);
    pane->ExecDialogCommand(kCmdReplaceNext, 0, 0);
    EXPECT_EQ(L"a a", DocumentText(*pane->view->doc));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(DialogCommandPaneTest, TheMacroReplaceAllTakesItsTextsAndOptions)
{
    Load(pane, L"a a\r\na");
    const wchar_t* texts[] = {L"a", L"x\\ty", L""};
    const int32_t numbers[10] = {0, 1, 1, 0, 0, 0};
    const UpdateFlags flags = pane->ExecDialogCommandFromMacro(kCmdReplaceAll, texts, numbers);
    EXPECT_EQ(L"x\ty x\ty\r\nx\ty", DocumentText(*pane->view->doc));
    EXPECT_EQ(MakeUpdateFlags(0x1100495, 0), flags);
    EXPECT_STREQ(L"x\\ty", dialog->replaceText);
}

TEST_F(DialogCommandPaneTest, AMacroScopeOutsideTheListLeavesTheScope)
{
    Load(pane, L"abc\r\n");
    dialog->scope = 1;
    const wchar_t* texts[] = {L"zzz", L"", L""};
    const int32_t numbers[10] = {0, 1, 0, 0, 0, 4};
    pane->ExecDialogCommandFromMacro(kCmdFindNext, texts, numbers);
    EXPECT_EQ(1u, dialog->scope);
    EXPECT_STREQ(L"zzz", dialog->searchText);
}

TEST_F(DialogCommandPaneTest, TheSearchDialogTakesTheFirst127CharactersOfAStreamSelection)
{
    const std::wstring line(200, L'q');
    Load(pane, line.c_str());
    pane->GetText();
    CSelection& selection = Selection();
    selection.selecting = 1;
    selection.boxMode = 0;
    selection.first = selection.start = CTextPos{0, 0, 0.0f, 0};
    selection.second = selection.end = CTextPos{200, 0, 0.0f, 0};
    const UpdateFlags flags = pane->ExecDialogCommand(kCmdFind, 0, 0);
    EXPECT_EQ(MakeUpdateFlags(UPD_SELECTION, 0), flags);
    EXPECT_EQ(std::wstring(127, L'q'), dialog->searchText);
    ASSERT_NE(nullptr, dialog->hDlg);
    EXPECT_TRUE(CDialog::HasModeless(frame->hWnd, ModelessKind::Search));
    EXPECT_EQ(pane->owner->EditWindow(), dialog->editWnd);

    EXPECT_EQ(MakeUpdateFlags(UPD_SELECTION, 0), pane->ExecDialogCommand(kCmdReplace, 0, 0));
    EXPECT_EQ((std::vector<std::wstring>{L"エラー：既にモードレスダイアログが作成されています"}), BoxTexts());
}

TEST_F(DialogCommandPaneTest, ABoxSelectionLeavesTheSearchTextAndReplaceModeShowsItsCaption)
{
    Load(pane, L"qqq\r\n");
    Selection().selecting = 1;
    Selection().boxMode = 1;
    pane->ExecDialogCommand(kCmdReplace, 0, 0);
    EXPECT_STREQ(L"abc", dialog->searchText);
    ASSERT_NE(nullptr, dialog->hDlg);
    wchar_t caption[32] = {};
    ::GetWindowTextW(dialog->hDlg, caption, 32);
    EXPECT_STREQ(L"置換", caption);
}

// Runs command on the pane while step acts on its modal dialog.
UpdateFlags RunWithDialog(CEditView* pane, uint32_t command, std::function<void(HWND)> step, bool& bailedOut)
{
    CModalDriver driver({[&] {
        const HWND dialog = FindThreadWindow(L"#32770");
        if (!dialog) {
            return false;
        }
        step(dialog);
        return true;
    }});
    const UpdateFlags flags = pane->ExecDialogCommand(command, 0, 0);
    bailedOut = driver.bailedOut;
    TakeQuitMessage();
    return flags;
}

TEST_F(DialogCommandPaneTest, GoToLineJumpsToTheChosenLineAndRecordsIt)
{
    Load(pane, L"1\r\n2\r\n3\r\n4\r\n");
    HookedMacro& macro = StartRecording();
    bool bailedOut = false;
    const UpdateFlags flags = RunWithDialog(
        pane, kCmdGoLine,
        [](HWND d) {
            ::SetDlgItemTextW(d, IDC_GOLINE_NUMBER, L"3");
            ::PostMessageW(d, WM_COMMAND, IDOK, 0);
        },
        bailedOut);
    EXPECT_FALSE(bailedOut);
    EXPECT_EQ(2, Caret().line);
    EXPECT_EQ(Caret().row - pane->view->firstRow, Caret().screenRow);
    EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS | UPD_IME_END | UPD_CARET | UPD_REDRAW, 0), flags);
    EXPECT_EQ((std::vector<uint32_t>{kCmdGoLine}), macro.recorded);
    EXPECT_EQ(3, macro.rec.recordedNumbers[0]);
    EXPECT_EQ(1, macro.rec.recordedNumbers[1]);
}

TEST_F(DialogCommandPaneTest, ACancelledGoToLineLeavesTheCaret)
{
    Load(pane, L"1\r\n2\r\n3\r\n");
    bool bailedOut = false;
    const UpdateFlags flags = RunWithDialog(
        pane, kCmdGoLine, [](HWND d) { ::PostMessageW(d, WM_COMMAND, IDCANCEL, 0); }, bailedOut);
    EXPECT_FALSE(bailedOut);
    EXPECT_EQ(0, Caret().line);
    EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS, 0), flags);
}

TEST_F(DialogCommandPaneTest, SelectLinesSelectsTheChosenLines)
{
    Load(pane, L"1\r\n2\r\n3\r\n4\r\n");
    bool bailedOut = false;
    const UpdateFlags flags = RunWithDialog(
        pane, kCmdSelectLines,
        [](HWND d) {
            ::SetDlgItemTextW(d, IDC_SEL_START, L"2");
            ::SetDlgItemTextW(d, IDC_SEL_END, L"3");
            ::PostMessageW(d, WM_COMMAND, IDOK, 0);
        },
        bailedOut);
    EXPECT_FALSE(bailedOut);
    EXPECT_EQ(1u, Selection().selecting);
    EXPECT_EQ(1, Selection().start.line);
    EXPECT_EQ(3, Selection().end.line);
    EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS | UPD_IME_END | UPD_CARET | UPD_REDRAW, 0), flags);
}

TEST_F(DialogCommandPaneTest, TheMacroTwinSelectsLinesAndJumpsWithItsNumbers)
{
    Load(pane, L"1\r\n2\r\n3\r\n4\r\n");
    const int32_t select[10] = {1, 2, 3};
    EXPECT_EQ(MakeUpdateFlags(UPD_IME_END | UPD_CARET | UPD_REDRAW, 0),
              pane->ExecDialogCommandFromMacro(kCmdSelectLines, nullptr, select));
    EXPECT_EQ(1, Selection().start.line);
    EXPECT_EQ(3, Selection().end.line);
    const int32_t jump[10] = {4, 1};
    pane->ExecDialogCommandFromMacro(kCmdGoLine, nullptr, jump);
    EXPECT_EQ(0u, Selection().selecting);
    EXPECT_EQ(3, Caret().line);
}

struct TabCase {
    int32_t size;
    const wchar_t* expected;
};

TEST_F(DialogCommandPaneTest, TheMacroSpacesToTabsRunsOnlyForSizesOneToEight)
{
    const TabCase cases[] = {{0, L"        x"}, {9, L"        x"}, {4, L"\t\tx"}};
    for (const TabCase& c : cases) {
        Load(pane, L"        x");
        const int32_t numbers[10] = {c.size};
        pane->ExecDialogCommandFromMacro(kCmdSpacesToTabs, nullptr, numbers);
        EXPECT_EQ(c.expected, DocumentText(*pane->view->doc)) << c.size;
    }
}

TEST_F(DialogCommandPaneTest, AFontBelowTenPointsGivesHeightTen)
{
    Load(pane, L"abc");
    CHOOSEFONTW seen = {};
    calls.chooseFont = [&](CHOOSEFONTW& block) {
        seen = block;
        block.lpLogFont->lfHeight = -8;
        return TRUE;
    };
    const UpdateFlags flags = pane->ExecDialogCommand(kCmdFont, 0, 0);
    EXPECT_EQ(MakeUpdateFlags(0x2000063, 0), flags);
    EXPECT_EQ(sizeof(CHOOSEFONTW), seen.lStructSize);
    EXPECT_EQ(pane->hWnd, seen.hwndOwner);
    EXPECT_EQ(static_cast<DWORD>(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT), seen.Flags);
    const CDocFormat& format = pane->view->doc->format;
    EXPECT_EQ(10, format.fontHeight);
    EXPECT_EQ(10, format.logFont.lfHeight);
    EXPECT_EQ(5, format.cellWidth);
    EXPECT_FLOAT_EQ(5.0f, format.charWidth);
}

TEST_F(DialogCommandPaneTest, ACancelledFontChangesNothing)
{
    Load(pane, L"abc");
    const int height = pane->view->doc->format.fontHeight;
    EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS, 0), pane->ExecDialogCommand(kCmdFont, 0, 0));
    EXPECT_EQ(1, calls.fontChoosers);
    EXPECT_EQ(height, pane->view->doc->format.fontHeight);
}

TEST_F(DialogCommandPaneTest, TheMacroGrepAndDateListRequestsAreClamped)
{
    CEnvSettings& env = GetApp().env;
    const wchar_t* grep[] = {L"pattern", L"C:\\folder", L"*.txt"};
    const int32_t low[10] = {-7, 1, 0, 1, 0, 1};
    pane->ExecDialogCommandFromMacro(kCmdGrep, grep, low);
    EXPECT_EQ(-1, env.grepEncoding);
    EXPECT_STREQ(L"pattern", env.grepSearchHistory[0]);
    EXPECT_STREQ(L"C:\\folder", env.grepFolderHistory[0]);
    EXPECT_STREQ(L"*.txt", env.grepExtensions);
    EXPECT_EQ(1, env.grepWholeWord);
    EXPECT_EQ(0, env.grepMatchCase);
    const int32_t high[10] = {12};
    pane->ExecDialogCommandFromMacro(kCmdGrep, grep, high);
    EXPECT_EQ(6, env.grepEncoding);

    const wchar_t* dates[] = {L"C:\\dates", L"*.log", L""};
    const int32_t sortHigh[10] = {1, 0, 1, 5, 0, 1, 0};
    pane->ExecDialogCommandFromMacro(kCmdFileListByDate, dates, sortHigh);
    EXPECT_EQ(2, env.dateSortKey);
    EXPECT_STREQ(L"C:\\dates", env.dateFolderHistory[0]);
    EXPECT_STREQ(L"*.log", env.dateExtensions);
    EXPECT_EQ(0, env.dateAccessed);
    const int32_t sortLow[10] = {1, 0, 1, -1, 0, 1, 0};
    pane->ExecDialogCommandFromMacro(kCmdFileListByDate, dates, sortLow);
    EXPECT_EQ(0, env.dateSortKey);
}

// ---------------------------------------------------------------------------------------
// The hand-over and the continuation

TEST_F(DialogCommandPaneTest, TheHandOverUpwardSearchesFromTheEndOfTheText)
{
    Load(pane, L"abc\r\nabc");
    CEnvSettings& env = GetApp().env;
    env.AddSearchHistory(1, L"abc");
    env.searchUpward = 1;
    env.matchCase = 1;
    env.wholeWord = 0;
    env.regularExpression = 0;
    dialog->editWnd = nullptr;
    const UpdateFlags flags = pane->ExecDialogCommand(kCmdContinueSearch, 0, 0);
    EXPECT_EQ(pane->owner->EditWindow(), dialog->editWnd);
    EXPECT_EQ(1u, Selection().selecting);
    EXPECT_EQ(1, Caret().line);
    EXPECT_EQ(0, Caret().index);
    EXPECT_EQ(MakeUpdateFlags(0x800085 | UPD_FOCUS, 0), flags);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(DialogCommandPaneTest, TheReplaceHandOverIsRefusedInReadOnlyMode)
{
    Load(pane, L"abc");
    GetApp().readOnlyMode = 1;
    EXPECT_EQ(MakeUpdateFlags(UPD_FOCUS, 0), pane->ExecDialogCommand(kCmdContinueReplace, 0, 0));
    EXPECT_EQ((std::vector<std::wstring>{L"情報：書き換え禁止モードです"}), BoxTexts());
    EXPECT_EQ(0u, Selection().selecting);
}

TEST_F(DialogCommandPaneTest, AMissContinuesInTheNextTabOfTheFrame)
{
    Load(pane, L"xyz\r\n");
    CEditView* second = NewTabPane(frame);
    ASSERT_NE(nullptr, second);
    Load(second, L"q\r\nabc\r\n");
    dialog->scope = 1;
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    EXPECT_EQ(1u, frame->activeTab);
    EXPECT_EQ(frame->EditWnd(1), dialog->editWnd);
    EXPECT_EQ(1u, second->view->doc->selection.selecting);
    EXPECT_EQ(1, second->view->caret->line);
    EXPECT_EQ(3, second->view->caret->index);
}

TEST_F(DialogCommandPaneTest, WithNoOtherMatchTheCurrentTextIsSearchedAgainFromItsStart)
{
    Load(pane, L"abc\r\nxyz\r\n");
    pane->GetMove()->GoToLine(1, 2);
    ASSERT_NE(nullptr, NewTabPane(frame));
    Load(frame->EditWnd(1)->panes[0], L"qqq\r\n");
    dialog->scope = 1;
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    EXPECT_EQ(0u, frame->activeTab);
    EXPECT_EQ(1u, Selection().selecting);
    EXPECT_EQ(0, Caret().line);
    EXPECT_EQ(3, Caret().index);
}

TEST_F(DialogCommandPaneTest, ScopeZeroNeverLeavesTheText)
{
    Load(pane, L"xyz\r\n");
    ASSERT_NE(nullptr, NewTabPane(frame));
    Load(frame->EditWnd(1)->panes[0], L"abc\r\n");
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ(0u, frame->activeTab);
    EXPECT_EQ(0u, frame->EditWnd(1)->doc->selection.selecting);
}

TEST_F(DialogCommandPaneTest, WithoutTabsAMissContinuesInTheFrameThatHoldsAMatch)
{
    GetApp().fmt.tabMode = 0;
    Load(pane, L"xyz\r\n");
    std::vector<CEditView*> others;
    for (const wchar_t* text : {L"qqq\r\n", L"zz abc\r\n"}) {
        CFrameWnd* other = frames.Create(0, 0, 300, 200);
        ASSERT_NE(nullptr, other);
        others.push_back(NewTabPane(other));
        ASSERT_NE(nullptr, others.back());
        Load(others.back(), text);
    }
    const CEnvSettings& env = GetApp().env;
    dialog->scope = 2;
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{kNotFound}), BoxTexts());
    EXPECT_EQ(0u, others[0]->view->doc->selection.selecting);
    EXPECT_EQ(1u, others[1]->view->doc->selection.selecting);
    EXPECT_EQ(6, others[1]->view->caret->index);
    EXPECT_STREQ(L"abc", env.searchHistory[0]);
}

TEST_F(DialogCommandPaneTest, TheHandOverOpensTheDialogAgainWhenTheSettingSaysSo)
{
    GetApp().fmt.nextWindowSearchDialog = 1;
    Load(pane, L"xyz\r\n");
    ASSERT_NE(nullptr, NewTabPane(frame));
    Load(frame->EditWnd(1)->panes[0], L"abc\r\n");
    dialog->scope = 1;
    dialog->replaceMode = 1;
    pane->ExecDialogCommand(kCmdFindNext, 0, 0);
    EXPECT_EQ(1u, frame->activeTab);
    ASSERT_NE(nullptr, dialog->hDlg);
    wchar_t caption[32] = {};
    ::GetWindowTextW(dialog->hDlg, caption, 32);
    EXPECT_STREQ(L"置換", caption);
    EXPECT_EQ(1u, frame->EditWnd(1)->doc->selection.selecting);
}

}  // namespace
