#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "shell/CToolBar.h"

// The frame's toolbar: the buttons shown are chosen from a fixed table of defaults.
class CToolBarEx : public CToolBar {
public:
    static constexpr int kDefaultButtonCount = 19;
    // Separator first, then the buttons of the common commands (bitmap index, command id).
    static const TBBUTTON kDefaultButtons[kDefaultButtonCount];

    // Appends default button number index to the buttons shown; false for an index outside
    // the table.
    bool AddButton(int index);

    std::vector<TBBUTTON> buttons;
};
