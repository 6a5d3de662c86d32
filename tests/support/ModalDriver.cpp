#include "tests/support/ModalDriver.h"

#include <map>

namespace {

constexpr UINT kTickMilliseconds = 10;
constexpr int kIdleTicksBeforeBailOut = 300;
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
    if (!driver.Done()) {
        // Advance first: a step may start a nested loop that ticks again.
        const size_t step = driver.next_++;
        if (!driver.steps_[step]()) {
            driver.next_ = step;
        }
        return;
    }
    if (!driver.bailedOut && ++driver.idleTicks_ > kIdleTicksBeforeBailOut) {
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
