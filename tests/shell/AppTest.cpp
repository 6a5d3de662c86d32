#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "core/CD2DContext.h"
#include "core/CIniEnv.h"
#include "macro/CMacro.h"
#include "shell/CApp.h"
#include "shell/CFrameWnd.h"
#include "shell/MessageLoop.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(AppObjectTest, BuildingItRunsNoStartUp)
{
    CApp app;
    EXPECT_NE(nullptr, app.macro);
    EXPECT_FALSE(app.macro->IsRecording());
    EXPECT_EQ(nullptr, app.d2d);
    EXPECT_TRUE(app.frames.empty());
    EXPECT_EQ(1, app.insertMode);
    EXPECT_EQ(0, app.readOnlyMode);
    EXPECT_EQ(6, app.caretMarginRows);
    EXPECT_EQ(10, app.scrollInfoBarWidth);
    EXPECT_EQ(10, app.keyRepeatThreshold);
    EXPECT_EQ(5000, app.reformatThreshold);
    EXPECT_NE(nullptr, app.cursors[CApp::kArrowCursor]);
    EXPECT_NE(nullptr, app.cursors[CApp::kHandCursor]);
}

TEST(AppObjectTest, StartUpMakesTheDirect2DContextWithTheRenderingValuesOfTheFormatSettings)
{
    CApp app;
    app.Startup();
    ASSERT_NE(nullptr, app.d2d);
    // The factories come when a Direct2D document first needs them, not at start-up.
    EXPECT_FALSE(app.d2d->factory);
    EXPECT_TRUE(app.d2d->EnsureCreated());
    EXPECT_TRUE(app.d2d->factory);
    EXPECT_TRUE(app.d2d->writeFactory);
    EXPECT_EQ(static_cast<UINT32>(app.fmt.renderingMode), app.d2d->renderingMode);
    EXPECT_FLOAT_EQ(app.fmt.gamma, app.d2d->gamma);
    EXPECT_FLOAT_EQ(app.fmt.contrast, app.d2d->enhancedContrast);
    EXPECT_FLOAT_EQ(app.fmt.clearTypeLevel, app.d2d->clearTypeLevel);
    // Without "拡張子別設定.ini" the switches keep their defaults.
    EXPECT_EQ(1, app.extensionApply);
    EXPECT_EQ(0, app.extensionReadFormat);
    EXPECT_EQ(1, app.extensionInitOnFormat);
    CD2DContext* const context = app.d2d;
    app.Startup();  // a second call changes nothing
    EXPECT_EQ(context, app.d2d);
}

// The environment settings file of the test program's folder, put back as it was.
class EnvironmentFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        wchar_t module[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        path = module;
        path = path.substr(0, path.find_last_of(L'\\') + 1) + L"環境設定.ini";
        existed = Exists();
        if (existed) {
            saved = ReadFileBytes(path);
        }
    }
    void TearDown() override
    {
        if (existed) {
            WriteFileBytes(path, saved);
        } else {
            ::DeleteFileW(path.c_str());
        }
    }
    bool Exists() const { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::wstring path;
    bool existed = false;
    std::string saved;
};

TEST_F(EnvironmentFileTest, AnApplicationThatNeverStartedWritesNoSettings)
{
    ::DeleteFileW(path.c_str());
    {
        CApp app;
        wcscpy(app.env.searchHistory[0], L"書かれない");
        app.Shutdown();
    }
    EXPECT_FALSE(Exists());
}

TEST_F(EnvironmentFileTest, TheRunningEditorWritesItsSettingsOnceAtTheEnd)
{
    ::DeleteFileW(path.c_str());
    {
        CApp app;
        app.Startup();
        EXPECT_FALSE(Exists());
        wcscpy(app.env.searchHistory[0], L"最後の検索");
        app.Shutdown();
        ASSERT_TRUE(Exists());
        ::DeleteFileW(path.c_str());
    }
    // The destructor after Shutdown writes nothing more.
    EXPECT_FALSE(Exists());

    CEnvSettings read;
    {
        CApp app;
        app.Startup();
        wcscpy(app.env.searchHistory[0], L"最後の検索");
    }
    CIniEnv file;
    file.SetPath(path.c_str());
    file.Read(read);
    EXPECT_STREQ(L"最後の検索", read.searchHistory[0]);
}

