#include "shell/CToolBarEx.h"

#include <new>

#include "core/MemoryError.h"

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
    Button(0, 0, BTNS_SEP), Button(0, 10101),  Button(1, 10102),  Button(2, 10107),  Button(3, 10205),
    Button(4, 10206),       Button(5, 10207),  Button(6, 10203),  Button(7, 10204),  Button(8, 10301),
    Button(9, 10302),       Button(10, 10509), Button(11, 10201), Button(12, 10141), Button(13, 10140),
    Button(14, 10504),      Button(15, 10401, BTNS_CHECK), Button(16, 10402), Button(17, 10351),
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
