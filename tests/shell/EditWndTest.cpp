#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "core/CGlobal.h"
#include "core/CMyString.h"
#include "core/CommandIds.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ProgressDialogWatch.h"
#include "tests/support/RecordingSystemCalls.h"
#include "view/CEditView.h"
#include "win/CDialog.h"

namespace {

std::wstring WindowText(HWND window)
{
    wchar_t text[600] = {};
    ::GetWindowTextW(window, text, 600);
    return text;
}

std::wstring TabText(const CFrameWnd& frame, int tab)
{
    wchar_t text[300] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 300;
    ::SendMessageW(frame.tabStrip.hWnd, TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    return text;
}

RECT PaneRect(const CEditWnd& edit, int position)
{
    RECT rect = {};
    ::GetWindowRect(edit.panes[position]->hWnd, &rect);
    ::MapWindowPoints(nullptr, edit.hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A frame with one new tab, large enough to split both ways.
class EditWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frames.Create(0, 0, 640, 480);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        edit = frame->EditWnd(0);
        ASSERT_NE(nullptr, edit);
    }

    void Resize(int width, int height) { ::MoveWindow(edit->hWnd, 0, 0, width, height, TRUE); }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    CFrameWnd* frame = nullptr;
    CEditWnd* edit = nullptr;
};

TEST_F(EditWndTest, ANewTabHasOnePaneAndTheCaptionsOfANewDocument)
{
    const int serial = edit->doc->serial;
    EXPECT_EQ(serial, CFrameWnd::newTabsMade);
    EXPECT_EQ(1, edit->PaneCount());
    ASSERT_NE(nullptr, edit->panes[0]);
    EXPECT_EQ(edit->panes[0], edit->activePane);
    wchar_t className[32] = {};
    ::GetClassNameW(edit->panes[0]->hWnd, className, 32);
    EXPECT_STREQ(L"EDITVIEW", className);
    EXPECT_EQ(edit->hWnd, ::GetParent(edit->panes[0]->hWnd));
    EXPECT_EQ(frame->hWnd, ::GetParent(edit->hWnd));
    EXPECT_EQ(L"タルベルエディタ - 新規" + std::to_wstring(serial), WindowText(frame->hWnd));
    EXPECT_EQ(L"新規" + std::to_wstring(serial) + L"\u2610", TabText(*frame, 0));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(EditWndTest, AModifiedDocumentShowsAStarInBothCaptions)
{
    const std::wstring number = std::to_wstring(edit->doc->serial);
    edit->doc->undoList.lost = 1;
    edit->UpdateBits(UPD_CAPTION, 0);
    EXPECT_EQ(L"タルベルエディタ - 新規" + number + L"*", WindowText(frame->hWnd));
    EXPECT_EQ(L"新規" + number + L"*\u2610", TabText(*frame, 0));
}

TEST_F(EditWndTest, TheInactiveTabEndsInAnIdeographicSpace)
{
    ASSERT_EQ(1, frame->NewTab());
    edit->UpdateBits(UPD_ALLCAPTIONS, 0);
    EXPECT_EQ(L'\u2610', TabText(*frame, 0).back());
    EXPECT_EQ(L'\u3000', TabText(*frame, 1).back());
    EXPECT_EQ(0u, frame->activeTab);
}

TEST_F(EditWndTest, SplitsIntoUpToFourPanes)
{
    Resize(400, 300);
    edit->SplitTopBottom();
    ASSERT_EQ(2, edit->PaneCount());
    ASSERT_TRUE(edit->panes[1]);
    EXPECT_EQ((300 - 5) / 2, edit->splitY);
    edit->SplitLeftRight();
    ASSERT_EQ(4, edit->PaneCount());
    EXPECT_EQ((400 - 5) / 2, edit->splitX);

    const int left = edit->splitX;
    const int upper = edit->splitY;
    const RECT expected[4] = {
        {0, 0, left, upper},
        {0, upper + 5, left, 300},
        {left + 5, 0, 400, upper},
        {left + 5, upper + 5, 400, 300},
    };
    for (int i = 0; i < 4; ++i) {
        const RECT actual = PaneRect(*edit, i);
        EXPECT_EQ(expected[i].left, actual.left) << i;
        EXPECT_EQ(expected[i].top, actual.top) << i;
        EXPECT_EQ(expected[i].right, actual.right) << i;
        EXPECT_EQ(expected[i].bottom, actual.bottom) << i;
    }
}

TEST_F(EditWndTest, TheSplitCommandsUnsplitAgain)
{
    Resize(400, 300);
    ::SendMessageW(edit->hWnd, WM_COMMAND, kCmdSplitTopBottom, 0);
    ::SendMessageW(edit->hWnd, WM_COMMAND, kCmdSplitLeftRight, 0);
    ASSERT_EQ(4, edit->PaneCount());
    ::SendMessageW(edit->hWnd, WM_COMMAND, kCmdSplitTopBottom, 0);
    EXPECT_EQ(2, edit->PaneCount());
    EXPECT_EQ(-1, edit->splitY);
    EXPECT_TRUE(edit->panes[0] && edit->panes[2]);
    ::SendMessageW(edit->hWnd, WM_COMMAND, kCmdSplitLeftRight, 0);
    EXPECT_EQ(1, edit->PaneCount());
    EXPECT_EQ(edit->panes[0], edit->activePane);
}

TEST_F(EditWndTest, AWindowUnder150PixelsIsNotSplit)
{
    Resize(149, 149);
    edit->SplitTopBottom();
    edit->SplitLeftRight();
    EXPECT_EQ(1, edit->PaneCount());
    EXPECT_EQ(-1, edit->splitX);
    EXPECT_EQ(-1, edit->splitY);
}

struct RemovalCase {
    const char* name;
    int splitX;  // bar position given after the window was split both ways
    int splitY;
    int activeBefore;  // position of the active pane before
    int panesAfter;
    bool leftRightKept;  // pane 2 exists afterwards
    bool topBottomKept;  // pane 1 exists afterwards
    int activeAfter;     // position of the active pane after
    int survivorBefore;  // position the pane now at 0 had before
};

const RemovalCase kRemovals[] = {
    {"LowerRowUnder50", 197, 300 - 5 - 49, 1, 2, true, false, 0, 0},
    {"UpperRowUnder50", 197, 49, 3, 2, true, false, 2, 1},
    {"RightColumnUnder50", 400 - 5 - 49, 147, 2, 2, false, true, 0, 0},
    {"LeftColumnUnder50", 49, 147, 1, 2, false, true, 1, 2},
    {"BothUnder50", 30, 30, 0, 1, false, false, 0, 3},
    {"RowsOf50Stay", 197, 50, 0, 4, true, true, 0, 0},
};

class PaneRemovalTest : public EditWndTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(PaneRemovalTest, APartUnder50PixelsDisappears)
{
    const RemovalCase& c = GetParam();
    Resize(400, 300);
    edit->SplitTopBottom();
    edit->SplitLeftRight();
    ASSERT_EQ(4, edit->PaneCount());
    CEditView* before[4] = {edit->panes[0], edit->panes[1], edit->panes[2], edit->panes[3]};
    edit->activePane = before[c.activeBefore];
    edit->splitX = c.splitX;
    edit->splitY = c.splitY;
    ::SendMessageW(edit->hWnd, WM_SIZE, 0, MAKELPARAM(400, 300));

    EXPECT_EQ(c.panesAfter, edit->PaneCount());
    EXPECT_EQ(c.leftRightKept, edit->panes[2] != nullptr);
    EXPECT_EQ(c.topBottomKept, edit->panes[1] != nullptr);
    EXPECT_EQ(before[c.survivorBefore], edit->panes[0]);
    EXPECT_EQ(edit->panes[c.activeAfter], edit->activePane);
    // What remains fills the window.
    const RECT first = PaneRect(*edit, 0);
    EXPECT_EQ(0, first.left);
    EXPECT_EQ(0, first.top);
    if (c.panesAfter == 1) {
        EXPECT_EQ(400, first.right);
        EXPECT_EQ(300, first.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PaneRemovalTest, testing::ValuesIn(kRemovals),
                         [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST_F(EditWndTest, DraggingTheBarToTheEdgeRemovesTheRow)
{
    Resize(400, 300);
    edit->SplitTopBottom();
    ASSERT_EQ(2, edit->PaneCount());
    const int bar = edit->splitY + 2;
    ::SendMessageW(edit->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, bar));
    EXPECT_FALSE(::IsWindowVisible(edit->panes[0]->hWnd));
    ::SendMessageW(edit->hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 280));
    ::SendMessageW(edit->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 280));
    EXPECT_EQ(1, edit->PaneCount());
    EXPECT_EQ(-1, edit->splitY);
    EXPECT_TRUE(::IsWindowVisible(edit->panes[0]->hWnd));
}

TEST_F(EditWndTest, DraggingTheBarMovesTheSplit)
{
    Resize(400, 300);
    edit->SplitTopBottom();
    ::SendMessageW(edit->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, edit->splitY + 1));
    ::SendMessageW(edit->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(100, edit->splitY);
    EXPECT_EQ(2, edit->PaneCount());
    EXPECT_EQ(100, PaneRect(*edit, 0).bottom);
    EXPECT_EQ(105, PaneRect(*edit, 1).top);
}

TEST_F(EditWndTest, APressBesideTheBarsStartsNoDrag)
{
    Resize(400, 300);
    edit->SplitTopBottom();
    const int split = edit->splitY;
    ::SendMessageW(edit->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, split - 1));
    ::SendMessageW(edit->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
    EXPECT_EQ(split, edit->splitY);
    EXPECT_TRUE(::IsWindowVisible(edit->panes[1]->hWnd));
}

TEST_F(EditWndTest, TheWebRendererRemovesEverySplitAndRefusesNewOnes)
{
    Resize(400, 300);
    edit->SplitTopBottom();
    edit->SplitLeftRight();
    ::SendMessageW(edit->hWnd, WM_COMMAND, kCmdRendererWeb, 0);
    EXPECT_EQ(2, edit->doc->format.renderer);
    EXPECT_EQ(1, edit->PaneCount());
    edit->SplitTopBottom();
    EXPECT_EQ(1, edit->PaneCount());
    ::SendMessageW(edit->hWnd, WM_COMMAND, kCmdRendererGdi, 0);
    EXPECT_EQ(1, edit->doc->format.renderer);
}

TEST_F(EditWndTest, AReplacedDocumentLosesItsSplit)
{
    Resize(400, 300);
    edit->SplitTopBottom();
    ASSERT_EQ(2, edit->PaneCount());
    edit->UpdateBits(UPD_DOCUMENT, 0);
    EXPECT_EQ(1, edit->PaneCount());
}

TEST_F(EditWndTest, ASecondPaneAtATakenPlaceIsReported)
{
    EXPECT_EQ(0, edit->CreateView(0));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"ＰＧエラー：すでにビュー[0]は作成されています", calls.boxes[0].text);
    EXPECT_EQ(0, edit->CreateView(4));
    EXPECT_EQ(1, edit->PaneCount());
}

TEST_F(EditWndTest, EditWindowsAreCounted)
{
    const int open = GetApp().openEditWindows;
    ASSERT_EQ(1, frame->NewTab());
    EXPECT_EQ(open + 1, GetApp().openEditWindows);
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdCloseTab, 0);
    EXPECT_EQ(open, GetApp().openEditWindows);
}

}  // namespace

namespace {

TEST_F(EditWndTest, TheBackupTimerWritesTheDocumentIntoTheProgramsBackFolder)
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    const std::wstring backFolder = std::wstring(folder) + L"back\\";
    const std::wstring file = backFolder + (GetApp().env.commonBackupName ? L"tarvel.bak" : L"無題.bak");
    ::DeleteFileW(file.c_str());
    ::SendMessageW(edit->hWnd, WM_TIMER, CEditWnd::kBackupTimerId, 0);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(file.c_str()));
    ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW(backFolder.c_str());
}

}  // namespace

