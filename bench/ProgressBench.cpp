#include <windows.h>

#include <cstdio>

#include "bench/BenchRegistry.h"
#include "core/CSystemCalls.h"
#include "win/CProgressWindow.h"

// What the progress dialog of long work costs that work: showing it once, and each move of
// its bar (at most every CProgressWindow::kUpdateEveryMs). It appears only after the work has
// run CProgressWindow::kShowAfterMs, so its share of the shortest work it is shown for is
// (show + moves) / that time.
namespace {

// A clock the benchmark moves by hand.
class HandClock : public CSystemCalls {
public:
    ULONGLONG GetTickCount64() override { return now; }
    ULONGLONG now = 1000000;
};

void MeasureProgress()
{
    HandClock clock;
    CSystemCalls* previous = CSystemCalls::Replace(&clock);
    const HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                         nullptr, nullptr, nullptr);
    constexpr int kRounds = 20;
    constexpr int kMoves = 40;
    double show = 0.0;
    double moves = 0.0;
    for (int round = 0; round < kRounds; ++round) {
        CProgressWindow progress(owner, ::GetModuleHandleW(nullptr), L"progress.txt", L"タルベルエディタ");
        clock.now += CProgressWindow::kShowAfterMs;
        const double start = BenchSeconds();
        progress.Progress(1, 1000);
        const double shown = BenchSeconds();
        if (!progress.Shown()) {
            std::printf("the progress dialog could not be shown\n");
            ::DestroyWindow(owner);
            CSystemCalls::Replace(previous);
            return;
        }
        for (int k = 0; k < kMoves; ++k) {
            clock.now += CProgressWindow::kUpdateEveryMs;
            progress.Progress(static_cast<uint64_t>(k * 20), 1000);
        }
        const double moved = BenchSeconds();
        show += shown - start;
        moves += (moved - shown) / kMoves;
    }
    ::DestroyWindow(owner);
    CSystemCalls::Replace(previous);
    show /= kRounds;
    moves /= kRounds;
    const double movesPerSecond = 1000.0 / static_cast<double>(CProgressWindow::kUpdateEveryMs);
    const double shortest = static_cast<double>(CProgressWindow::kShowAfterMs) / 1000.0;
    std::printf("showing the dialog %.2f ms, one move of its bar %.3f ms (%.0f a second at most)\n", show * 1e3,
                moves * 1e3, movesPerSecond);
    std::printf("share of work of %.1f s: %.1f %%; of every further second: %.2f %%\n", shortest,
                100.0 * (show + moves) / shortest, 100.0 * moves * movesPerSecond);
}

const BenchRegistration registration("progress", MeasureProgress);

}  // namespace