TEST(AppObjectTest, RegistersTheWindowClassesOfTheStringTable)
{
    RegisterProgramClasses();
    const CApp& app = GetApp();
    EXPECT_STREQ(L"タルベルエディタ", app.title);
    const wchar_t* const names[] = {L"VINTREL",    L"EDITWND",      L"EDITVIEW",      L"PRT_PREVIEW",
                                    L"PANELWND",   L"OUTLINE_VIEW", L"BOOKMARK_VIEW", L"SCROLL_INFO_VIEW",
                                    L"Complement", L"QuickHint",    L"PropSheet"};
    for (int i = 0; i < CApp::kWindowClassCount; ++i) {
        EXPECT_STREQ(names[i], app.windowClassNames[i]) << i;
    }
    struct Expected {
        const wchar_t* name;
        UINT style;
        int windowExtra;
        bool icon;
    };
    const Expected classes[] = {
        {L"VINTREL", CS_HREDRAW | CS_VREDRAW, 8, true},
        {L"EDITVIEW", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, 0, false},
        {L"PRT_PREVIEW", CS_HREDRAW | CS_VREDRAW, 0, true},
        {L"OUTLINE_VIEW", CS_HREDRAW | CS_VREDRAW, 8, false},
        {L"QuickHint", CS_HREDRAW | CS_VREDRAW, 0, false},
    };
    for (const Expected& expected : classes) {
        WNDCLASSEXW info = {};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(::GetClassInfoExW(app.hInstance, expected.name, &info)) << static_cast<const void*>(expected.name);
        EXPECT_EQ(expected.style, info.style);
        EXPECT_EQ(expected.windowExtra, info.cbWndExtra);
        EXPECT_EQ(expected.icon, info.hIcon != nullptr);
        EXPECT_EQ(&CWnd::StaticWndProc, info.lpfnWndProc);
    }
    // The property sheet registers its own class.
    WNDCLASSEXW sheet = {};
    sheet.cbSize = sizeof(sheet);
    EXPECT_FALSE(::GetClassInfoExW(app.hInstance, L"PropSheet", &sheet));
    EXPECT_NE(nullptr, app.cursors[CApp::kMarginCursor]);
}

TEST(AppObjectTest, CreateFrameListsAHiddenFrameWindow)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    const size_t before = app.frames.size();
    const int open = app.FramesOpen();
    ASSERT_EQ(1, app.CreateFrame());
    ASSERT_EQ(before + 1, app.frames.size());
    CFrameWnd* frame = app.frames.back();
    // ScopedFrames cleans up the frames it made only; this one is closed here.
    wchar_t className[32] = {};
    ::GetClassNameW(frame->hWnd, className, 32);
    EXPECT_STREQ(L"VINTREL", className);
    EXPECT_FALSE(::IsWindowVisible(frame->hWnd));
    EXPECT_EQ(open + 1, app.FramesOpen());
    EXPECT_TRUE(app.IsFrameWindow(frame->hWnd));
    EXPECT_EQ(static_cast<int>(before), app.FrameIndex(frame));

    ::SendMessageW(frame->hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(nullptr, frame->hWnd);
    // Queued, not deleted inside its own window procedure.
    EXPECT_EQ(static_cast<int>(before), app.FrameIndex(frame));
    EXPECT_NE(app.framesToDestroy.end(), std::find(app.framesToDestroy.begin(), app.framesToDestroy.end(), frame));
    EXPECT_EQ(open, app.FramesOpen());
    app.DestroyQueuedFrames(nullptr);
    EXPECT_EQ(before, app.frames.size());
    EXPECT_TRUE(app.framesToDestroy.empty());
    DiscardQuitMessage();
}

