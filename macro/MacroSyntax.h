#pragma once

#include <cstdint>

#include "macro/CMacCodeReader.h"
#include "macro/CMacRunToken.h"
#include "macro/MacroToken.h"

// What the check pass and the interpreter both know of the compiled statements: the levels of
// the two-operand operators, the shape of each built-in's arguments and how a function call's
// arguments are walked.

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

// Walks the arguments of a function call: token is the first one after "(", each argument
// is one expression, read by argument(), and a comma separates them. Leaves token on the
// closing parenthesis (or what stands in its place) and gives the number of arguments.
template <class Argument>
int WalkCallArguments(CMacCodeReader& reader, CMacRunToken& token, Argument argument)
{
    if (token.code == TOK_RPAREN) {
        return 0;
    }
    int count = 0;
    for (;;) {
        argument();
        ++count;
        if (token.code != TOK_COMMA) {
            return count;
        }
        token = reader.Next();
    }
}
