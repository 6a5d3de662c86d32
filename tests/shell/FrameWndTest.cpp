#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CDocFormat.h"
#include "core/CEditDoc.h"
#include "core/CEnvSettings.h"
#include "core/CommandIds.h"
#include "core/UpdateFlags.h"
#include "macro/CMacro.h"
#include "shell/AppMessages.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "shell/CHandOver.h"
#include "shell/MessageLoop.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindows.h"
#include "view/CEditView.h"

namespace {

int TabItems(const CFrameWnd& frame)
{
    return static_cast<int>(::SendMessageW(frame.tabStrip.hWnd, TCM_GETITEMCOUNT, 0, 0));
}

// Restores a run-wide counter that a test sets.
class ScopedCounter {
public:
    explicit ScopedCounter(int& counter) : counter_(counter), saved_(counter) {}
    ~ScopedCounter() { counter_ = saved_; }

private:
    int& counter_;
    int saved_;
};

class FrameWndTest : public testing::Test {
protected:
    CFrameWnd* MakeFrame(int tabs)
    {
        CFrameWnd* frame = frames.Create(0, 0, 500, 400);
        for (int i = 0; frame && i < tabs; ++i) {
            EXPECT_EQ(1, frame->NewTab());
        }
        return frame;
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
};

TEST_F(FrameWndTest, NewTabsAreAddedAtTheEndWithoutBecomingActive)
{
    CFrameWnd* frame = MakeFrame(3);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(3, frame->TabCount());
    EXPECT_EQ(3, TabItems(*frame));
    EXPECT_EQ(3u, frame->editWnds.size());
    EXPECT_EQ(0u, frame->activeTab);
    EXPECT_TRUE(::IsWindowVisible(frame->EditWnd(0)->hWnd));
    EXPECT_FALSE(::IsWindowVisible(frame->EditWnd(2)->hWnd));
    // Each document is numbered with the run's count of new tabs.
    EXPECT_EQ(frame->Document(0)->serial + 1, frame->Document(1)->serial);
    EXPECT_EQ(frame->Document(1)->serial + 1, frame->Document(2)->serial);
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_EQ(frame->Document(tab), frame->EditWnd(tab)->doc);
        EXPECT_EQ(frame->record.get(), frame->EditWnd(tab)->record);
    }
}

TEST_F(FrameWndTest, TheNextAndPreviousTabCommandsStopAtTheEnds)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(nullptr, frame);
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10454, 0);
    EXPECT_EQ(0u, frame->activeTab);
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10453, 0);
    EXPECT_EQ(1u, frame->activeTab);
    EXPECT_TRUE(::IsWindowVisible(frame->EditWnd(1)->hWnd));
    EXPECT_FALSE(::IsWindowVisible(frame->EditWnd(0)->hWnd));
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10453, 0);
    EXPECT_EQ(1u, frame->activeTab);
}

TEST_F(FrameWndTest, ClosingTheFirstTabActivatesTheNewFirstTab)
{
    CFrameWnd* frame = MakeFrame(3);
    ASSERT_NE(nullptr, frame);
    CEditDoc* second = frame->Document(1);
    EXPECT_EQ(0, frame->CloseTab());
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(2, TabItems(*frame));
    EXPECT_EQ(0u, frame->activeTab);
    EXPECT_EQ(second, frame->ActiveDocument());
    EXPECT_TRUE(::IsWindowVisible(frame->ActiveEditWnd()->hWnd));
}

TEST_F(FrameWndTest, ClosingTheThirdTabActivatesTheSecond)
{
    CFrameWnd* frame = MakeFrame(3);
    ASSERT_NE(nullptr, frame);
    CEditDoc* second = frame->Document(1);
    frame->tabStrip.SetCurSelNotify(2);
    ASSERT_EQ(2u, frame->activeTab);
    frame->CloseTab();
    EXPECT_EQ(1u, frame->activeTab);
    EXPECT_EQ(second, frame->ActiveDocument());
    EXPECT_EQ(1, static_cast<int>(::SendMessageW(frame->tabStrip.hWnd, TCM_GETCURSEL, 0, 0)));
}

