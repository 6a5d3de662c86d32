#include "win/CToolBar.h"

#include <commctrl.h>

void CToolBar::AutoSize()
{
    height = 0;
    if (!hWnd) {
        return;
    }
    ::SendMessageW(hWnd, TB_AUTOSIZE, 0, 0);
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    height = client.bottom - client.top + 3;
}

void CToolBar::SetSizes(SIZE button, SIZE bitmap)
{
    ::SendMessageW(hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(bitmap.cx, bitmap.cy));
    ::SendMessageW(hWnd, TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}
