#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "tests/support/RecordingSystemCalls.h"
#include "tests/support/TestWindows.h"
#include "win/CWnd.h"

namespace {

constexpr UINT kPing = WM_APP + 50;
constexpr UINT kThrow = WM_APP + 51;

class CThrowingWnd : public CRecordingWnd {
public:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if ((message == WM_CREATE && throwOnCreate) || message == kThrow) {
            throw std::runtime_error("window procedure failed");
        }
        return CRecordingWnd::WndProc(window, message, wParam, lParam);
    }
    bool throwOnCreate = false;
};

TEST(WndTest, CreateBindsTheObjectToTheWindow)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(10, 10, 200, 100));
    EXPECT_EQ(&wnd, CWnd::FromHandle(wnd.hWnd));
    ASSERT_FALSE(wnd.seen.empty());
    EXPECT_EQ(static_cast<UINT>(WM_CREATE), wnd.seen.front().message);  // nothing before the binding
    EXPECT_EQ(0, ::SendMessageW(wnd.hWnd, kPing, 7, 0));
    EXPECT_EQ(1u, wnd.Seen(kPing).size());
}

TEST(WndTest, DestroyForgetsTheWindowAfterNcDestroy)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(10, 10, 200, 100));
    ASSERT_TRUE(::DestroyWindow(wnd.hWnd));
    EXPECT_EQ(nullptr, wnd.hWnd);
    ASSERT_FALSE(wnd.seen.empty());
    EXPECT_EQ(static_cast<UINT>(WM_NCDESTROY), wnd.seen.back().message);
    EXPECT_EQ(1u, wnd.Seen(WM_DESTROY).size());
}

TEST(WndTest, WindowWithoutObjectGetsDefaultProcessing)
{
    HWND window = ::CreateWindowExW(0, TestWindowClass(), L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(nullptr, CWnd::FromHandle(window));
    EXPECT_EQ(0, ::SendMessageW(window, kPing, 0, 0));
    ::DestroyWindow(window);
}

TEST(WndTest, ExceptionDoesNotLeaveTheWindowProcedure)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.Create(10, 10, 200, 100));
    EXPECT_EQ(0, ::SendMessageW(wnd.hWnd, kThrow, 0, 0));
    EXPECT_EQ(0, ::SendMessageW(wnd.hWnd, kPing, 0, 0));  // still alive and bound
    EXPECT_EQ(1u, wnd.Seen(kPing).size());
}

TEST(WndTest, ExceptionInCreateFailsTheCreation)
{
    CThrowingWnd wnd;
    wnd.throwOnCreate = true;
    EXPECT_FALSE(wnd.Create(10, 10, 200, 100));
    EXPECT_EQ(nullptr, wnd.hWnd);
}

TEST(WndTest, DisabledWindowGetsOnlyDefaultProcessing)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(10, 10, 200, 100));
    ::EnableWindow(wnd.hWnd, FALSE);
    ::SendMessageW(wnd.hWnd, kPing, 0, 0);
    EXPECT_TRUE(wnd.Seen(kPing).empty());
    ::EnableWindow(wnd.hWnd, TRUE);
    ::SendMessageW(wnd.hWnd, kPing, 0, 0);
    EXPECT_EQ(1u, wnd.Seen(kPing).size());
}

TEST(WndTest, ObjectDeletedBeforeItsWindowIsForgotten)
{
    auto* object = new CWnd;
    HWND window = ::CreateWindowExW(0, TestWindowClass(), L"bare", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), object);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(object, CWnd::FromHandle(window));
    delete object;
    EXPECT_EQ(nullptr, CWnd::FromHandle(window));
    EXPECT_EQ(0, ::SendMessageW(window, kPing, 0, 0));
    ::DestroyWindow(window);
}

}  // namespace

namespace {

TEST(WndMessageBoxTest, FormatsTheTextAndOwnsTheBoxByTheWindow)
{
    RecordingSystemCalls calls;
    calls.QueueAnswer(IDNO);
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(10, 10, 200, 100));
    EXPECT_EQ(IDNO, wnd.MessageBox(MB_YESNO, L"タルベルエディタ", L"確認：%ls を閉じますか=%d", L"メモ.txt", 12));
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"確認：メモ.txt を閉じますか=12", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), calls.boxes[0].type);
}

}  // namespace