TEST(AppObjectTest, CreateFrameRefusesWithFiftyEditWindowsOpen)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    const size_t before = app.frames.size();
    app.openEditWindows = CApp::kMaxEditWindows;
    RecordingSystemCalls calls;
    EXPECT_EQ(0, app.CreateFrame());
    app.openEditWindows = 0;
    EXPECT_EQ(before, app.frames.size());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"これ以上、ウィンドウを開くことは出来ません=2011", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), calls.boxes[0].type);
}

// Frames that were closed give their place back: a run that has made and closed fifty frames
// still makes more. Fifty open frames refuse the next one, with a box at every refusal.
TEST(AppObjectTest, TheLimitOfFramesCountsTheFramesOpen)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    const int openBefore = app.FramesOpen();
    RecordingSystemCalls calls;
    for (int made = 0; made < CApp::kMaxFrames + 1; ++made) {
        CFrameWnd* frame = frames.Create();
        ASSERT_NE(nullptr, frame) << made;
        ::SendMessageW(frame->hWnd, WM_CLOSE, 0, 0);
        app.DestroyQueuedFrames(nullptr);
        DiscardQuitMessage();
    }
    EXPECT_TRUE(calls.boxes.empty());

    for (int made = openBefore; made < CApp::kMaxFrames; ++made) {
        ASSERT_NE(nullptr, frames.Create()) << made;
    }
    EXPECT_EQ(CApp::kMaxFrames, app.FramesOpen());
    for (int refusal = 1; refusal <= 2; ++refusal) {
        EXPECT_EQ(nullptr, frames.Create());
        ASSERT_EQ(static_cast<size_t>(refusal), calls.boxes.size());
        EXPECT_EQ(L"これ以上、ウィンドウを開くことは出来ません=2012", calls.boxes.back().text);
    }
    EXPECT_EQ(CApp::kMaxFrames, app.FramesOpen());
}

TEST(AppObjectTest, FrameDisablingNests)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    CFrameWnd* first = frames.Create(0, 0, 200, 100);
    CFrameWnd* second = frames.Create(220, 0, 200, 100);
    ASSERT_TRUE(first && second);

    app.EnableAllFrames(FALSE);  // a property sheet
    EXPECT_FALSE(::IsWindowEnabled(first->hWnd));
    EXPECT_FALSE(::IsWindowEnabled(second->hWnd));
    app.EnableAllFrames(FALSE);  // a message box inside it
    app.EnableAllFrames(TRUE);
    EXPECT_FALSE(::IsWindowEnabled(first->hWnd));
    EXPECT_EQ(1, app.FramesDisabled());
    app.EnableAllFrames(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(first->hWnd));
    EXPECT_TRUE(::IsWindowEnabled(second->hWnd));
    app.EnableAllFrames(TRUE);  // unmatched: no effect, no negative count
    EXPECT_EQ(0, app.FramesDisabled());
    EXPECT_TRUE(::IsWindowEnabled(first->hWnd));
}

TEST(AppObjectTest, AFrameDisabledOnItsOwnStaysDisabledWhenAllAreEnabledAgain)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    CFrameWnd* previewed = frames.Create(0, 0, 200, 100);
    CFrameWnd* other = frames.Create(220, 0, 200, 100);
    ASSERT_TRUE(previewed && other);

    app.EnableFrame(FALSE, previewed->hWnd);  // the print preview of this frame
    EXPECT_FALSE(::IsWindowEnabled(previewed->hWnd));
    EXPECT_TRUE(::IsWindowEnabled(other->hWnd));
    app.EnableAllFrames(FALSE);  // a message box while the preview is up
    app.EnableAllFrames(TRUE);
    EXPECT_FALSE(::IsWindowEnabled(previewed->hWnd));
    EXPECT_TRUE(::IsWindowEnabled(other->hWnd));
    app.EnableFrame(TRUE, previewed->hWnd);
    EXPECT_TRUE(::IsWindowEnabled(previewed->hWnd));
    app.EnableFrame(FALSE, nullptr);  // no such frame: nothing
    EXPECT_TRUE(::IsWindowEnabled(previewed->hWnd));
}

