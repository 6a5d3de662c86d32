#include "shell/MessageLoop.h"

#include "shell/CApp.h"
#include "win/CDialog.h"

void DispatchLoopMessage(MSG& msg, HACCEL accelerators)
{
    if (CDialog::IsModelessMessage(msg)) {
        return;
    }
    if (accelerators && ::TranslateAcceleratorW(msg.hwnd, accelerators, &msg)) {
        return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

int RunMessageLoop(CApp& app)
{
    MSG msg = {};
    for (;;) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(msg.wParam);
        }
        if (got == -1) {
            return 0;
        }
        DispatchLoopMessage(msg, app.accelerators);
        app.DestroyQueuedFrames(nullptr);
    }
}
