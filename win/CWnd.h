#pragma once

#include <windows.h>

// Base of every window object: binds one object to one window and receives every message of
// that window through the one window procedure StaticWndProc. An object starts with all
// fields zero; its creator fills the instance and parent handles and passes the object as the
// creation parameter, which binds it at WM_CREATE. The object must outlive its window.
class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    virtual LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The window procedure of every window class the program registers and of every control
    // it subclasses.
    static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The object bound to a window, or nullptr.
    static CWnd* FromHandle(HWND window);

    // A message box owned by this object's window, text formatted with printf rules.
    int MessageBox(UINT type, const wchar_t* caption, const wchar_t* format, ...);

    HINSTANCE hInstance = nullptr;
    HWND hWnd = nullptr;
    HWND hParent = nullptr;

protected:
    // What a message gets that the object leaves alone, and every message while the window is
    // disabled: DefWindowProcW here, the kept procedure in a subclassed control.
    virtual LRESULT DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Takes over the existing control in hWnd: keeps its procedure, installs
    // StaticWndProc and binds this object with a WM_CREATE that carries it.
    void Subclass(int id, int x, int y, int width, int height, DWORD style);
    // Gives a subclassed control its own procedure back (when the window still exists).
    void Unsubclass();

private:
    // The control's own procedure while it is subclassed.
    WNDPROC keptProc_ = nullptr;

    static CWnd* Bind(HWND window, LPARAM createParam);
    static void Unbind(HWND window, CWnd* object);
};