TEST_F(FrameWndTest, ClosingTheOnlyTabDestroysTheFrameAndQueuesIt)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    const HWND window = frame->hWnd;
    ::SendMessageW(window, WM_COMMAND, 10456, 0);
    EXPECT_FALSE(::IsWindow(window));
    ASSERT_FALSE(GetApp().framesToDestroy.empty());
    EXPECT_EQ(frame, GetApp().framesToDestroy.back());
    GetApp().DestroyQueuedFrames(nullptr);
    EXPECT_EQ(-1, GetApp().FrameIndex(frame));
    DiscardQuitMessage();
}

TEST_F(FrameWndTest, ExitAllClosesEveryFrameAndTheProgramQuits)
{
    CApp& app = GetApp();
    const int openBefore = app.openEditWindows;
    std::vector<HWND> windows;
    for (int i = 0; i < 3; ++i) {
        CFrameWnd* frame = MakeFrame(i + 1);
        ASSERT_NE(nullptr, frame);
        windows.push_back(frame->hWnd);
    }
    ASSERT_EQ(openBefore + 6, app.openEditWindows);
    ::PostMessageW(windows[1], WM_COMMAND, 10143, 0);
    // The loop deletes each closed frame after the message, and ends with the quit message
    // that the last frame posts.
    EXPECT_EQ(0, RunMessageLoop(app));
    for (HWND window : windows) {
        EXPECT_FALSE(::IsWindow(window));
    }
    EXPECT_EQ(openBefore, app.openEditWindows);
    EXPECT_TRUE(app.framesToDestroy.empty());
    EXPECT_TRUE(calls.boxes.empty());
}

// The numbers of the new documents go on past the limit of tabs: it counts the tabs open, not
// the tabs made in the run, and a number is never given twice.
TEST_F(FrameWndTest, NewDocumentsAreNumberedOnPastAHundredFifty)
{
    ScopedCounter counter(CFrameWnd::newTabsMade);
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    CFrameWnd::newTabsMade = 149;
    EXPECT_EQ(1, frame->NewTab());
    EXPECT_EQ(1, frame->NewTab());
    EXPECT_EQ(150, frame->Document(1)->serial);
    EXPECT_EQ(151, frame->Document(2)->serial);
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(3, frame->TabCount());
    EXPECT_EQ(3, TabItems(*frame));
}

struct NewTabRefusalCase {
    const char* name;
    int editWindowsOpen;
    int tabsOpen;
    const wchar_t* refusal;  // null: the tab is made
};

class NewTabRefusalTest : public testing::TestWithParam<NewTabRefusalCase> {};

TEST_P(NewTabRefusalTest, TheLimitsCountWhatIsOpen)
{
    const NewTabRefusalCase& limit = GetParam();
    const wchar_t* refusal = CFrameWnd::NewTabRefusal(limit.editWindowsOpen, limit.tabsOpen);
    if (!limit.refusal) {
        EXPECT_EQ(nullptr, refusal);
    } else {
        ASSERT_NE(nullptr, refusal);
        EXPECT_STREQ(limit.refusal, refusal);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Limits, NewTabRefusalTest,
    testing::Values(NewTabRefusalCase{"OneTabOpen",            1,  1,   nullptr},
                    NewTabRefusalCase{"FortyNineWindowsOpen",  49, 49,  nullptr},
                    NewTabRefusalCase{"FiftyWindowsOpen",      50, 50,  L"これ以上、ウィンドウを開けません"},
                    NewTabRefusalCase{"HundredFiftyTabsOpen",  10, 150, L"これ以上、ファイルは開けません"},
                    NewTabRefusalCase{"PastTheLimitStillSays", 10, 151, L"これ以上、ファイルは開けません"},
                    NewTabRefusalCase{"WindowsSayFirst",       50, 150, L"これ以上、ウィンドウを開けません"}),
    [](const testing::TestParamInfo<NewTabRefusalCase>& info) { return info.param.name; });
// clang-format on

// A new tab changes nothing that the menus show: the frame keeps its menu bar and its marks.
// A file added to the recent files shows in the menus of the next new tab.
TEST_F(FrameWndTest, ANewTabKeepsTheMenuBarUntilSomethingItShowsChanges)
{
    CEnvSettings& env = GetApp().env;
    std::vector<wchar_t> savedHistory(sizeof(env.fileHistory) / sizeof(wchar_t));
    std::memcpy(savedHistory.data(), env.fileHistory, sizeof(env.fileHistory));
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    const HMENU bar = frame->menuBar;
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(bar, ::GetMenu(frame->hWnd));
    ::CheckMenuItem(bar, kCmdSelectAll, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(1, frame->NewTab());
    EXPECT_EQ(bar, frame->menuBar);
    EXPECT_EQ(bar, ::GetMenu(frame->hWnd));
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), ::GetMenuState(bar, kCmdSelectAll, MF_BYCOMMAND) & MF_CHECKED);

    env.AddFileHistory(L"C:\\最近のファイル.txt");
    EXPECT_EQ(1, frame->NewTab());
    std::memcpy(env.fileHistory, savedHistory.data(), sizeof(env.fileHistory));
    EXPECT_NE(bar, frame->menuBar);
    EXPECT_EQ(frame->menuBar, ::GetMenu(frame->hWnd));
    wchar_t text[MAX_PATH] = {};
    ::GetMenuStringW(frame->menuBar, kCmdFirstRecentFile, text, MAX_PATH, MF_BYCOMMAND);
    EXPECT_STREQ(L"C:\\最近のファイル.txt", text);
}

