#include "search/CPanelBook.h"

#include "core/CSystemCalls.h"
#include "shell/CApp.h"

bool CPanelBook::Create(HWND panel)
{
    CApp& app = GetApp();
    hInstance = app.hInstance;
    hParent = panel;
    if (!::CreateWindowExW(0, L"BOOKMARK_VIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr, hInstance, this)) {
        CSystemCalls::Get().MessageBoxW(panel, L"ブックマークビューを作成出来ませんでした", app.title, MB_OK);
        return false;
    }
    return true;
}
