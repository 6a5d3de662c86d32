#pragma once

#include <cstdint>
#include <string>

#include "macro/MacroToken.h"

// One token of a source line as the lexer returns it.
struct CMacToken {
    // A MacroToken code.
    uint32_t code = TOK_OTHER;
    // The characters of the token; a string constant's contents without its quotes; empty at
    // the end of a line or of the file.
    std::wstring text;
    // The number of a numeric constant, 0 otherwise.
    double value = 0;
};
