#include "macro/CMacData.h"

#include <windows.h>

#include "core/CSystemCalls.h"
#include "macro/CMacroTarget.h"

namespace {

// The longest text a message box of a window object shows, its terminator included.
constexpr size_t kMessageChars = 1024;

}  // namespace

void CMacData::RaiseError(const CMacMsgPart& a, const CMacMsgPart& b, const CMacMsgPart& c, const CMacMsgPart& d) const
{
    std::wstring text = L"line:" + std::to_wstring(CurrentLine()) + L" ERROR ";
    for (const CMacMsgPart* part : {&a, &b, &c, &d}) {
        if (part->IsAbsent()) {
            break;
        }
        if (part->kind == 'd') {
            text += std::to_wstring(part->number);
        } else if (part->kind == 's') {
            text += part->text;
        }
    }
    text += L'\n';
    if (text.size() >= kMessageChars) {
        text.resize(kMessageChars - 1);
    }
    const HWND owner = targetEditWnd ? targetEditWnd->HostWindow() : nullptr;
    CSystemCalls::Get().MessageBoxW(owner, text.c_str(), L"マクロエラー", MB_OK);
    throw CMacExcept();
}

int CMacData::CurrentLine() const
{
    return currentStatement != -1 ? currentStatement : static_cast<int>(lineCounter);
}
