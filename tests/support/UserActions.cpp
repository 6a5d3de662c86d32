#include "tests/support/UserActions.h"

#include "core/CEditDoc.h"

namespace {

// Long enough for a window of the editor that is busy with a big file to take a character.
constexpr DWORD kCharWaitMs = 30000;
constexpr DWORD kPollMs = 10;

}  // namespace

std::wstring DocumentText(const CEditDoc& doc)
{
    std::wstring text;
    doc.TextToCodeAll(text);
    return text;
}

void Type(HWND window, const std::wstring& text)
{
    for (const wchar_t character : text) {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(window, WM_CHAR, character, 1, SMTO_ABORTIFHUNG, kCharWaitMs, &result);
    }
}

void Press(HWND dialog, int button)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
}

bool WaitUntil(const std::function<bool()>& condition, DWORD waitMs)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > waitMs) {
            return false;
        }
        ::Sleep(kPollMs);
    }
    return true;
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(nullptr)) {
        return text;
    }
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = locked;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}
