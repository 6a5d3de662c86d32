#include "shell/CToolBarEx.h"

#include <new>

#include "core/CommandTable.h"
#include "core/MemoryError.h"
#include "core/ToolbarCommands.h"

namespace {

constexpr MemoryErrorCode kButtonMemoryError = 4001;

constexpr TBBUTTON Button(int bitmap, int command, BYTE style = BTNS_BUTTON)
{
    TBBUTTON button = {};
    button.iBitmap = bitmap;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = style;
    return button;
}

}  // namespace

const TBBUTTON CToolBarEx::kDefaultButtons[kDefaultButtonCount] = {
    Button(0, kToolbarCommands[0], BTNS_SEP), Button(0, kToolbarCommands[1]),         Button(1, kToolbarCommands[2]),
    Button(2, kToolbarCommands[3]),           Button(3, kToolbarCommands[4]),         Button(4, kToolbarCommands[5]),
    Button(5, kToolbarCommands[6]),           Button(6, kToolbarCommands[7]),         Button(7, kToolbarCommands[8]),
    Button(8, kToolbarCommands[9]),           Button(9, kToolbarCommands[10]),        Button(10, kToolbarCommands[11]),
    Button(11, kToolbarCommands[12]),         Button(12, kToolbarCommands[13]),       Button(13, kToolbarCommands[14]),
    Button(14, kToolbarCommands[15]),         Button(15, kRecordCommand, BTNS_CHECK), Button(16, kPlayCommand),
    Button(17, kToolbarCommands[18]),
};

bool CToolBarEx::AddButton(int index)
{
    if (index < 0 || index >= kDefaultButtonCount) {
        return false;
    }
    try {
        buttons.push_back(kDefaultButtons[index]);
    } catch (const std::bad_alloc&) {
        FatalMemoryError(hWnd, kButtonMemoryError);
    }
    return true;
}

void CToolBarEx::ShowRecording(bool recording)
{
    if (!hWnd) {
        return;
    }
    ::SendMessageW(hWnd, TB_CHECKBUTTON, kRecordCommand, MAKELPARAM(recording ? TRUE : FALSE, 0));
    ::SendMessageW(hWnd, TB_ENABLEBUTTON, kPlayCommand, MAKELPARAM(recording ? FALSE : TRUE, 0));
}

void CToolBarEx::EnableCommand(uint32_t command, bool enabled)
{
    if (!hWnd) {
        return;
    }
    for (const TBBUTTON& button : buttons) {
        if (static_cast<uint32_t>(button.idCommand) == command && (button.fsStyle & BTNS_SEP) == 0) {
            ::SendMessageW(hWnd, TB_ENABLEBUTTON, command, MAKELPARAM(enabled ? TRUE : FALSE, 0));
            return;
        }
    }
}

std::wstring CToolBarEx::TipText(HINSTANCE instance, int command)
{
    std::wstring text = CommandCaption(instance, static_cast<uint32_t>(command));
    // "検索(&F)..." reads "検索" on a tip: the mnemonic belongs to the menu.
    const size_t dots = text.rfind(L"...");
    if (dots != std::wstring::npos && dots + 3 == text.size()) {
        text.erase(dots);
    }
    const size_t mnemonic = text.find(L"(&");
    if (mnemonic != std::wstring::npos && text.find(L')', mnemonic) == mnemonic + 3) {
        text.erase(mnemonic, 4);
    }
    return text;
}
