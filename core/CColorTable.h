#pragma once

// The names of the 47 colour slots in slot order, as the settings pages show them: slots 0
// to 27 are the display colours "色(0)" to "色(27)", slots 28 to 46 the highlight colours
// "印刷色(0)" to "印刷色(18)".
class CColorTable {
public:
    static constexpr int kSlots = 47;
    static constexpr int kNameSize = 20;

    CColorTable();

    wchar_t names[kSlots][kNameSize];
};
