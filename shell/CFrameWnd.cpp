#include "shell/CFrameWnd.h"

#include <string>

#include "core/CSystemCalls.h"
#include "shell/AppMessages.h"
#include "shell/CApp.h"
#include "shell/CHandOver.h"

int CFrameWnd::framesCreated = 0;

CFrameWnd::CFrameWnd()
{
    CApp& app = GetApp();
    hInstance = app.hInstance;
    const HWND window = ::CreateWindowExW(0, app.windowClassNames[CApp::kFrameClass], app.title,
                                          WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CW_USEDEFAULT,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance, this);
    if (!window) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"フレームウィンドウを作成出来ませんでした", app.title, MB_OK);
        return;
    }
    hWnd = window;
}

CFrameWnd::~CFrameWnd() = default;

LRESULT CFrameWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        ++framesCreated;
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        return OnDestroy();
    case WM_APP_CMDLINE:
        OnCommandLineHandOver();
        return 0;
    default:
        return CWnd::WndProc(window, message, wParam, lParam);
    }
}

void CFrameWnd::EnableWindows(BOOL enable)
{
    if (hWnd) {
        ::EnableWindow(hWnd, enable);
    }
}

void CFrameWnd::OnClose()
{
    ::DestroyWindow(hWnd);
    GetApp().QueueFrameDestroy(this);
}

int CFrameWnd::OnDestroy()
{
    if (GetApp().openEditWindows == 0) {
        ::PostQuitMessage(0);
    }
    return 0;
}

void CFrameWnd::OnCommandLineHandOver()
{
    std::wstring commandLine;
    CHandOver::ForProgram().Read(commandLine);
}