namespace {

class ReformatProgressTest : public EditWndTest, public testing::WithParamInterface<int> {};

TEST_P(ReformatProgressTest, ShowsItsProgressOnlyAbove5000Rows)
{
    const int rows = GetParam();
    CEditDoc& doc = *edit->doc;
    doc.Reset(L"C:\\data\\big.txt");
    std::wstring text;
    for (int i = 1; i < rows; ++i) {
        text += L"line\r\n";
    }
    CMyString source;
    source.Append(BasicString<wchar_t>(text.data(), text.data() + text.size()));
    doc.SetText(source);
    doc.InitLineStates();
    ASSERT_EQ(rows, doc.rowsTotal);

    // Nothing the layout depends on has changed: no line is laid out again, and nothing shown.
    {
        ProgressDialogWatch unchanged;
        edit->UpdateBits(UPD_DOCUMENT | UPD_REFORMAT, 0);
        EXPECT_TRUE(ProgressDialogWatch::Seen().empty());
    }

    // A new wrap width, and a clock that makes the work look long.
    ULONGLONG now = 0;
    calls.tickCount = [&now] { return now += 1000; };
    doc.format.wrapColumns = 40;
    ProgressDialogWatch watch;
    edit->UpdateBits(UPD_DOCUMENT | UPD_REFORMAT, 0);
    calls.tickCount = nullptr;

    if (rows > 5000) {
        ASSERT_EQ(1u, ProgressDialogWatch::Seen().size());
        EXPECT_EQ(L"big.txt", ProgressDialogWatch::Seen()[0]);
    } else {
        EXPECT_TRUE(ProgressDialogWatch::Seen().empty());
    }
    EXPECT_EQ(rows, doc.rowsTotal);
    EXPECT_TRUE(CDialog::ModelessEntries().empty());
    EXPECT_EQ(doc.lines.head, edit->currentLine);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReformatProgressTest, testing::Values(5000, 5001));

}  // namespace

