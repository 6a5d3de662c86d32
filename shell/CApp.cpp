#include "shell/CApp.h"

#include <new>

#include "core/MemoryError.h"
#include "shell/CWnd.h"

namespace {

constexpr MemoryErrorCode kAddFrameMemoryError = 2004;

}  // namespace

CApp::CApp() = default;

CApp::~CApp()
{
    for (CWnd*& frame : frames) {
        delete frame;
        frame = nullptr;
    }
}

CApp& GetApp()
{
    static CApp app;
    return app;
}

void CApp::AddFrame(CWnd* frame)
{
    try {
        frames.push_back(frame);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(nullptr, kAddFrameMemoryError);
    }
}

bool CApp::IsFrameWindow(HWND window) const
{
    for (const CWnd* frame : frames) {
        if (frame && window && frame->hWnd == window) {
            return true;
        }
    }
    return false;
}

void CApp::EnableAllFrames(BOOL enable)
{
    if (!enable) {
        if (framesDisabled_++ == 0) {
            SetFramesEnabled(FALSE);
        }
        return;
    }
    // An enable without its disable must not enable frames that a running dialog disabled.
    if (framesDisabled_ == 0) {
        return;
    }
    if (--framesDisabled_ == 0) {
        SetFramesEnabled(TRUE);
    }
}

void CApp::SetFramesEnabled(BOOL enable)
{
    for (CWnd* frame : frames) {
        if (frame) {
            ::EnableWindow(frame->hWnd, enable);
        }
    }
}
