#pragma once

#include <cstdint>

#include "macro/MacroToken.h"

// One token decoded from a compiled code line.
struct CMacRunToken {
    // A MacroToken code.
    uint32_t code = TOK_OTHER;
    // The text of a string constant, the empty string otherwise; never null.
    const wchar_t* text = L"";
    // The value of a number constant, 0 otherwise.
    double value = 0;
    // The symbol index of a global variable, local variable or function call, -1 otherwise.
    int32_t index = -1;
    // The jump target statement of a block header; -1 for variables and calls, 0 otherwise.
    int32_t target = 0;
};
