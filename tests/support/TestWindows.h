#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "win/CWnd.h"

// A window class served by the library's one window procedure, registered once per run.
const wchar_t* TestWindowClass();

struct SeenMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A top-level test window that records the messages its object receives; onMessage may
// answer one (return true with the result set).
class CRecordingWnd : public CWnd {
public:
    ~CRecordingWnd() override;

    // Creates the window (shown, at the given screen position); false on failure.
    bool Create(int x, int y, int width, int height, HWND owner = nullptr);
    // Creates the window as a visible child.
    bool CreateChild(HWND parentWindow, int x, int y, int width, int height);
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The recorded messages with the given id.
    std::vector<SeenMessage> Seen(UINT message) const;

    std::vector<SeenMessage> seen;
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> onMessage;
};

// Takes every message waiting for this thread without waiting for more.
void PumpMessages();
