#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/CEnvSettings.h"
#include "core/CGlobal.h"
#include "core/UpdateFlags.h"
#include "macro/CMacro.h"
#include "shell/AppMessages.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameRecord.h"
#include "shell/CFrameWnd.h"
#include "tests/shell/AppFrames.h"
#include "tests/support/RecordingSystemCalls.h"

namespace {

std::wstring ProgramFile(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    return std::wstring(dir) + name;
}

std::wstring ItemText(HMENU menu, int position)
{
    wchar_t text[400] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 400, MF_BYPOSITION);
    return text;
}

// A frame made as the program makes it: its menus, toolbar and status bar. The signatures
// file of the program folder is removed before and after, so the frame writes the defaults.
class FrameBarsOfAFrameTest : public testing::Test {
protected:
    FrameBarsOfAFrameTest() { ::DeleteFileW(ProgramFile(L"署名.ini").c_str()); }
    ~FrameBarsOfAFrameTest() override { ::DeleteFileW(ProgramFile(L"署名.ini").c_str()); }

    RecordingSystemCalls calls_;
    ScopedFrames frames_;
};

TEST_F(FrameBarsOfAFrameTest, ANewFrameHasItsMenusWithKeyTextsAndTheDefaultSignatures)
{
    CFrameWnd* frame = frames_.Create(0, 0, 600, 400);
    ASSERT_NE(nullptr, frame);
    ::ShowWindow(frame->hWnd, SW_HIDE);
    ASSERT_NE(nullptr, frame->menuBar);
    EXPECT_EQ(frame->menuBar, ::GetMenu(frame->hWnd));
    EXPECT_NE(nullptr, GetApp().accelerators);
    EXPECT_EQ(7, ::GetMenuItemCount(frame->menuBar));
    const HMENU edit = ::GetSubMenu(frame->menuBar, 1);
    EXPECT_EQ(L"やり直す(&R)\tCtrl+Y", ItemText(edit, 1));
    EXPECT_EQ(L"上書き保存(&S)\tCtrl+S", ItemText(::GetSubMenu(frame->menuBar, 0), 6));

    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(ProgramFile(L"署名.ini").c_str()));
    const HMENU tools = ::GetSubMenu(frame->menuBar, 4);
    const HMENU signatures = ::GetSubMenu(tools, 6);
    ASSERT_EQ(2, ::GetMenuItemCount(signatures));
    EXPECT_EQ(L"署名(&S)", ItemText(signatures, 0));
    EXPECT_EQ(L"関数(&F)", ItemText(signatures, 1));
    EXPECT_EQ(L"マクロによる署名(&M)", ItemText(::GetSubMenu(tools, 7), 0));

    ASSERT_NE(nullptr, frame->contextMenu);
    EXPECT_EQ(L"元に戻す(&U)\tCtrl+Z", ItemText(::GetSubMenu(frame->contextMenu, 0), 0));
}

TEST_F(FrameBarsOfAFrameTest, ANewFrameHasItsToolbarAndStatusBar)
{
    CFrameWnd* frame = frames_.Create(0, 0, 600, 400);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(frame->record->toolbar);
    ASSERT_TRUE(frame->record->statusBar);
    const HWND toolbar = ::GetDlgItem(frame->hWnd, 207);
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ(static_cast<LRESULT>(frame->toolBar.buttons.size()), ::SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    EXPECT_FALSE(frame->toolBar.buttons.empty());
    const HWND status = ::GetDlgItem(frame->hWnd, 208);
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(5, ::SendMessageW(status, SB_GETPARTS, 0, 0));
    wchar_t text[64] = {};
    ::SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"ステータスバー", text);
}

// The pictures of the toolbar's image list, each drawn on the button face.
std::vector<std::vector<COLORREF>> ToolbarPictures(HWND toolbar)
{
    std::vector<std::vector<COLORREF>> pictures;
    const auto images = reinterpret_cast<HIMAGELIST>(::SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
    int width = 0;
    int height = 0;
    if (!images || !::ImageList_GetIconSize(images, &width, &height)) {
        return pictures;
    }
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    const HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    for (int i = 0; i < ::ImageList_GetImageCount(images); ++i) {
        const RECT all = {0, 0, width, height};
        ::FillRect(memory, &all, face);
        ::ImageList_Draw(images, i, memory, 0, 0, ILD_TRANSPARENT);
        std::vector<COLORREF> picture;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture.push_back(::GetPixel(memory, x, y));
            }
        }
        pictures.push_back(picture);
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pictures;
}

