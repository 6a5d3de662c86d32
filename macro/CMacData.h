#pragma once

class CEditWnd;

// The record that every part of the macro engine shares.
struct CMacData {
    // Value slots a run adds after the global variables for the frames of function calls.
    unsigned localStackReserve = 1000;
    // The edit window a macro runs on; it owns the engine's message boxes and dialogs. The
    // frame sets it whenever its active tab changes.
    CEditWnd* targetEditWnd = nullptr;
    // The number of the source line the lexer read last.
    unsigned lineCounter = 0;
    // The statement the check pass or the interpreter is at; -1 at all other times.
    int currentStatement = -1;
};
