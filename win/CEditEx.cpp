#include "win/CEditEx.h"

namespace {

constexpr int kEditControlId = 225;
constexpr WPARAM kCmdEnter = 12306;
constexpr WORD kCmdLineStart = 10009;
constexpr WORD kCmdLineEnd = 10010;
constexpr WORD kCmdExtendLeft = 10013;
constexpr WORD kCmdExtendRight = 10014;
constexpr WORD kCmdDelete = 10201;
constexpr WORD kCmdBackspace = 10202;
constexpr WORD kCmdCut = 10205;
constexpr WORD kCmdCopy = 10206;
constexpr WORD kCmdPaste = 10207;

struct Selection {
    int start;
    int end;
};

Selection GetSelection(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void SelectAndShow(HWND edit, int start, int end)
{
    ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), end);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

}  // namespace

CEditEx::~CEditEx()
{
    Unsubclass();
}

void CEditEx::Attach(int x, int y, int width, int height)
{
    Subclass(kEditControlId, x, y, width, height, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL);
}

LRESULT CEditEx::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The binding message of Attach: the control itself was created long ago.
        return 0;
    case WM_CHAR:
        if (wParam == VK_RETURN) {
            ::SendMessageW(::GetParent(window), WM_COMMAND, kCmdEnter, 0);
            return 0;
        }
        break;
    case WM_COMMAND:
        if (RunCommand(window, LOWORD(wParam))) {
            return 0;
        }
        break;
    default:
        break;
    }
    return DefaultWndProc(window, message, wParam, lParam);
}

bool CEditEx::RunCommand(HWND window, WORD command)
{
    const Selection selection = GetSelection(window);
    switch (command) {
    case kCmdLineStart:
        SelectAndShow(window, 0, 0);
        return true;
    case kCmdLineEnd: {
        const int length = static_cast<int>(::SendMessageW(window, EM_LINELENGTH, static_cast<WPARAM>(-1), 0));
        SelectAndShow(window, length, length);
        return true;
    }
    case kCmdExtendLeft:
        SelectAndShow(window, selection.start > 0 ? selection.start - 1 : 0, selection.end);
        return true;
    case kCmdExtendRight:
        SelectAndShow(window, selection.start, selection.end + 1);
        return true;
    case kCmdDelete:
        if (selection.start == selection.end) {
            SelectAndShow(window, selection.start, selection.start + 1);
        }
        ::SendMessageW(window, WM_CLEAR, 0, 0);
        return true;
    case kCmdBackspace:
        if (selection.start == 0 && selection.end == 0) {
            return true;
        }
        if (selection.start == selection.end) {
            SelectAndShow(window, selection.start - 1, selection.start);
        }
        ::SendMessageW(window, WM_CLEAR, 0, 0);
        return true;
    case kCmdCut:
        ::SendMessageW(window, WM_CUT, 0, 0);
        return true;
    case kCmdCopy:
        ::SendMessageW(window, WM_COPY, 0, 0);
        return true;
    case kCmdPaste:
        ::SendMessageW(window, WM_PASTE, 0, 0);
        return true;
    default:
        return false;
    }
}