// The limits counted as the running program counts them, from its start with one new
// document: new documents 2 to 100, each closed again, then 49 more kept open make 50 edit
// windows. The 51st edit window is refused with its box, and so is every later one; a closed
// tab gives its place back, so the 150th and 151st new documents of the run are made.
TEST_F(FrameWndTest, TheLimitsOfEditWindowsAndTabsCountTheTabsOpen)
{
    constexpr WPARAM kCmdNewTab = 10103;
    constexpr WPARAM kCmdCloseTab = 10456;
    ScopedCounter counter(CFrameWnd::newTabsMade);
    CApp& app = GetApp();
    ASSERT_EQ(0, app.openEditWindows) << "an edit window of an earlier test is still open";
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    CFrameWnd::newTabsMade = 1;
    const auto command = [&](WPARAM id) { ::SendMessageW(frame->hWnd, WM_COMMAND, id, 0); };
    for (int made = 1; made < 100; ++made) {
        command(kCmdNewTab);
        ASSERT_EQ(2, frame->TabCount()) << made;
        command(kCmdCloseTab);
        ASSERT_EQ(1, frame->TabCount()) << made;
    }
    for (int tab = 1; tab < 50; ++tab) {
        command(kCmdNewTab);
    }
    EXPECT_EQ(50, frame->TabCount());
    EXPECT_EQ(50, TabItems(*frame));
    EXPECT_EQ(50, app.openEditWindows);
    EXPECT_EQ(50, CFrameWnd::TabsOpen());
    EXPECT_EQ(149, CFrameWnd::newTabsMade);
    EXPECT_TRUE(calls.boxes.empty());

    for (size_t refusal = 1; refusal <= 2; ++refusal) {
        command(kCmdNewTab);
        ASSERT_EQ(refusal, calls.boxes.size());
        EXPECT_EQ(L"これ以上、ウィンドウを開けません", calls.boxes.back().text);
        EXPECT_EQ(L"タルベルエディタ", calls.boxes.back().caption);
        EXPECT_EQ(50, TabItems(*frame));
    }

    for (int serial = 150; serial <= 151; ++serial) {
        command(kCmdCloseTab);
        command(kCmdNewTab);
        EXPECT_EQ(50, TabItems(*frame));
        EXPECT_EQ(serial, frame->Document(49)->serial);
    }
    EXPECT_EQ(2u, calls.boxes.size());
}

// A window's rectangle in its parent's client area.
RECT PlaceInParent(HWND window)
{
    RECT place = {};
    ::GetWindowRect(window, &place);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return ::EqualRect(&a, &b) != FALSE;
}

