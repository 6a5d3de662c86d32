#include "tests/support/DialogScript.h"

#include <cwchar>
#include <utility>

namespace {

// Long enough for the dialog to come up and take the step on a machine busy with builds and
// other tests; a dialog still open after it is cancelled.
constexpr DWORD kBailOutMs = 30000;

// The dialog of this thread with the caption: another program on the desktop may show one of
// the same caption.
HWND FindOwnDialog(const wchar_t* caption)
{
    HWND dialog = nullptr;
    while ((dialog = ::FindWindowExW(nullptr, dialog, L"#32770", caption)) != nullptr) {
        if (::GetWindowThreadProcessId(dialog, nullptr) == ::GetCurrentThreadId()) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

CDialogScript::CDialogScript(const wchar_t* caption, std::function<void(HWND)> step)
    : caption_(caption), step_(std::move(step))
{
    current_ = this;
    started_ = ::GetTickCount();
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
    const HWND dialog = FindOwnDialog(self->caption_);
    if (dialog && !self->stepped && ::IsWindowVisible(dialog)) {
        self->stepped = true;
        self->step_(dialog);
    } else if (dialog && ::GetTickCount() - self->started_ > kBailOutMs) {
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
