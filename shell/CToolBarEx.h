#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ToolbarCommands.h"
#include "win/CToolBar.h"

// The frame's toolbar: the buttons shown are chosen from a fixed table of defaults.
class CToolBarEx : public CToolBar {
public:
    static constexpr int kDefaultButtonCount = kToolbarButtonCount;
    static constexpr int kImageCount = kDefaultButtonCount - 1;
    static constexpr int kRecordCommand = kToolbarCommands[16];
    static constexpr int kPlayCommand = kToolbarCommands[17];
    // Separator first, then the buttons of the common commands (bitmap index, command id).
    static const TBBUTTON kDefaultButtons[kDefaultButtonCount];

    // Appends default button number index to the buttons shown; false for an index outside
    // the table.
    bool AddButton(int index);

    // While a macro is recorded the record button stays pressed and play is disabled.
    void ShowRecording(bool recording);
    // Enables or disables the button of the command, when the toolbar shows one: the button
    // follows the state of the command's menu item.
    void EnableCommand(uint32_t command, bool enabled);

    // The tooltip of a button: the menu caption of its command without its mnemonic and its
    // "..."; empty for a command without a caption.
    static std::wstring TipText(HINSTANCE instance, int command);

    std::vector<TBBUTTON> buttons;
};
