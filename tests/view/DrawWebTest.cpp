#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "core/ComPtr.h"
#include "tests/view/PaintFixture.h"
#include "view/CView_Draw_Web.h"
#include "view/CWebBrowser.h"
#include "view/IAxWinAmbientDispatchEx.h"

namespace {

// COM as the program has it (the application object starts it), so that the browser control
// can be created and the part goes as far as this system allows.
class ComApartment {
public:
    ComApartment() : started_(SUCCEEDED(::CoInitialize(nullptr))) {}
    ~ComApartment()
    {
        if (started_) {
            ::CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool started_;
};

class DrawWebTest : public testing::Test, protected PaintFixture {
protected:
    DrawWebTest() : PaintFixture(2) {}

    ComApartment apartment;
};

bool IsBrowserMessage(const std::wstring& text)
{
    static const wchar_t* const known[] = {L"atl.dll のロードに失敗しました。",
                                           L"ブラウザコントロールの作成に失敗しました。",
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

bool AnyAtlModuleLoaded()
{
    for (const CWebBrowser::AtlModule& atl : CWebBrowser::kAtlModules) {
        if (::GetModuleHandleW(atl.module)) {
            return true;
        }
    }
    return false;
}

// The host classes are global classes: they are found from any module.
bool AnyHostClassRegistered()
{
    for (const CWebBrowser::AtlModule& atl : CWebBrowser::kAtlModules) {
        WNDCLASSEXW found = {};
        found.cbSize = sizeof(found);
        if (::GetClassInfoExW(::GetModuleHandleW(nullptr), atl.hostClass, &found)) {
            return true;
        }
    }
    return false;
}

// A browser given up leaves nothing running: no host window under the part, no ATL library,
// and no host window class naming the freed library, so the next pane can host a control again.
// Under Wine the host and the control are made and only the no-script step refuses: no message
// box then, in the first pane, in a second one beside it and in a third after both.
TEST_F(DrawWebTest, AGivenUpBrowserLeavesNoWindowAndNoLibrary)
{
    ASSERT_FALSE(AnyAtlModuleLoaded());
    SetText(L"<script>document.title = 'ran';</script>text");
    auto givenUp = [&](CView_Draw_Web& part) {
        EXPECT_NE(nullptr, part.hWnd);
        EXPECT_EQ(nullptr, part.Browser());
        EXPECT_EQ(nullptr, ::FindWindowExW(part.hWnd, nullptr, nullptr, nullptr));
    };
    {
        CView_Draw_Web first(::GetModuleHandleW(nullptr), editWindow, &doc);
        if (first.Browser()) {
            GTEST_SKIP() << "this system has a web engine and an ATL host that keeps scripts off";
        }
        givenUp(first);
        CView_Draw_Web second(::GetModuleHandleW(nullptr), editWindow, &doc);
        givenUp(second);
        ::DestroyWindow(second.hWnd);
        ::DestroyWindow(first.hWnd);
    }
    EXPECT_FALSE(AnyAtlModuleLoaded());
    EXPECT_FALSE(AnyHostClassRegistered());
    CView_Draw_Web third(::GetModuleHandleW(nullptr), editWindow, &doc);
    givenUp(third);
    ::DestroyWindow(third.hWnd);
    EXPECT_FALSE(AnyAtlModuleLoaded());
    EXPECT_FALSE(AnyHostClassRegistered());
    for (const RecordedBox& box : calls.boxes) {
        EXPECT_TRUE(IsBrowserMessage(box.text));
    }
    const bool noAtl = std::any_of(calls.boxes.begin(), calls.boxes.end(), [](const RecordedBox& box) {
        return box.text == L"atl.dll のロードに失敗しました。";
    });
    if (!noAtl) {
        EXPECT_TRUE(calls.boxes.empty()) << "host or control not made: " << calls.boxes.size() << " boxes";
    }
}

// The steps of the part one by one: a host that cannot carry the download-control ambient
// (Wine's ATL host has no IAxWinAmbientDispatchEx) makes the no-script step fail, so the
// document is never loaded into a control that would run its scripts.
TEST_F(DrawWebTest, AHostWithoutTheAmbientInterfaceIsRefused)
{
    CWebBrowser browser;
    if (!browser.LoadAtl(CWebBrowser::kAtlModules, 6)) {
        GTEST_SKIP() << "no ATL host in this system";
    }
    ASSERT_TRUE(browser.CreateHost(::GetModuleHandleW(nullptr), editWindow));
    if (!browser.TakeControl()) {
        GTEST_SKIP() << "no browser control in this system";
    }
    using GetHostFn = HRESULT(WINAPI*)(HWND, IUnknown**);
    const auto getHost = reinterpret_cast<GetHostFn>(
        reinterpret_cast<void*>(::GetProcAddress(browser.Module(), "AtlAxGetHost")));
    ASSERT_NE(nullptr, getHost);
    IUnknown* rawHost = nullptr;
    ASSERT_EQ(S_OK, getHost(browser.hWnd, &rawHost));
    ComPtr<IUnknown> host(rawHost);
    IAxWinAmbientDispatchEx* ambientHost = nullptr;
    if (SUCCEEDED(host->QueryInterface(__uuidof(IAxWinAmbientDispatchEx), reinterpret_cast<void**>(&ambientHost)))) {
        ambientHost->Release();
        GTEST_SKIP() << "this ATL host carries the ambient";
    }
    EXPECT_FALSE(browser.BlockActiveContent());
}

TEST_F(DrawWebTest, AModuleWithoutTheHostEntryPointsCountsAsNotLoaded)
{
    const CWebBrowser::AtlModule table[] = {{L"no-such-atl-module.dll", L"AtlAxWinNone"},
                                            {L"kernel32.dll", L"AtlAxWinKernel"}};
    CWebBrowser browser;
    EXPECT_FALSE(browser.LoadAtl(table, 2));
    EXPECT_EQ(nullptr, browser.Module());
    EXPECT_TRUE(browser.HostClass().empty());
    EXPECT_FALSE(browser.BlockActiveContent());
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
