#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "macro/CDlgMacStop.h"
#include "macro/CMacDataFile.h"
#include "macro/CMacSymbol.h"

class CMacroTarget;

// One part of a macro error message: a number ('d'), a text ('s') or an empty part ('-'). A
// text part holding the single character U+0001 is the absent part, which ends a message.
struct CMacMsgPart {
    // The absent part.
    CMacMsgPart() : kind('s'), text(1, L'\x0001') {}
    CMacMsgPart(int32_t value) : kind('d'), number(value) {}
    CMacMsgPart(const wchar_t* value) : kind('s'), text(value) {}
    CMacMsgPart(std::wstring value) : kind('s'), text(std::move(value)) {}

    bool IsAbsent() const { return kind == 's' && text.size() == 1 && text[0] == L'\x0001'; }

    char kind = '-';
    int32_t number = 0;
    std::wstring text;
};

// Thrown after a macro error has been reported to the user; it carries nothing.
class CMacExcept {};

// Thrown by the interpreter when the user pressed the stop button; it carries nothing.
class CMacExit {};

// The record that every part of the macro engine shares.
struct CMacData {
    // Shows "line:", the line number, " ERROR " and the parts up to the first absent one in a
    // "マクロエラー" box owned by the target edit window, then throws CMacExcept.
    [[noreturn]] void RaiseError(const CMacMsgPart& a, const CMacMsgPart& b = CMacMsgPart(),
                                 const CMacMsgPart& c = CMacMsgPart(), const CMacMsgPart& d = CMacMsgPart()) const;
    // The line number of messages: the current statement while checking or running, otherwise
    // the lexer's line counter.
    int CurrentLine() const;

    // Value slots a run adds after the global variables for the frames of function calls.
    unsigned localStackReserve = 1000;
    // The edit window a macro runs on; it owns the engine's message boxes and dialogs. The
    // frame sets it whenever its active tab changes.
    CMacroTarget* targetEditWnd = nullptr;
    // The number of the source line the lexer read last.
    unsigned lineCounter = 0;
    // The statement the check pass or the interpreter is at; -1 at all other times.
    int currentStatement = -1;

    // The compiled macro: one code line per statement, each ended by a 0 word. Statement 0 is
    // the empty line; after a compilation statement i is the code of source line i.
    std::vector<std::vector<uint16_t>> statements;
    // The values of the global variables and of the call frames above them: each slot exists
    // in both vectors, and the symbol's type says which one holds the value.
    std::vector<int32_t> globalNumbers;
    std::vector<std::wstring> globalStrings;
    // Functions and global variables in order of declaration.
    std::vector<CMacSymbol> globalSymbols;
    // The parameters and local variables of every function, function after function.
    std::vector<CMacSymbol> localSymbols;
    // Where the locals of the function being compiled begin in localSymbols.
    uint32_t firstLocal = 0;

    // The stop dialog of a play, whose flag the interpreter polls between statements.
    CDlgMacStop stopDialog;
    // The data files of mem_open_in to mem_save, handles 0 to 2, and their modes: 0 closed,
    // 1 open for reading, 2 open for writing.
    CMacDataFile dataFiles[3];
    int32_t dataFileModes[3] = {};
};
