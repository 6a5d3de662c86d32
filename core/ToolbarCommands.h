#pragma once

// The commands of the toolbar's buttons in the order of their pictures, after the separator
// that heads the table (command 0). The settings store a toolbar as indexes into this table,
// so the frame's toolbar and the toolbar page of the settings both read it.
constexpr int kToolbarButtonCount = 19;
inline constexpr int kToolbarCommands[kToolbarButtonCount] = {
    0,     10101, 10102, 10107, 10205, 10206, 10207, 10203, 10204, 10301,
    10302, 10509, 10201, 10141, 10140, 10504, 10401, 10402, 10351,
};
