#pragma once

#include <cstdint>
#include <string>

// What a symbol names.
enum MacroSymbolKind : uint32_t {
    SYM_VARIABLE = 1,
    SYM_FUNCTION = 2,
    SYM_PARAMETER = 3,
};

// The type of a variable's values; a variable takes the type of the first value assigned to
// it in a run.
enum MacroValueType : uint8_t {
    VAL_NONE = 0,
    VAL_NUMBER = 1,
    VAL_STRING = 2,
};

// One variable, parameter or function of a compiled macro.
struct CMacSymbol {
    std::wstring name;
    uint32_t kind = 0;
    uint8_t type = VAL_NONE;
    // 0 for a scalar, N + 1 for an array declared with the length N.
    uint32_t arrayLength = 0;
    // Functions only.
    uint16_t paramCount = 0;
    // A global variable's first index in the global value vectors; a parameter's or local's
    // offset in its function's frame; a function's statement index of its func line.
    uint32_t slot = 0;
    // Functions only: the frame slots of its parameters and locals.
    uint32_t frameSize = 0;

    // The value slots the symbol takes: its array length, or 1 for a scalar.
    uint32_t Elements() const { return arrayLength ? arrayLength : 1; }
};
