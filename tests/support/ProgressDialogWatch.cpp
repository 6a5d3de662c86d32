#include "tests/support/ProgressDialogWatch.h"

namespace {

constexpr int kCaptionLine = 2901;

std::wstring TextOf(HWND window)
{
    wchar_t text[260] = {};
    ::GetWindowTextW(window, text, 260);
    return text;
}

}  // namespace

ProgressDialogWatch::ProgressDialogWatch() : hook_(::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId()))
{
    Seen().clear();
}

ProgressDialogWatch::~ProgressDialogWatch()
{
    ::UnhookWindowsHookEx(hook_);
}

std::vector<std::wstring>& ProgressDialogWatch::Seen()
{
    static std::vector<std::wstring> seen;
    return seen;
}

LRESULT CALLBACK ProgressDialogWatch::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_DESTROYWND) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        ::GetClassNameW(window, className, 16);
        if (std::wstring(className) == L"#32770" && TextOf(window) == L"進捗状況") {
            Seen().push_back(TextOf(::GetDlgItem(window, kCaptionLine)));
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
