#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/RecordingSystemCalls.h"
#include "win/CDialog.h"
#include "win/CProgressWindow.h"

// The progress dialog of long work: it appears only once the work has run for a while, its
// bar moves by the clock a few times a second however often the work reports, and it goes
// with the work.
namespace {

std::wstring WindowText(HWND window)
{
    wchar_t text[260] = {};
    ::GetWindowTextW(window, text, 260);
    return text;
}

class ProgressWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        calls.tickCount = [this] { return now; };
        owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, owner);
    }
    void TearDown() override { ::DestroyWindow(owner); }

    HWND Dialog() const
    {
        for (const CModelessEntry& entry : CDialog::ModelessEntries()) {
            if (entry.owner == owner && entry.kind == ModelessKind::ReformatProgress) {
                return entry.dialog;
            }
        }
        return nullptr;
    }

    RecordingSystemCalls calls;
    ULONGLONG now = 1000000;
    HWND owner = nullptr;
};

TEST_F(ProgressWindowTest, ShortWorkShowsNothing)
{
    CProgressWindow progress(owner, ::GetModuleHandleW(nullptr), L"short.txt", L"タルベルエディタ");
    // A thousand reports within a third of a second.
    for (int k = 0; k < 1000; ++k) {
        now += k % 3 == 0 ? 1 : 0;
        progress.Progress(static_cast<uint64_t>(k), 1000);
    }
    EXPECT_FALSE(progress.Shown());
    EXPECT_EQ(nullptr, Dialog());
}

TEST_F(ProgressWindowTest, LongWorkShowsItsBarAndMovesItByTheClock)
{
    const uint64_t total = 10000000;
    {
        CProgressWindow progress(owner, ::GetModuleHandleW(nullptr), L"long.txt", L"タルベルエディタ");
        // Ten seconds of work reporting every millisecond.
        uint64_t done = 0;
        for (int ms = 0; ms < 10000; ++ms) {
            ++now;
            done += total / 10000;
            progress.Progress(done, total);
            if (ms == static_cast<int>(CProgressWindow::kShowAfterMs) - 2) {
                EXPECT_FALSE(progress.Shown());
            }
        }
        ASSERT_TRUE(progress.Shown());
        const HWND dialog = Dialog();
        ASSERT_NE(nullptr, dialog);
        EXPECT_TRUE(::IsWindowVisible(dialog));
        EXPECT_EQ(L"進捗状況", WindowText(dialog));
        EXPECT_EQ(L"long.txt", WindowText(::GetDlgItem(dialog, 2901)));
        // A few moves a second, never one per report.
        const int seconds = 10 - static_cast<int>(CProgressWindow::kShowAfterMs / 1000);
        EXPECT_GE(progress.Moves(), seconds * 3);
        EXPECT_LE(progress.Moves(), 10 * 1000 / static_cast<int>(CProgressWindow::kUpdateEveryMs) + 1);
        const HWND bar = ::GetDlgItem(dialog, 2902);
        const auto position = static_cast<uint64_t>(::SendMessageW(bar, PBM_GETPOS, 0, 0));
        EXPECT_GT(position, total * 9 / 10);
        EXPECT_EQ(static_cast<LRESULT>(total), ::SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
    }
    EXPECT_EQ(nullptr, Dialog());
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(ProgressWindowTest, AnOwnerWithAProgressDialogAlreadyGetsTheMessageAndNoSecondOne)
{
    CProgressWindow first(owner, ::GetModuleHandleW(nullptr), L"a.txt", L"タルベルエディタ");
    CProgressWindow second(owner, ::GetModuleHandleW(nullptr), L"b.txt", L"タルベルエディタ");
    now += 2 * CProgressWindow::kShowAfterMs;
    first.Progress(1, 2);
    second.Progress(1, 2);
    second.Progress(2, 2);
    EXPECT_TRUE(first.Shown());
    EXPECT_FALSE(second.Shown());
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(L"エラー：既にモードレスダイアログが作成されています", calls.boxes[0].text);
    EXPECT_EQ(L"タルベルエディタ", calls.boxes[0].caption);
}

}  // namespace
