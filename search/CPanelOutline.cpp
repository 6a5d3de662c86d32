#include "search/CPanelOutline.h"

#include "core/CFmtSettings.h"
#include "core/CSystemCalls.h"
#include "core/UpdateFlags.h"
#include "resources/resource.h"
#include "search/CDataOutline.h"
#include "search/CDlgOutline.h"
#include "search/CPanel.h"
#include "search/CSearchHost.h"
#include "search/CSearchWindow.h"
#include "win/CDialog.h"
#include "win/CModalHost.h"

CPanelOutline::~CPanelOutline()
{
    if (hWnd && ::IsWindow(hWnd)) {
        ::DestroyWindow(hWnd);
    }
}

bool CPanelOutline::Create(HWND panel)
{
    hInstance = host.ProgramInstance();
    hParent = panel;
    if (!::CreateWindowExW(0, L"OUTLINE_VIEW", nullptr, WS_CHILD | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr, hInstance, this)) {
        CSystemCalls::Get().MessageBoxW(panel, L"アウトラインビューを作成出来ませんでした", host.BoxCaption(), MB_OK);
        return false;
    }
    button.hInstance = hInstance;
    button.hParent = hWnd;
    button.hWnd = ::CreateWindowExW(0, L"BUTTON", L"▼", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), hInstance, nullptr);
    if (!button.hWnd) {
        CSystemCalls::Get().MessageBoxW(hWnd, L"ボタンコントロールを作成出来ませんでした", L"", MB_OK);
    } else {
        button.SetFont();
    }
    ::ShowWindow(hWnd, SW_SHOW);
    ::UpdateWindow(hWnd);
    return true;
}

CDataOutline* CPanelOutline::ActiveList() const
{
    return editWnd ? editWnd->OutlineList() : nullptr;
}

void CPanelOutline::OnSize(int width, int height)
{
    if (button.hWnd) {
        ::MoveWindow(button.hWnd, width - kButtonSize, 0, kButtonSize, kButtonSize, TRUE);
    }
    const CDataOutline* list = ActiveList();
    if (list && list->hWnd && ::GetParent(list->hWnd) == hWnd) {
        const int listHeight = height > kBandHeight ? height - kBandHeight : 0;
        ::MoveWindow(list->hWnd, 0, kBandHeight, width, listHeight, TRUE);
        ::SendMessageW(list->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, listHeight));
    }
}

void CPanelOutline::FocusFrame() const
{
    if (editWnd && editWnd->FrameWindow()) {
        ::SetFocus(editWnd->FrameWindow());
    }
}

void CPanelOutline::ShowMenu()
{
    const HMENU menu = ::LoadMenuW(hInstance, L"IDR_MENU_OUTLINE");
    if (!menu) {
        return;
    }
    RECT place = {};
    ::GetWindowRect(button.hWnd, &place);
    openMenu = ::GetSubMenu(menu, 0);
    ::TrackPopupMenu(openMenu, TPM_RIGHTALIGN, place.right, place.bottom, 0, hWnd, nullptr);
    openMenu = nullptr;
    ::DestroyMenu(menu);
}

void CPanelOutline::ShowSettings()
{
    // The dialog finds the record it edits in the first extra pointer of its owner, the page.
    ::SetWindowLongPtrW(hWnd, 0, reinterpret_cast<LONG_PTR>(&host.FormatSettings()));
    {
        CModalHost::WindowsDisabled disabled(host.ModalHost());
        CDlgOutline dialog;
        dialog.hInstance = hInstance;
        dialog.templateName = CDlgOutline::kTemplateName;
        dialog.hOwner = hWnd;
        ::DialogBoxParamW(dialog.hInstance, dialog.templateName, dialog.hOwner, &CDialog::StaticDlgProc,
                          reinterpret_cast<LPARAM>(&dialog));
    }
    // The frame takes the focus only once it is enabled again.
    FocusFrame();
    if (editWnd) {
        editWnd->UpdateBits(UPD_FOCUS, 0);
    }
}

void CPanelOutline::OnCommand(WORD command)
{
    CDataOutline* list = ActiveList();
    switch (command) {
    case kButtonId:
        ShowMenu();
        break;
    case ID_OUTLINE_SELECT_STORED:
        if (list && list->listBox.hWnd) {
            ::SendMessageW(list->listBox.hWnd, LB_SETCURSEL, static_cast<WPARAM>(list->storedIndex), 0);
        }
        break;
    case ID_OUTLINE_CLEAR:
        if (list && list->listBox.hWnd) {
            ::SendMessageW(list->listBox.hWnd, LB_RESETCONTENT, 0, 0);
        }
        break;
    case ID_OUTLINE_UPDATE:
        if (list) {
            list->Analyse();
            list->FillListBox();
        }
        FocusFrame();
        break;
    case ID_OUTLINE_SETTINGS:
        ShowSettings();
        break;
    default:
        break;
    }
}

LRESULT CPanelOutline::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (LOWORD(lParam) != 0 || HIWORD(lParam) != 0) {
            OnSize(LOWORD(lParam), HIWORD(lParam));
        }
        return 0;
    case WM_ERASEBKGND:
        CPanel::EraseBackground(window, reinterpret_cast<HDC>(wParam), host.FormatSettings());
        return 1;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}