// However a hidden tab comes to the front after the frame was resized, it fills the edit area
// as the tab that was in front did, and so does its pane.
TEST_F(FrameWndTest, ATabShownAfterAResizeHasTheSizeOfTheTabThatWasInFront)
{
    constexpr WPARAM kCmdNextTab = 10453;
    constexpr WPARAM kCmdCloseTab = 10456;
    const std::vector<std::pair<const char*, std::function<void(CFrameWnd&)>>> ways = {
        {"selected on the strip", [](CFrameWnd& frame) { frame.tabStrip.SetCurSelNotify(2); }},
        {"next tab command", [](CFrameWnd& frame) { ::SendMessageW(frame.hWnd, WM_COMMAND, kCmdNextTab, 0); }},
        {"the tab in front closed",
         [](CFrameWnd& frame) {
             frame.tabStrip.SetCurSelNotify(2);
             ::SendMessageW(frame.hWnd, WM_COMMAND, kCmdCloseTab, 0);
         }},
    };
    for (const auto& [name, show] : ways) {
        SCOPED_TRACE(name);
        CFrameWnd* frame = MakeFrame(3);
        ASSERT_NE(nullptr, frame);
        ::MoveWindow(frame->hWnd, 0, 0, 640, 480, TRUE);
        // A resize to the size the frame has lays the hidden tabs out only when they are shown.
        RECT client = {};
        ::GetClientRect(frame->hWnd, &client);
        ::SendMessageW(frame->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        const RECT tabPlace = PlaceInParent(frame->ActiveEditWnd()->hWnd);
        const RECT panePlace = PlaceInParent(frame->ActiveEditWnd()->panes[0]->hWnd);
        ASSERT_GT(tabPlace.right - tabPlace.left, 400);
        ASSERT_GT(panePlace.bottom - panePlace.top, 300);
        EXPECT_TRUE(frame->EditWnd(2)->sizePending);

        show(*frame);
        CEditWnd* shown = frame->ActiveEditWnd();
        ASSERT_NE(frame->EditWnd(0), shown);
        EXPECT_TRUE(::IsWindowVisible(shown->hWnd));
        EXPECT_TRUE(SameRect(tabPlace, PlaceInParent(shown->hWnd)));
        EXPECT_TRUE(SameRect(panePlace, PlaceInParent(shown->panes[0]->hWnd)));
        EXPECT_FALSE(shown->sizePending);
    }
}

// Counts the WM_SIZE messages with a size (not the empty one of a window being made) and the
// style changes that windows of this thread are sent while it lives.
class SentMessages {
public:
    SentMessages() : hook_(::SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId()))
    {
        sizes_.clear();
        styleChanges_ = 0;
    }
    ~SentMessages() { ::UnhookWindowsHookEx(hook_); }
    bool Installed() const { return hook_ != nullptr; }
    int Sizes(HWND window) const
    {
        const auto found = sizes_.find(window);
        return found == sizes_.end() ? 0 : found->second;
    }
    int StyleChanges() const { return styleChanges_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent && sent->message == WM_SIZE && sent->lParam != 0) {
            ++sizes_[sent->hwnd];
        }
        if (code == HC_ACTION && sent && sent->message == WM_STYLECHANGED) {
            ++styleChanges_;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline std::map<HWND, int> sizes_;
    static inline int styleChanges_ = 0;
    HHOOK hook_;
};

// The frame's and the panes' styles follow the settings; a style that is already right is not
// set again, as every set sends the window its style messages.
TEST_F(FrameWndTest, WindowStylesFollowTheSettingsAndOnlyAChangeIsSet)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(nullptr, frame);
    ScopedCounter fixed(GetApp().fmt.fixedWindowSize);
    const HWND firstPane = frame->EditWnd(0)->panes[0]->hWnd;
    const HWND secondPane = frame->EditWnd(1)->panes[0]->hWnd;
    const LONG_PTR secondStyle = ::GetWindowLongPtrW(secondPane, GWL_STYLE);
    const LONG_PTR secondExStyle = ::GetWindowLongPtrW(secondPane, GWL_EXSTYLE);
    SentMessages messages;
    ASSERT_TRUE(messages.Installed());
    frame->ApplyWindowStyles();
    EXPECT_EQ(0, messages.StyleChanges());

    GetApp().fmt.fixedWindowSize = 1;
    CDocFormat& format = frame->Document(0)->format;
    format.borderLine = format.borderLine ? 0 : 1;
    format.extendedEdge = format.extendedEdge ? 0 : 1;
    frame->ApplyWindowStyles();
    EXPECT_EQ(3, messages.StyleChanges());
    EXPECT_EQ(0, ::GetWindowLongPtrW(frame->hWnd, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_EQ(format.borderLine != 0, (::GetWindowLongPtrW(firstPane, GWL_STYLE) & WS_BORDER) != 0);
    EXPECT_EQ(format.extendedEdge != 0, (::GetWindowLongPtrW(firstPane, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
    EXPECT_EQ(secondStyle, ::GetWindowLongPtrW(secondPane, GWL_STYLE));
    EXPECT_EQ(secondExStyle, ::GetWindowLongPtrW(secondPane, GWL_EXSTYLE));

    GetApp().fmt.fixedWindowSize = 0;
    frame->ApplyWindowStyles();
    EXPECT_EQ(4, messages.StyleChanges());
    EXPECT_EQ(WS_THICKFRAME | WS_MAXIMIZEBOX,
              ::GetWindowLongPtrW(frame->hWnd, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX));
}

// A tab that comes or goes changes nothing of the tab in front, which keeps its layout; a new
// tab is laid out once, as the frame places it, and a resize lays the tab in front out again.
TEST_F(FrameWndTest, ATabThatComesOrGoesLeavesTheTabInFrontAsItWasLaidOut)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    const HWND front = frame->ActiveEditWnd()->hWnd;
    const RECT tabPlace = PlaceInParent(front);
    ASSERT_GT(tabPlace.right - tabPlace.left, 100);
    {
        SentMessages sizes;
        ASSERT_TRUE(sizes.Installed());
        EXPECT_EQ(1, frame->NewTab());
        EXPECT_EQ(1, frame->NewTab());
        EXPECT_EQ(0, sizes.Sizes(front));
        for (int tab = 1; tab < 3; ++tab) {
            EXPECT_EQ(1, sizes.Sizes(frame->EditWnd(tab)->hWnd)) << tab;
            EXPECT_TRUE(SameRect(tabPlace, PlaceInParent(frame->EditWnd(tab)->hWnd))) << tab;
        }
    }
    {
        SentMessages sizes;
        frame->tabStrip.SetCurSelNotify(2);
        EXPECT_EQ(frame->EditWnd(2), frame->ActiveEditWnd());
        EXPECT_EQ(0, frame->CloseTab());
        ASSERT_EQ(frame->EditWnd(1), frame->ActiveEditWnd());
        EXPECT_EQ(0, sizes.Sizes(frame->EditWnd(1)->hWnd));
        EXPECT_TRUE(SameRect(tabPlace, PlaceInParent(frame->EditWnd(1)->hWnd)));
        EXPECT_TRUE(::IsWindowVisible(frame->EditWnd(1)->hWnd));
    }
    {
        SentMessages sizes;
        const HWND shown = frame->ActiveEditWnd()->hWnd;
        ::MoveWindow(frame->hWnd, 0, 0, 640, 480, TRUE);
        EXPECT_EQ(1, sizes.Sizes(shown));
        RECT client = {};
        ::GetClientRect(frame->hWnd, &client);
        ::SendMessageW(frame->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        EXPECT_EQ(2, sizes.Sizes(shown));
        EXPECT_GT(PlaceInParent(shown).right - PlaceInParent(shown).left, tabPlace.right - tabPlace.left);
    }
}

TEST_F(FrameWndTest, FiftyOpenEditWindowsRefuseANewTab)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    ScopedCounter counter(GetApp().openEditWindows);
    GetApp().openEditWindows = 50;
    EXPECT_EQ(0, frame->NewTab());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"これ以上、ウィンドウを開けません", calls.boxes[0].text);
    EXPECT_EQ(1, frame->TabCount());
}

// Makes every creation of an edit window on this thread fail while it lives.
class EditWindowCreationFails {
public:
    EditWindowCreationFails() : hook_(::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId())) {}
    ~EditWindowCreationFails() { ::UnhookWindowsHookEx(hook_); }
    bool Installed() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
            const wchar_t* name = create->lpcs->lpszClass;
            if (!IS_INTRESOURCE(name) && std::wstring(name) == L"EDITWND") {
                return 1;
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook_;
};

TEST_F(FrameWndTest, ANewTabWhoseWindowFailsLeavesNothingBehind)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    const int made = CFrameWnd::newTabsMade;
    const int open = GetApp().openEditWindows;
    {
        EditWindowCreationFails failing;
        ASSERT_TRUE(failing.Installed());
        EXPECT_EQ(0, frame->NewTab());
    }
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エディットウィンドウを作成出来ませんでした", calls.boxes[0].text);
    EXPECT_EQ(1, frame->TabCount());
    EXPECT_EQ(1, TabItems(*frame));
    EXPECT_EQ(1u, frame->record->documents.size());
    EXPECT_EQ(made, CFrameWnd::newTabsMade);
    EXPECT_EQ(open, GetApp().openEditWindows);
    EXPECT_EQ(1, frame->NewTab());
}

TEST_F(FrameWndTest, ADisabledFrameRefusesToCloseButKeepsItsLayout)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    CApp& app = GetApp();
    app.EnableAllFrames(FALSE);
    ::SendMessageW(frame->hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(frame->hWnd));
    EXPECT_EQ(1, frame->TabCount());
    ::MoveWindow(frame->hWnd, 0, 0, 420, 330, TRUE);
    RECT client = {};
    ::GetClientRect(frame->hWnd, &client);
    RECT edit = {};
    ::GetWindowRect(frame->ActiveEditWnd()->hWnd, &edit);
    EXPECT_EQ(client.right, edit.right - edit.left);
    app.EnableAllFrames(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
}

TEST_F(FrameWndTest, AHandOverDuringAModalDialogIsOpenedWhenItEnds)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    CApp& app = GetApp();
    CFrameWnd::handOversReceived.clear();
    CHandOver handOver = CHandOver::ForProgram();
    TempFolder folder;
    WriteFileBytes(folder.Path(L"a.txt"), "a");
    const std::wstring text = L"\"" + folder.Path(L"a.txt") + L"\"";
    {
        HANDLE file = ::CreateFileW(handOver.Path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
        ::CloseHandle(file);
    }
    app.EnableAllFrames(FALSE);
    ::SendMessageW(frame->hWnd, WM_APP_CMDLINE, 0, 0);
    // The second start deletes the file as soon as the send returns.
    ::DeleteFileW(handOver.Path().c_str());
    PumpMessages();
    EXPECT_TRUE(CFrameWnd::handOversReceived.empty());
    app.EnableAllFrames(TRUE);
    PumpMessages();
    ASSERT_EQ(1u, CFrameWnd::handOversReceived.size());
    EXPECT_EQ(text, CFrameWnd::handOversReceived[0]);
    // The named file was opened in a new tab.
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ(folder.Path(L"a.txt"), std::wstring(frame->Document(1)->path));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FrameWndTest, AMissingHandOverFileIsReported)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    CFrameWnd::handOversReceived.clear();
    ::DeleteFileW(CHandOver::ForProgram().Path().c_str());
    ::SendMessageW(frame->hWnd, WM_APP_CMDLINE, 0, 0);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"コマンドライン.iniが開けませんでした", calls.boxes[0].text);
    EXPECT_TRUE(CFrameWnd::handOversReceived.empty());
}

