#include "tests/support/ModalDriver.h"

#include <map>

namespace {

constexpr UINT kTickMilliseconds = 10;
// Long enough for a window or a loop of the code under test on a machine busy with builds and
// other tests; a test that waits this long has failed.
constexpr DWORD kStepWaitMs = 60000;
constexpr DWORD kEndWaitMs = 30000;
constexpr int kBailOutExitCode = 77;

std::map<UINT_PTR, CModalDriver*>& Drivers()
{
    static std::map<UINT_PTR, CModalDriver*> drivers;
    return drivers;
}

struct FindRequest {
    const wchar_t* className;
    HWND except;
    HWND found;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM lParam)
{
    auto* request = reinterpret_cast<FindRequest*>(lParam);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (window != request->except && ::IsWindowVisible(window) && wcscmp(name, request->className) == 0) {
        request->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

CModalDriver::CModalDriver(std::vector<std::function<bool()>> steps) : steps_(std::move(steps))
{
    waitingSince_ = ::GetTickCount();
    timer_ = ::SetTimer(nullptr, 0, kTickMilliseconds, &CModalDriver::Tick);
    Drivers()[timer_] = this;
}

CModalDriver::~CModalDriver()
{
    ::KillTimer(nullptr, timer_);
    Drivers().erase(timer_);
}

void CALLBACK CModalDriver::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = Drivers().find(id);
    if (found == Drivers().end()) {
        return;
    }
    CModalDriver& driver = *found->second;
    if (driver.bailedOut) {
        return;
    }
    const DWORD waited = ::GetTickCount() - driver.waitingSince_;
    if (!driver.Done()) {
        if (waited > kStepWaitMs) {
            driver.bailedOut = true;
            ::PostQuitMessage(kBailOutExitCode);
            return;
        }
        // Advance first: a step may start a nested loop that ticks again.
        const size_t step = driver.next_++;
        if (driver.steps_[step]()) {
            driver.waitingSince_ = ::GetTickCount();
        } else {
            driver.next_ = step;
        }
        return;
    }
    if (waited > kEndWaitMs) {
        driver.bailedOut = true;
        ::PostQuitMessage(kBailOutExitCode);
    }
}

HWND FindThreadWindow(const wchar_t* className, HWND except)
{
    FindRequest request = {className, except, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &MatchClass, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

bool TakeQuitMessage()
{
    MSG msg;
    return ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}
