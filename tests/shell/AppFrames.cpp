#include "tests/shell/AppFrames.h"

#include <windows.h>

#include <algorithm>

#include "core/CEditDoc.h"
#include "core/CommandIds.h"
#include "shell/CApp.h"
#include "shell/CEditWnd.h"
#include "shell/CFrameWnd.h"

void RegisterProgramClasses()
{
    static const int registered = [] {
        GetApp().hInstance = ::GetModuleHandleW(nullptr);
        return GetApp().RegisterClasses();
    }();
    (void)registered;
}

void UseGdiRenderer(CEditWnd& edit)
{
    if (edit.doc->format.renderer != static_cast<int>(kCmdRendererGdi - kCmdRendererD2D)) {
        edit.SwitchRenderer(kCmdRendererGdi);
    }
}

void DiscardQuitMessage()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

ScopedFrames::ScopedFrames()
    : newTabsMade_(CFrameWnd::newTabsMade), outlineOn_(GetApp().fmt.outlineOn), bookmarkOn_(GetApp().fmt.bookmarkOn)
{
    RegisterProgramClasses();
    // The side panel would take the width that the tests of the edit windows measure: test
    // frames show it only when a test turns it on.
    GetApp().fmt.outlineOn = 0;
    GetApp().fmt.bookmarkOn = 0;
}

ScopedFrames::~ScopedFrames()
{
    CApp& app = GetApp();
    for (CFrameWnd* frame : made_) {
        const auto listed = std::find(app.frames.begin(), app.frames.end(), frame);
        if (listed == app.frames.end()) {
            continue;
        }
        app.frames.erase(listed);
        app.framesToDestroy.erase(std::remove(app.framesToDestroy.begin(), app.framesToDestroy.end(), frame),
                                  app.framesToDestroy.end());
        if (frame->hWnd && ::IsWindow(frame->hWnd)) {
            ::DestroyWindow(frame->hWnd);
        }
        delete frame;
    }
    DiscardQuitMessage();
    // The run's count of new tabs numbers the new documents that other tests look at.
    CFrameWnd::newTabsMade = newTabsMade_;
    app.fmt.outlineOn = outlineOn_;
    app.fmt.bookmarkOn = bookmarkOn_;
}

CFrameWnd* ScopedFrames::Create(int x, int y, int width, int height)
{
    CApp& app = GetApp();
    if (!app.CreateFrame()) {
        return nullptr;
    }
    CFrameWnd* frame = app.frames.back();
    made_.push_back(frame);
    ::SetWindowPos(frame->hWnd, HWND_TOP, x, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return frame;
}
