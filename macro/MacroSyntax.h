#pragma once

#include <cstdint>

// What the check pass and the interpreter both know of the compiled statements: the levels of
// the two-operand operators and the shape of each built-in's arguments.

// The loosest operator level, and the level of the primary.
constexpr int kLoosestLevel = 1;
constexpr int kPrimaryLevel = 7;

// The level of a two-operand operator, loosest first; 0 for every other code.
int OperatorLevel(uint32_t code);
bool IsVariableToken(uint32_t code);
bool IsBuiltInToken(uint32_t code);

// How a built-in's arguments are written.
enum class ArgShape {
    None,      // nothing after the name
    Numbers,   // number expressions one after the other
    Lines,     // argument lines, then a number line
    TextList,  // writech, write
    Stamp,     // an optional string constant
    InputBox,  // type letter, variable, prompt
    OpenFile,  // handle ( file name )
    LoadList,  // handle ( variable, ... )
    SaveList,  // handle ( item, ... )
};

struct BuiltInArgs {
    ArgShape shape;
    // The argument lines that follow the statement's own line.
    int lines;
    // The number expressions of the number line.
    int numbers;
};

BuiltInArgs ArgsOf(uint32_t code);