// Records whether the frame was enabled while each box was up.
class FrameStateCalls : public RecordingSystemCalls {
public:
    explicit FrameStateCalls(HWND frame) : frame_(frame) {}
    int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        enabledDuringBox.push_back(::IsWindowEnabled(frame_) != FALSE);
        return RecordingSystemCalls::MessageBoxW(owner, text, caption, type);
    }
    std::vector<bool> enabledDuringBox;

private:
    HWND frame_;
};

TEST(AppObjectTest, MessageBoxFDisablesTheFramesWhileItIsShown)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    CFrameWnd* frame = frames.Create();
    ASSERT_NE(nullptr, frame);
    FrameStateCalls calls(frame->hWnd);
    calls.QueueAnswer(IDYES);
    EXPECT_EQ(IDYES, app.MessageBoxF(frame->hWnd, MB_YESNO, L"タルベルエディタ", L"%ls=%d", L"確認：保存しますか", 7));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"確認：保存しますか=7", calls.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), calls.boxes[0].type);
    ASSERT_EQ(1u, calls.enabledDuringBox.size());
    EXPECT_FALSE(calls.enabledDuringBox[0]);
    EXPECT_TRUE(::IsWindowEnabled(frame->hWnd));
    EXPECT_EQ(0, app.FramesDisabled());
}

TEST(AppObjectTest, WithOneFrameThatFrameIsActive)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    ASSERT_TRUE(app.frames.empty());
    ASSERT_NE(nullptr, frames.Create());
    EXPECT_EQ(0, app.GetActiveFrameIndex());
}

TEST(AppObjectTest, WithoutFramesNoFrameIsActive)
{
    ASSERT_TRUE(GetApp().frames.empty());
    RecordingSystemCalls calls;
    EXPECT_EQ(-1, GetApp().GetActiveFrameIndex());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"アクティブなメインウィンドウが存在しません", calls.boxes[0].text);
}

// A frame that notes whether it is deleted while its window procedure runs.
class WatchedFrame : public CFrameWnd {
public:
    ~WatchedFrame() override
    {
        deleted = true;
        deletedInsideWndProc = depth > 0;
    }
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ++depth;
        const LRESULT result = CFrameWnd::WndProc(window, message, wParam, lParam);
        --depth;
        return result;
    }
    static inline int depth = 0;
    static inline bool deleted = false;
    static inline bool deletedInsideWndProc = false;
};

TEST(AppObjectTest, AClosedFrameIsDeletedByTheMessageLoopAfterItsMessage)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    auto* frame = new WatchedFrame;
    ASSERT_NE(nullptr, frame->hWnd);
    app.AddFrame(frame);
    ::PostMessageW(frame->hWnd, WM_CLOSE, 0, 0);
    // The closed frame was the last window: its destruction posts the quit message.
    EXPECT_EQ(0, RunMessageLoop(app));
    EXPECT_TRUE(WatchedFrame::deleted);
    EXPECT_FALSE(WatchedFrame::deletedInsideWndProc);
    EXPECT_EQ(-1, app.FrameIndex(frame));
    EXPECT_TRUE(app.framesToDestroy.empty());
}

TEST(AppObjectTest, DestroyQueuedFramesSparesTheGivenFrame)
{
    ScopedFrames frames;
    CApp& app = GetApp();
    CFrameWnd* spared = frames.Create();
    CFrameWnd* other = frames.Create();
    ASSERT_TRUE(spared && other);
    ::DestroyWindow(spared->hWnd);
    app.QueueFrameDestroy(spared);
    app.QueueFrameDestroy(other);
    app.DestroyQueuedFrames(spared);
    EXPECT_EQ(0, app.FrameIndex(spared));
    EXPECT_EQ(-1, app.FrameIndex(other));
    ASSERT_EQ(1u, app.framesToDestroy.size());
    EXPECT_EQ(spared, app.framesToDestroy[0]);
    app.DestroyQueuedFrames(nullptr);
    EXPECT_EQ(-1, app.FrameIndex(spared));
    DiscardQuitMessage();
}

}  // namespace
