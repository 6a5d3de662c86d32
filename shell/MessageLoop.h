#pragma once

#include <windows.h>

class CApp;

// The one message loop of the process. Each message goes first to the registered modeless
// dialogs, then to the application's accelerators (translated for the window the message is
// addressed to, so a focused control gets the command), and only then is translated and
// dispatched.
void DispatchLoopMessage(MSG& msg, HACCEL accelerators);

// Runs until WM_QUIT and returns its exit code; a failing GetMessageW ends it with 0. The
// accelerator table is read from the application for every message, since the key bindings
// may be rebuilt while the loop runs. After each message the frames closed meanwhile are
// deleted: here no window procedure of a frame is running any more.
int RunMessageLoop(CApp& app);