TEST_F(FrameWndTest, EndingTheSessionWithUnchangedDocumentsIsAllowed)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(TRUE, ::SendMessageW(frame->hWnd, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(2, frame->TabCount());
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

TEST_F(FrameWndTest, ReorderingMovesTheTabItsDocumentAndItsWindowTogether)
{
    CFrameWnd* frame = MakeFrame(3);
    ASSERT_NE(nullptr, frame);
    frame->ActiveEditWnd()->UpdateBits(UPD_ALLCAPTIONS, 0);
    CEditDoc* first = frame->Document(0);
    CEditWnd* firstWnd = frame->EditWnd(0);
    const std::wstring firstCaption = TabText(*frame, 0);
    ::SendMessageW(frame->hWnd, WM_APP_TAB, CMD_TAB_REORDER, MAKELPARAM(0, 2));
    EXPECT_EQ(first, frame->Document(2));
    EXPECT_EQ(firstWnd, frame->EditWnd(2));
    EXPECT_EQ(firstCaption, TabText(*frame, 2));
    EXPECT_EQ(2u, frame->activeTab);
    EXPECT_EQ(2, static_cast<int>(::SendMessageW(frame->tabStrip.hWnd, TCM_GETCURSEL, 0, 0)));
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_EQ(frame->Document(tab), frame->EditWnd(tab)->doc);
    }
}

TEST_F(FrameWndTest, ATabMovedOutGoesToTheFrameItWasDroppedOn)
{
    CFrameWnd* source = MakeFrame(2);
    CFrameWnd* target = MakeFrame(1);
    ASSERT_TRUE(source && target);
    CEditDoc* moved = source->ActiveDocument();
    CEditWnd* movedWnd = source->ActiveEditWnd();
    const int open = GetApp().openEditWindows;
    ::SendMessageW(source->hWnd, WM_APP_TAB, CMD_TAB_MOVE_OUT, reinterpret_cast<LPARAM>(target->hWnd));
    EXPECT_EQ(1, source->TabCount());
    EXPECT_EQ(1, TabItems(*source));
    ASSERT_EQ(2, target->TabCount());
    EXPECT_EQ(2, TabItems(*target));
    EXPECT_EQ(moved, target->Document(1));
    EXPECT_EQ(movedWnd, target->EditWnd(1));
    EXPECT_EQ(1u, target->activeTab);
    EXPECT_EQ(target, movedWnd->frame);
    EXPECT_EQ(target->record.get(), movedWnd->record);
    EXPECT_EQ(target->hWnd, ::GetParent(movedWnd->hWnd));
    EXPECT_TRUE(::IsWindowVisible(movedWnd->hWnd));
    EXPECT_EQ(open, GetApp().openEditWindows);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FrameWndTest, TheLastTabMovedOutToNoFrameMakesANewFrameAndClosesItsOwn)
{
    CFrameWnd* source = MakeFrame(1);
    ASSERT_NE(nullptr, source);
    const HWND sourceWindow = source->hWnd;
    CEditWnd* movedWnd = source->ActiveEditWnd();
    const size_t framesBefore = GetApp().frames.size();
    ::SendMessageW(sourceWindow, WM_APP_TAB, CMD_TAB_MOVE_OUT, 0);
    ASSERT_EQ(framesBefore + 1, GetApp().frames.size());
    CFrameWnd* made = GetApp().frames.back();
    EXPECT_EQ(1, made->TabCount());
    EXPECT_EQ(movedWnd, made->EditWnd(0));
    EXPECT_FALSE(::IsWindow(sourceWindow));
    // The new frame is the test's to clean up, like the ones it made itself.
    GetApp().DestroyQueuedFrames(nullptr);
    ::DestroyWindow(made->hWnd);
    GetApp().frames.pop_back();
    delete made;
    DiscardQuitMessage();
}

struct ArrangeCase {
    const char* name;
    int frames;
    int columns;
    int rows;
};

const ArrangeCase kTiles[] = {
    {"FiveFramesInThreeColumnsAndTwoRows", 5, 3, 2},
    {"ElevenFramesInFourColumnsAndThreeRows", 11, 4, 3},
    {"FourFramesInASquare", 4, 2, 2},
};

RECT WindowRect(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

class TileTest : public FrameWndTest, public testing::WithParamInterface<ArrangeCase> {};

TEST_P(TileTest, TilesTheFramesInRowsAndColumns)
{
    const ArrangeCase& c = GetParam();
    std::vector<CFrameWnd*> made;
    for (int i = 0; i < c.frames; ++i) {
        made.push_back(frames.Create(10, 10, 300, 200));
        ASSERT_NE(nullptr, made.back());
    }
    ASSERT_EQ(static_cast<size_t>(c.frames), GetApp().frames.size());
    RECT work = {};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const int width = (work.right - work.left) / c.columns;
    const int height = (work.bottom - work.top) / c.rows;
    ::SendMessageW(made[0]->hWnd, WM_COMMAND, 10460, 0);
    for (int i = 0; i < c.frames; ++i) {
        const RECT rect = WindowRect(made[static_cast<size_t>(i)]->hWnd);
        EXPECT_EQ((i % c.columns) * width, rect.left) << i;
        EXPECT_EQ((i / c.columns) * height, rect.top) << i;
        EXPECT_EQ(width, rect.right - rect.left) << i;
        EXPECT_EQ(height, rect.bottom - rect.top) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TileTest, testing::ValuesIn(kTiles),
                         [](const testing::TestParamInfo<ArrangeCase>& info) { return std::string(info.param.name); });

TEST_F(FrameWndTest, StackingAndSideBySideShareTheWorkArea)
{
    CFrameWnd* a = frames.Create(10, 10, 300, 200);
    CFrameWnd* b = frames.Create(20, 20, 300, 200);
    ASSERT_TRUE(a && b);
    RECT work = {};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const int width = work.right - work.left;
    const int height = work.bottom - work.top;
    ::SendMessageW(a->hWnd, WM_COMMAND, 10457, 0);
    EXPECT_EQ(height / 2, WindowRect(b->hWnd).top);
    EXPECT_EQ(width, WindowRect(b->hWnd).right - WindowRect(b->hWnd).left);
    ::SendMessageW(a->hWnd, WM_COMMAND, 10458, 0);
    EXPECT_EQ(width / 2, WindowRect(b->hWnd).left);
    EXPECT_EQ(0, WindowRect(b->hWnd).top);
    EXPECT_EQ(height, WindowRect(b->hWnd).bottom - WindowRect(b->hWnd).top);
}

TEST_F(FrameWndTest, CascadingStartsOverAfterTenFrames)
{
    std::vector<CFrameWnd*> made;
    for (int i = 0; i < 12; ++i) {
        made.push_back(frames.Create(30, 30, 300, 200));
        ASSERT_NE(nullptr, made.back());
    }
    ::SendMessageW(made[0]->hWnd, WM_COMMAND, 10459, 0);
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);
    EXPECT_EQ(0, WindowRect(made[0]->hWnd).left);
    EXPECT_EQ(3 * step, WindowRect(made[3]->hWnd).top);
    EXPECT_EQ(0, WindowRect(made[10]->hWnd).left);
    EXPECT_EQ(0, WindowRect(made[10]->hWnd).top);
    EXPECT_EQ(step, WindowRect(made[11]->hWnd).left);
    EXPECT_EQ(300, WindowRect(made[11]->hWnd).right - WindowRect(made[11]->hWnd).left);
}

TEST_F(FrameWndTest, TheTopmostCommandToggles)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10461, 0);
    EXPECT_EQ(1, frame->record->topmost);
    EXPECT_NE(0, ::GetWindowLongPtrW(frame->hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10461, 0);
    EXPECT_EQ(0, frame->record->topmost);
    EXPECT_EQ(0, ::GetWindowLongPtrW(frame->hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(FrameWndTest, TheMacroEngineFollowsTheActiveTab)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, GetApp().macro);
    frame->tabStrip.SetCurSelNotify(1);
    EXPECT_EQ(frame->EditWnd(1), GetApp().macro->data.targetEditWnd);
    frame->CloseTab();
    EXPECT_EQ(frame->EditWnd(0), GetApp().macro->data.targetEditWnd);
    frame->CloseTab();
    EXPECT_EQ(nullptr, GetApp().macro->data.targetEditWnd);
    DiscardQuitMessage();
}

TEST_F(FrameWndTest, WhenTheFirstFrameGoesTheOthersShowNoBookmarkPage)
{
    CFrameWnd* first = MakeFrame(1);
    CFrameWnd* second = MakeFrame(1);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first, GetApp().frames.front());
    first->record->bookmark = 1;
    second->record->bookmark = 1;
    ::SendMessageW(first->hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, second->record->bookmark);
}

TEST_F(FrameWndTest, TheAboutBoxIsOwnedByTheFrame)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(nullptr, frame);
    HWND owner = nullptr;
    CModalDriver driver({[&] {
        const HWND box = FindThreadWindow(L"#32770");
        if (!box) {
            return false;
        }
        owner = ::GetWindow(box, GW_OWNER);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    }});
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10509, 0);
    EXPECT_FALSE(driver.bailedOut);
    TakeQuitMessage();
    EXPECT_EQ(frame->hWnd, owner);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
}

}  // namespace
