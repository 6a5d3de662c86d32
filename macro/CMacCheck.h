#pragma once

#include <cstdint>
#include <string>

#include "macro/CMacCodeReader.h"
#include "macro/CMacRunToken.h"

class CMacLex;
class CMacRun;
struct CMacData;
struct CMacSymbol;

// The check pass of the macro engine: before a run it judges the syntax of statements 1 to
// the last one, reading the code without reading or changing a value, and raises the first
// error found with the statement it is in.
class CMacCheck {
public:
    // The code is read with the constant tables of the interpreter that runs it.
    CMacCheck(CMacLex& lex, CMacData& data, const CMacRun& run);
    CMacCheck(const CMacCheck&) = delete;
    CMacCheck& operator=(const CMacCheck&) = delete;

    // Checks every statement; errors raise CMacExcept after their box.
    void Run();

private:
    void Statement();
    void Return();
    void Call(int32_t function);
    void Command(uint32_t code);
    void Expressions(int count);
    void ArgumentLines(int lines);
    void ItemList();
    void InputBox();
    void OpenDataFile();
    void LoadList();
    void SaveList();

    void Expect(uint32_t code);
    void ExpectEndOfLine();
    void Evaluate(uint32_t first, uint32_t last);
    void Expression(int level);
    void Primary();
    // A variable with its subscript, if its symbol is an array.
    void Variable(CMacRunToken token);
    const CMacSymbol& Symbol(const CMacRunToken& token) const;

    std::wstring Text(const CMacRunToken& token) const;
    std::wstring Name(uint32_t code) const;
    int32_t& Current();

    CMacLex& lex_;
    CMacData& data_;
    CMacCodeReader reader_;
    CMacRunToken token_;
};
