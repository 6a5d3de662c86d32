#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "macro/CMacSymbol.h"
#include "macro/CMacToken.h"

class CMacLex;
class CMacRun;
class CMacSym;
struct CMacData;

// The compiler of the macro engine: turns a macro source file into one code line of 16-bit
// words per source line, in the statement list of the shared data, with the constants in
// the executor's tables and the names in the symbol vectors. The recorder and the frame's
// stop-recording step write recorded statements through the same line buffer.
class CMacComp {
public:
    // A statement holds fewer words than this, its ending 0 word included; the line buffer
    // holds this many words before the 0 word.
    static constexpr size_t kMaxLineWords = 280;

    CMacComp(CMacLex& lex, CMacSym& sym, CMacRun& run, CMacData& data);
    CMacComp(const CMacComp&) = delete;
    CMacComp& operator=(const CMacComp&) = delete;

    // Compiles a source file into the statement list: statement i is the code of line i, and
    // a function main adds a last statement that calls it. Raises the first error found.
    void Compile(const wchar_t* path);
    // Compiles the statement that starts with the current token, with every following line
    // that belongs to it.
    void Statement();

    // Empties the statement list, the line buffer and both symbol vectors.
    void Reset();
    // Writes one code word into the line buffer; raises an error when the line is full.
    void Write(uint16_t word);
    // Ends the line buffer with a 0 word and moves it into the statement list as the next
    // statement; raises an error when the line is too long.
    void EndLine();

    // The compile state that the symbol table reads and advances.
    // Frame slots used so far by the function being compiled.
    uint32_t nextLocalSlot = 0;
    // Set while a function body is compiled.
    bool inFunction = false;
    // Set by the statement option "var": every variable must then be declared.
    bool declarationsRequired = false;

private:
    void PrepareCompile();
    void DeclareFunctions(const wchar_t* path);
    void NextToken();
    void NextLine();
    [[noreturn]] void RaiseTooLong() const;
    [[noreturn]] void RaiseBadText() const;
    void WriteIndex(int32_t index);

    void FuncDefinition();
    void Var();
    void Option();
    void IfStatement();
    void Loop();
    void Block();
    void Body();
    void EndStatement();
    void EndOfLine();
    void EncodeLine();
    void PlainStatement();
    void BuiltInWithArguments(int lines);
    void ArgumentLines(int lines);
    void WriteName();
    void CopySourceText();
    void CheckVarName() const;
    void TakeIdentifier();
    void ArraySuffix();
    void SetTarget(size_t header);

    CMacLex& lex_;
    CMacSym& sym_;
    CMacRun& run_;
    CMacData& data_;
    CMacToken token_;
    // The name just taken and its attributes.
    CMacSymbol symbol_;
    // Open func, if, elif, else, for and while bodies.
    uint32_t blockDepth_ = 0;
    // Open for and while bodies.
    uint32_t loopDepth_ = 0;
    // The global-symbol index of the function main, -1 when there is none.
    int32_t mainIndex_ = -1;
    uint16_t line_[kMaxLineWords + 1] = {};
    size_t written_ = 0;
};
