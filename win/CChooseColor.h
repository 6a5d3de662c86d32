#pragma once

#include <windows.h>

// The colour chooser of the settings pages: the caller fills the block (its custom colour
// array, owner, initial colour and flags); DoModal runs the system's chooser on it and copies
// the result out.
class CChooseColor {
public:
    static constexpr int kCustomColours = 16;

    // The system chooser's result; the chosen colour and the custom colours are copied from
    // the block afterwards.
    BOOL DoModal();

    COLORREF chosen = 0;
    COLORREF custom[kCustomColours] = {};
    CHOOSECOLORW block = {};
};