TEST_F(FrameBarsOfAFrameTest, EveryToolbarButtonHasAPictureOfItsOwnAndItsCommandAsTip)
{
    CFrameWnd* frame = frames_.Create(0, 0, 600, 400);
    ASSERT_NE(nullptr, frame);
    const HWND toolbar = frame->toolBar.hWnd;
    ASSERT_NE(nullptr, toolbar);
    const auto pictures = ToolbarPictures(toolbar);
    ASSERT_EQ(18u, pictures.size());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (size_t i = 0; i < pictures.size(); ++i) {
        int drawn = 0;
        for (COLORREF pixel : pictures[i]) {
            drawn += pixel != face ? 1 : 0;
        }
        // A picture, not a dot: at least a fifth of a 16 x 16 button.
        EXPECT_GT(drawn, 50) << "image " << i;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(pictures[j], pictures[i]) << "images " << j << " and " << i;
        }
    }

    // The tip the toolbar's tooltip asks the frame for: the command's menu text.
    const HWND tips = reinterpret_cast<HWND>(::SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, tips);
    EXPECT_NE(0, ::GetWindowLongW(toolbar, GWL_STYLE) & TBSTYLE_TOOLTIPS);
    struct Tip {
        UINT command;
        const wchar_t* text;
    };
    const Tip expected[] = {{10101, L"新規"},       {10102, L"開く"},           {10107, L"上書き保存"},
                            {10301, L"検索"},       {10140, L"印刷プレビュー"}, {10401, L"マクロ記録開始／終了"},
                            {10402, L"マクロ再生"}, {10351, L"ブラウザで開く"}};
    for (const Tip& tip : expected) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = tips;
        info.hdr.idFrom = tip.command;
        info.hdr.code = TTN_GETDISPINFOW;
        ::SendMessageW(frame->hWnd, WM_NOTIFY, tip.command, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(nullptr, info.lpszText);
        EXPECT_STREQ(tip.text, info.lpszText);
    }
}

TEST_F(FrameBarsOfAFrameTest, TheMacroButtonsShowTheRecording)
{
    CFrameWnd* frame = frames_.Create(0, 0, 600, 400);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1, frame->NewTab());
    ASSERT_NE(nullptr, GetApp().macro);
    const HWND toolbar = frame->toolBar.hWnd;
    auto recordChecked = [&] { return ::SendMessageW(frame->toolBar.hWnd, TB_ISBUTTONCHECKED, 10401, 0) != 0; };
    auto playEnabled = [&] { return ::SendMessageW(frame->toolBar.hWnd, TB_ISBUTTONENABLED, 10402, 0) != 0; };
    ASSERT_NE(nullptr, toolbar);
    EXPECT_FALSE(recordChecked());
    EXPECT_TRUE(playEnabled());
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10401, 0);
    EXPECT_TRUE(recordChecked());
    EXPECT_FALSE(playEnabled());
    // A toolbar made again while recording shows it too.
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10361, 0);
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10361, 0);
    ASSERT_NE(nullptr, frame->toolBar.hWnd);
    EXPECT_TRUE(recordChecked());
    EXPECT_FALSE(playEnabled());
    ::SendMessageW(frame->hWnd, WM_COMMAND, 10401, 0);
    EXPECT_FALSE(recordChecked());
    EXPECT_TRUE(playEnabled());
}

TEST_F(FrameBarsOfAFrameTest, TheEditAreaLiesBetweenToolbarAndStatusBar)
{
    CFrameWnd* frame = frames_.Create(0, 0, 600, 400);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1, frame->NewTab());
    RECT client = {};
    ::GetClientRect(frame->hWnd, &client);
    ::SendMessageW(frame->hWnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    RECT area = {};
    ::GetWindowRect(frame->EditWnd(0)->hWnd, &area);
    ::MapWindowPoints(nullptr, frame->hWnd, reinterpret_cast<POINT*>(&area), 2);
    EXPECT_EQ(frame->toolBar.height + (frame->TabMode() ? 27 : 0), area.top);
    EXPECT_EQ(client.bottom - frame->statusBar.height, area.bottom);
    EXPECT_GT(frame->toolBar.height, 0);
    EXPECT_GT(frame->statusBar.height, 0);
}

