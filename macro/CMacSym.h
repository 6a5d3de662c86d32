#pragma once

#include <cstdint>
#include <string>

#include "macro/CMacSymbol.h"

class CMacComp;
struct CMacData;

// The symbol table of the macro compiler: declares and finds variables, parameters and
// functions in the global and local symbol vectors of the shared data.
class CMacSym {
public:
    CMacSym(CMacComp& comp, CMacData& data);
    CMacSym(const CMacSym&) = delete;
    CMacSym& operator=(const CMacSym&) = delete;

    // Declares symbol as a variable, function or parameter (kind) and returns its index in
    // the vector that took it. Raises an error for a "$" function or parameter and for a
    // function or parameter declared twice.
    int32_t Declare(const CMacSymbol& symbol, uint32_t kind);
    // The index of name in a scope, or -1: 'F' a function, 'G' the global vector, 'L' the
    // locals of the function being compiled, 'V' a variable where the name belongs (raises
    // an error when a function has that name).
    int32_t Find(const std::wstring& name, wchar_t scope) const;

    // Whether a name without "$" belongs to the locals of the function being compiled.
    bool IsLocalName(const std::wstring& name) const;

private:
    CMacComp& comp_;
    CMacData& data_;
};
