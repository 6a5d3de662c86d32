#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/CEditDoc.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/FaultVolumes.h"
#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserActions.h"

namespace {

// A drop handle as the shell hands it over: DROPFILES followed by the wide paths, each
// zero-terminated, and one more zero.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths)
{
    size_t units = 1;
    for (const std::wstring& path : paths) {
        units += path.size() + 1;
    }
    const HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* out = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::wstring& path : paths) {
        std::memcpy(out, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        out += path.size() + 1;
    }
    ::GlobalUnlock(memory);
    return memory;
}

class FrameDropFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedTabMode_ = GetApp().fmt.tabMode;
        GetApp().fmt.tabMode = 1;
        frame = frames.Create(0, 0, 500, 400);
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(1, frame->NewTab());
        first = WriteText(L"first.txt", "one");
        second = WriteText(L"second.txt", "two");
    }

    void TearDown() override
    {
        // Frames that a drop made are not the fixture's: they go here.
        CApp& app = GetApp();
        for (CFrameWnd* made : std::vector<CFrameWnd*>(app.frames)) {
            if (made == frame) {
                continue;
            }
            app.frames.erase(std::find(app.frames.begin(), app.frames.end(), made));
            app.framesToDestroy.erase(std::remove(app.framesToDestroy.begin(), app.framesToDestroy.end(), made),
                                      app.framesToDestroy.end());
            if (made->hWnd && ::IsWindow(made->hWnd)) {
                ::DestroyWindow(made->hWnd);
            }
            delete made;
        }
        DiscardQuitMessage();
        GetApp().fmt.tabMode = savedTabMode_;
    }

    std::wstring WriteText(const wchar_t* name, const char* bytes)
    {
        const std::wstring path = folder.Path(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    void Drop(CFrameWnd& target, const std::vector<std::wstring>& paths)
    {
        ::SendMessageW(target.hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
    }

    RecordingSystemCalls calls;
    ScopedFrames frames;
    TempFolder folder;
    CFrameWnd* frame = nullptr;
    std::wstring first;
    std::wstring second;

private:
    int savedTabMode_ = 0;
};

TEST_F(FrameDropFilesTest, InTabModeEachFileOpensInANewTabOfThisFrame)
{
    Drop(*frame, {first, second});
    ASSERT_EQ(3, frame->TabCount());
    EXPECT_EQ(L"one", DocumentText(*frame->Document(1)));
    EXPECT_EQ(L"two", DocumentText(*frame->Document(2)));
    EXPECT_EQ(first, std::wstring(frame->Document(1)->path));
    EXPECT_EQ(second, std::wstring(frame->Document(2)->path));
    // The last file is in front, and both are in the history, the last first.
    EXPECT_EQ(2u, frame->activeTab);
    EXPECT_EQ(second, std::wstring(GetApp().env.fileHistory[0]));
    EXPECT_EQ(first, std::wstring(GetApp().env.fileHistory[1]));
    EXPECT_TRUE(calls.boxes.empty());
    EXPECT_EQ(1u, GetApp().frames.size());
}

TEST_F(FrameDropFilesTest, WithoutTabModeEachFileOpensInAFrameOfItsOwn)
{
    GetApp().fmt.tabMode = 0;
    Drop(*frame, {first, second});
    CApp& app = GetApp();
    ASSERT_EQ(3u, app.frames.size());
    EXPECT_EQ(1, frame->TabCount());
    for (size_t i = 1; i < 3; ++i) {
        ASSERT_EQ(1, app.frames[i]->TabCount()) << i;
        EXPECT_TRUE(::IsWindowVisible(app.frames[i]->hWnd)) << i;
    }
    EXPECT_EQ(L"one", DocumentText(*app.frames[1]->Document(0)));
    EXPECT_EQ(L"two", DocumentText(*app.frames[2]->Document(0)));
}

TEST_F(FrameDropFilesTest, AFileThatIsOpenAlreadyIsBroughtForwardNotOpenedAgain)
{
    Drop(*frame, {first});
    ASSERT_EQ(2, frame->TabCount());
    frame->tabStrip.SetCurSelNotify(0);
    Drop(*frame, {first});
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(1u, frame->activeTab);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"警告：指定されたファイルは現在開かれています", calls.boxes[0].text);
}

TEST_F(FrameDropFilesTest, AFolderIsOpenedInTheShellAndLoadsNothing)
{
    Drop(*frame, {folder.Dir()});
    EXPECT_EQ(1, frame->TabCount());
    ASSERT_EQ(1u, calls.shellCalls.size());
    EXPECT_EQ(L"explore", calls.shellCalls[0].verb);
    EXPECT_EQ(folder.Dir(), calls.shellCalls[0].file);
    EXPECT_EQ(SW_SHOWNORMAL, calls.shellCalls[0].show);
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FrameDropFilesTest, AFolderTheShellCannotOpenIsReportedAndTheOtherFilesStillOpen)
{
    calls.shellResult = 2;
    Drop(*frame, {folder.Dir(), first});
    ASSERT_FALSE(calls.boxes.empty());
    EXPECT_EQ(L"エラー：ファイルが開けませんでした", calls.boxes.back().text);
    EXPECT_EQ(2, frame->TabCount());
    EXPECT_EQ(L"one", DocumentText(*frame->Document(1)));
}

// Six files dropped with room for two more edit windows: two open, the limit is told once,
// and the other four are not tried (each would have shown the same box).
class FrameDropLimitTest : public FrameDropFilesTest {
protected:
    void DropBeyondTheLimit(int tabMode, const wchar_t* limitText)
    {
        GetApp().fmt.tabMode = tabMode;
        std::vector<std::wstring> paths;
        for (int i = 0; i < 6; ++i) {
            paths.push_back(WriteText((L"many" + std::to_wstring(i) + L".txt").c_str(), "x"));
        }
        CApp& app = GetApp();
        const int taken = CApp::kMaxEditWindows - 2 - app.openEditWindows;
        app.openEditWindows += taken;
        const size_t framesBefore = app.frames.size();
        const int tabsBefore = frame->TabCount();
        Drop(*frame, paths);
        app.openEditWindows -= taken;
        ASSERT_EQ(1u, calls.boxes.size()) << "the limit is told once";
        EXPECT_EQ(limitText, calls.boxes[0].text);
        int opened = 0;
        for (CFrameWnd* each : app.frames) {
            for (int tab = 0; tab < each->TabCount(); ++tab) {
                opened += std::count(paths.begin(), paths.end(), each->Document(tab)->path) > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(2, opened);
        EXPECT_EQ(tabMode ? tabsBefore + 2 : tabsBefore, frame->TabCount());
        EXPECT_EQ(tabMode ? framesBefore : framesBefore + 2, app.frames.size() - app.framesToDestroy.size());
    }
};

TEST_F(FrameDropLimitTest, InTabModeTheTabLimitIsToldOnce)
{
    DropBeyondTheLimit(1, L"これ以上、ウィンドウを開けません");
}

TEST_F(FrameDropLimitTest, WithAFramePerFileTheWindowLimitIsToldOnce)
{
    DropBeyondTheLimit(0, L"これ以上、ウィンドウを開くことは出来ません=2011");
}

TEST_F(FrameDropFilesTest, ADroppedPathLongerThanMaxPathOpensWhole)
{
    const std::wstring path = MakeLongFolder(folder.Dir(), 300) + L"long.txt";
    WriteFileBytes(path, "long");
    Drop(*frame, {path});
    ASSERT_EQ(2, frame->TabCount());
    EXPECT_EQ(path, frame->Document(1)->path);
    EXPECT_EQ(L"long", DocumentText(*frame->Document(1)));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(FrameDropFilesTest, TheFrameAcceptsDroppedFiles)
{
    EXPECT_NE(0, ::GetWindowLongPtrW(frame->hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

}  // namespace