TEST_F(FrameBarsOfAFrameTest, ATabMessageFromAnotherThreadIsIgnored)
{
    CFrameWnd* frame = frames_.Create(0, 0, 600, 400);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1, frame->NewTab());
    ASSERT_EQ(1, frame->NewTab());
    const CEditWnd* first = frame->EditWnd(0);
    std::atomic<bool> sent{false};
    std::thread other([&] {
        ::SendMessageW(frame->hWnd, WM_APP_TAB, CMD_TAB_REORDER, MAKELPARAM(0, 1));
        sent = true;
    });
    while (!sent) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
    other.join();
    EXPECT_EQ(first, frame->EditWnd(0));
    // The same message from this thread moves the tab.
    ::SendMessageW(frame->hWnd, WM_APP_TAB, CMD_TAB_REORDER, MAKELPARAM(0, 1));
    EXPECT_EQ(first, frame->EditWnd(1));
}

}  // namespace

namespace {

TEST_F(FrameBarsOfAFrameTest, TheMenuUpdateListsAFileJustAddedToTheHistory)
{
    CFrameWnd* frame = frames_.Create(0, 0, 600, 400);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1, frame->NewTab());
    CEnvSettings& env = GetApp().env;
    const CEnvSettings saved = env;
    env.AddFileHistory(L"C:\\履歴\\new.txt");
    frame->EditWnd(0)->UpdateBits(UPD_MENUS, 0);
    const HMENU recent = ::GetSubMenu(::GetSubMenu(frame->menuBar, 0), 8);
    ASSERT_GE(::GetMenuItemCount(recent), 1);
    EXPECT_EQ(L"C:\\履歴\\new.txt", ItemText(recent, 0));
    EXPECT_EQ(10110u, ::GetMenuItemID(recent, 0));
    EXPECT_EQ(frame->menuBar, ::GetMenu(frame->hWnd));
    env = saved;
}

}  // namespace

namespace {

std::wstring StoredTabMode()
{
    wchar_t value[16] = {};
    ::GetPrivateProfileStringW(L"標準", L"タブモード", L"", value, 16, ProgramFile(L"書式設定.ini").c_str());
    return value;
}

TEST_F(FrameBarsOfAFrameTest, SwitchingTabModeOffAndOnSplitsAndGathersTheTabs)
{
    CApp& app = GetApp();
    ASSERT_TRUE(app.frames.empty());
    const int savedMode = app.fmt.tabMode;
    app.fmt.tabMode = 1;
    CFrameWnd* frame = frames_.Create(0, 0, 600, 400);
    ASSERT_NE(nullptr, frame);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(1, frame->NewTab());
    }
    CEditWnd* tabs[3] = {frame->EditWnd(0), frame->EditWnd(1), frame->EditWnd(2)};

    ::SendMessageW(frame->hWnd, WM_COMMAND, 10455, 0);
    EXPECT_EQ(0, app.fmt.tabMode);
    EXPECT_EQ(L"0", StoredTabMode());
    ASSERT_EQ(3u, app.frames.size());
    for (size_t i = 0; i < app.frames.size(); ++i) {
        ASSERT_EQ(1, app.frames[i]->TabCount()) << i;
        EXPECT_FALSE(::IsWindowVisible(app.frames[i]->tabStrip.hWnd)) << i;
    }
    EXPECT_EQ(tabs[0], frame->EditWnd(0));
    EXPECT_EQ(tabs[1], app.frames[1]->EditWnd(0));
    EXPECT_EQ(tabs[2], app.frames[2]->EditWnd(0));

    ::SendMessageW(app.frames[2]->hWnd, WM_COMMAND, 10455, 0);
    EXPECT_EQ(1, app.fmt.tabMode);
    EXPECT_EQ(L"1", StoredTabMode());
    ASSERT_EQ(3, frame->TabCount());
    EXPECT_EQ(tabs[0], frame->EditWnd(0));
    EXPECT_EQ(tabs[1], frame->EditWnd(1));
    EXPECT_EQ(tabs[2], frame->EditWnd(2));
    EXPECT_EQ(3, static_cast<int>(::SendMessageW(frame->tabStrip.hWnd, TCM_GETITEMCOUNT, 0, 0)));
    EXPECT_TRUE(::IsWindowVisible(frame->tabStrip.hWnd));
    app.DestroyQueuedFrames(nullptr);
    EXPECT_EQ(1u, app.frames.size());
    app.fmt.tabMode = savedMode;
}

}  // namespace