namespace {

bool Checked(HMENU menu, UINT command)
{
    return (::GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

bool Greyed(HMENU menu, UINT command)
{
    return (::GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// A menu bar holding the commands whose states the groups set.
class MenuStateTest : public EditWndTest {
protected:
    void SetUp() override
    {
        EditWndTest::SetUp();
        menu = ::CreateMenu();
        for (UINT command : {kCmdReadOnly, kCmdDelete, kCmdUndo, kCmdCopy, kCmdRendererD2D, kCmdRendererGdi,
                             kCmdRendererWeb, kCmdMacroRecord, kCmdMacroPlay, kCmdSplitTopBottom, kCmdSplitLeftRight,
                             kCmdFirstSignature, kCmdLastSignature}) {
            ::AppendMenuW(menu, MF_STRING, command, L"item");
        }
        frame->menuBar = menu;
    }
    void TearDown() override
    {
        frame->menuBar = nullptr;
        ::DestroyMenu(menu);
        GetApp().readOnlyMode = 0;
    }

    HMENU menu = nullptr;
};

TEST_F(MenuStateTest, OnlyTheRequestedGroupsAreSet)
{
    Resize(400, 300);
    edit->SplitTopBottom();
    EXPECT_TRUE(Checked(menu, kCmdSplitTopBottom));
    ::CheckMenuItem(menu, kCmdSplitTopBottom, MF_BYCOMMAND | MF_UNCHECKED);
    edit->UpdateBits(UPD_MENUSTATE, 0);
    EXPECT_FALSE(Checked(menu, kCmdSplitTopBottom));
    edit->UpdateBits(UPD_MENUSTATE, UPDG_SPLIT);
    EXPECT_TRUE(Checked(menu, kCmdSplitTopBottom));
    EXPECT_FALSE(Checked(menu, kCmdSplitLeftRight));
    ::SendMessageW(edit->hWnd, WM_COMMAND, kCmdRendererGdi, 0);
    EXPECT_FALSE(Checked(menu, kCmdRendererD2D));
    EXPECT_TRUE(Checked(menu, kCmdRendererGdi));
    EXPECT_FALSE(Checked(menu, kCmdRendererWeb));
}

TEST_F(MenuStateTest, ReadOnlyGreysTheTextChangingItems)
{
    GetApp().readOnlyMode = 1;
    edit->UpdateBits(UPD_MENUSTATE, UPDG_READONLY);
    EXPECT_TRUE(Checked(menu, kCmdReadOnly));
    for (UINT command : {kCmdDelete, kCmdUndo, kCmdFirstSignature, kCmdLastSignature}) {
        EXPECT_TRUE(Greyed(menu, command)) << command;
    }
    EXPECT_FALSE(Greyed(menu, kCmdCopy));
    GetApp().readOnlyMode = 0;
    edit->UpdateBits(UPD_MENUSTATE, UPDG_READONLY);
    EXPECT_FALSE(Checked(menu, kCmdReadOnly));
    EXPECT_FALSE(Greyed(menu, kCmdFirstSignature));
    // The items the document decides are as the new, empty document has them.
    EXPECT_TRUE(Greyed(menu, kCmdUndo));
    EXPECT_TRUE(Greyed(menu, kCmdDelete));
}

TEST_F(MenuStateTest, AnEmptyDocumentCannotBeCutOrCopiedAndHasNothingToUndo)
{
    edit->UpdateBits(UPD_LINENUMBERS, 0);
    EXPECT_TRUE(Greyed(menu, kCmdDelete));
    EXPECT_TRUE(Greyed(menu, kCmdCopy));
    EXPECT_TRUE(Greyed(menu, kCmdUndo));
}

// The toolbar's buttons of the edit commands show the state of their menu items: nothing
// to redo greys the redo item and disables the redo button alike.
TEST_F(MenuStateTest, TheToolbarButtonsFollowTheirMenuItems)
{
    for (UINT command : {kCmdRedo, kCmdCut, kCmdPaste}) {
        ::AppendMenuW(menu, MF_STRING, command, L"item");
    }
    frame->record->toolbar = 1;
    if (!frame->toolBar.hWnd) {
        ASSERT_EQ(1, frame->CreateToolbar());
    }
    const UINT commands[] = {kCmdUndo, kCmdRedo, kCmdDelete, kCmdCut, kCmdCopy, kCmdPaste};
    for (UINT command : commands) {
        ASSERT_NE(-1, ::SendMessageW(frame->toolBar.hWnd, TB_COMMANDTOINDEX, command, 0)) << command;
    }
    auto buttonEnabled = [&](UINT command) {
        return ::SendMessageW(frame->toolBar.hWnd, TB_ISBUTTONENABLED, command, 0) != 0;
    };
    auto expectOneState = [&](const char* when) {
        for (UINT command : commands) {
            EXPECT_EQ(!Greyed(menu, command), buttonEnabled(command)) << when << " " << command;
        }
    };
    edit->UpdateBits(UPD_CAPTION, 0);
    expectOneState("new");
    EXPECT_FALSE(buttonEnabled(kCmdRedo));
    EXPECT_FALSE(buttonEnabled(kCmdUndo));
    ::SendMessageW(frame->hWnd, WM_CHAR, L'a', 1);
    edit->UpdateBits(UPD_CAPTION, 0);
    expectOneState("typed");
    EXPECT_TRUE(buttonEnabled(kCmdUndo));
    ::SendMessageW(frame->hWnd, WM_COMMAND, kCmdUndo, 0);
    edit->UpdateBits(UPD_CAPTION, 0);
    expectOneState("undone");
    EXPECT_TRUE(buttonEnabled(kCmdRedo));
    GetApp().readOnlyMode = 1;
    edit->UpdateBits(UPD_MENUSTATE | UPD_CAPTION, UPDG_READONLY);
    expectOneState("read-only");
    EXPECT_FALSE(buttonEnabled(kCmdPaste));
    GetApp().readOnlyMode = 0;
    edit->UpdateBits(UPD_MENUSTATE | UPD_CAPTION, UPDG_READONLY);
    expectOneState("writable");
    EXPECT_TRUE(buttonEnabled(kCmdPaste));
}

TEST_F(MenuStateTest, RecordingAMacroMarksItsItem)
{
    edit->UpdateBits(UPD_MENUSTATE, UPDG_MACRO);
    EXPECT_FALSE(Checked(menu, kCmdMacroRecord));
    EXPECT_FALSE(Greyed(menu, kCmdMacroPlay));
}

}  // namespace

namespace {

TEST_F(EditWndTest, FitWidthSizesTheFrameForTheConfiguredTextArea)
{
    CFmtSettings& settings = GetApp().fmt;
    const CFmtSettings saved = settings;
    settings.clientSizeGiven = 1;
    settings.clientWidth = 500;
    settings.clientHeight = 300;
    edit->UpdateBits(UPD_FITWIDTH, 0);
    RECT client = {};
    ::GetClientRect(edit->hWnd, &client);
    EXPECT_EQ(500, client.right);
    EXPECT_EQ(300, client.bottom);
    settings.clientSizeGiven = 0;
    ::MoveWindow(frame->hWnd, 0, 0, 640, 480, TRUE);
    edit->UpdateBits(UPD_FITWIDTH, 0);
    ::GetClientRect(edit->hWnd, &client);
    EXPECT_NE(500, client.right);
    settings.clientSizeGiven = saved.clientSizeGiven;
    settings.clientWidth = saved.clientWidth;
    settings.clientHeight = saved.clientHeight;
}

}  // namespace
