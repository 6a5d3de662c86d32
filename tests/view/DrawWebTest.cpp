#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "tests/view/PaintFixture.h"
#include "view/CView_Draw_Web.h"
#include "view/CWebBrowser.h"

namespace {

class DrawWebTest : public testing::Test, protected PaintFixture {
protected:
    DrawWebTest() : PaintFixture(2) {}
};

bool IsBrowserMessage(const std::wstring& text)
{
    static const wchar_t* const known[] = {L"atl.dll のロードに失敗しました。", L"ブラウザコントロールの作成に失敗しました。",
                                           L"IUnknown の取得に失敗しました。", L"IWebBrowser2 の取得に失敗しました。",
                                           L"IHTMLDocument2 の取得に失敗しました。"};
    return std::any_of(std::begin(known), std::end(known), [&](const wchar_t* k) { return text == k; });
}

// Without a web engine the part gives the browser up and the pane shows the grey notice.
TEST_F(DrawWebTest, WithoutAWebEngineThePaneShowsTheNotice)
{
    SetText(L"<b>bold</b>\r\ntext");
    CView_Draw_Web part(::GetModuleHandleW(nullptr), editWindow, &doc);
    ASSERT_NE(nullptr, part.hWnd);
    EXPECT_EQ(nullptr, part.Browser());
    for (const RecordedBox& box : calls.boxes) {
        EXPECT_TRUE(IsBrowserMessage(box.text));
    }
    calls.boxes.clear();
    ::ShowWindow(paneWindow, SW_SHOWNOACTIVATE);
    ::InvalidateRect(paneWindow, nullptr, FALSE);
    part.Paint(paneWindow);
    RECT update = {};
    EXPECT_FALSE(::GetUpdateRect(paneWindow, &update, FALSE));
    HDC buffer = part.BackBuffer();
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(RGB(128, 128, 128), ::GetPixel(buffer, 3, 3));
    EXPECT_EQ(RGB(128, 128, 128), ::GetPixel(buffer, 390, 290));
    bool ink = false;
    for (int y = 16; y < 40 && !ink; ++y) {
        for (int x = 16; x < 200 && !ink; ++x) {
            ink = ::GetPixel(buffer, x, y) != RGB(128, 128, 128);
        }
    }
    EXPECT_TRUE(ink) << "the notice is written at (16, 16)";
    EXPECT_TRUE(calls.boxes.empty());
    ::DestroyWindow(part.hWnd);
    EXPECT_EQ(nullptr, part.BackBuffer());
}

TEST_F(DrawWebTest, AModuleWithoutTheHostEntryPointsCountsAsNotLoaded)
{
    const CWebBrowser::AtlModule table[] = {{L"no-such-atl-module.dll", L"AtlAxWinNone"},
                                            {L"kernel32.dll", L"AtlAxWinKernel"}};
    CWebBrowser browser;
    EXPECT_FALSE(browser.LoadAtl(table, 2));
    EXPECT_EQ(nullptr, browser.Module());
    EXPECT_TRUE(browser.HostClass().empty());
}

TEST_F(DrawWebTest, AtlModulesAreLoadedFromTheSystemFolderOnly)
{
    // A copy of a system library in the program's folder must not stand in for it: the
    // module that loads is the one in the system folder.
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    CWebBrowser browser;
    if (!browser.LoadAtl(CWebBrowser::kAtlModules, 6)) {
        GTEST_SKIP() << "no ATL host in this system";
    }
    wchar_t loaded[MAX_PATH] = {};
    ::GetModuleFileNameW(browser.Module(), loaded, MAX_PATH);
    EXPECT_EQ(0, ::_wcsnicmp(system, loaded, wcslen(system))) << "loaded from the system folder";
    EXPECT_FALSE(browser.HostClass().empty());
}

}  // namespace
