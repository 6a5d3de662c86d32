#include "tests/support/DialogScript.h"

#include <cwchar>
#include <utility>

CDialogScript::CDialogScript(const wchar_t* caption, std::function<void(HWND)> step)
    : caption_(caption), step_(std::move(step))
{
    current_ = this;
    timer_ = ::SetTimer(nullptr, 0, 10, Tick);
    hook_ = ::SetWindowsHookExW(WH_CBT, OffScreenDialogs, nullptr, ::GetCurrentThreadId());
}

CDialogScript::~CDialogScript()
{
    ::UnhookWindowsHookEx(hook_);
    ::KillTimer(nullptr, timer_);
    current_ = nullptr;
}

void CALLBACK CDialogScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    CDialogScript* self = current_;
    if (!self) {
        return;
    }
    const HWND dialog = ::FindWindowW(L"#32770", self->caption_);
    ++self->ticks_;
    if (dialog && !self->stepped && ::IsWindowVisible(dialog)) {
        self->stepped = true;
        self->step_(dialog);
    } else if (dialog && self->ticks_ > 300) {
        self->bailedOut = true;
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

LRESULT CALLBACK CDialogScript::OffScreenDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        wchar_t className[16] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), className, 16);
        if (std::wcscmp(className, L"#32770") == 0) {
            create->lpcs->x = -3000;
            create->lpcs->y = -3000;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
