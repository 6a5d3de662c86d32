#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "macro/CMacCodeReader.h"
#include "macro/CMacRunToken.h"

class CMacDataFile;
class CModalHost;
class CMacLex;
class CMacSym;
struct CMacData;
struct CMacMsgPart;
struct CMacSymbol;

// The interpreter of the macro engine: the constant tables that code words refer to by index,
// and the run of the statement list with its two value stacks, call frames and built-in
// commands. CMacCheck judges the statements before a run.
class CMacRun {
public:
    // The host disables the program's windows while inputbox asks its question.
    CMacRun(CMacLex& lex, CMacSym& sym, CMacData& data, CModalHost& host);
    CMacRun(const CMacRun&) = delete;
    CMacRun& operator=(const CMacRun&) = delete;

    // The index of an equal number constant, appended when there is none.
    int32_t AddNumber(double value);
    // The index of an equal string constant (whole-text equality), appended when there is none.
    int32_t AddString(const std::wstring& text);
    // Empties both constant tables and releases their storage.
    void ClearConstants();

    // Runs the statement list from the start statement. Errors raise CMacExcept; the stop
    // button ends the run with CMacExit.
    void Execute();
    // Empties the number stack, as every play starts.
    void ClearNumberStack() { numberStack_.clear(); }
    // Closes every data file that is open and marks all three closed; a file opened for
    // writing takes its lines then. False when one of them could not be written.
    bool CloseDataFiles();

    std::vector<double> numbers;
    std::vector<std::wstring> strings;
    // The statement a run starts at: 1, or the appended call of main.
    int32_t startStatement = 1;

private:
    // Statements.
    void Step();
    void RunBlock();
    void RunBody(int32_t first);
    void RunIf();
    void RunFor();
    void RunWhile();
    bool RunBreak();
    bool RunReturn();
    void RunAssignment();
    // The statement that ends the if block whose first branch ends at target.
    int32_t BlockEnd(int32_t target);
    // Takes one pending message for the stop dialog; throws CMacExit once stop was asked.
    void PollStop();

    // Expressions.
    void Expect(uint32_t code);
    void ExpectEndOfLine();
    void Evaluate(uint32_t first, uint32_t last);
    double EvaluateNumber(uint32_t first, uint32_t last);
    void EvaluateExpression();
    void Expression(int level);
    void ApplyOperator(uint32_t op);
    void Primary();
    void PrimaryVariable();
    void NumericOp(uint32_t op);
    void StringOp(uint32_t op);
    void TypeCheck(uint8_t type);
    void ResetExpression();

    // Variables.
    CMacSymbol& Symbol(const CMacRunToken& token);
    int32_t VarBase(const CMacRunToken& token);
    int32_t VarSlot(const CMacRunToken& token);
    double EvaluateSubscript();
    void CheckInitialized(const CMacRunToken& token);
    void SetType(const CMacRunToken& token, uint8_t type);
    void TypeAssignment(const CMacRunToken& target);
    void TypeOfRightSide(const CMacRunToken& target, const CMacRunToken& item);
    int32_t& NumberAt(int32_t slot);
    std::wstring& StringAt(int32_t slot);
    void GrowValues(size_t slots);

    // Function calls.
    void CallFunction(int32_t function);
    void EnterFunction(int32_t function);
    void BindParameters();

    // Stacks.
    void PushNumber(double value) { numberStack_.push_back(value); }
    double PopNumber();
    void PushString(std::wstring text) { stringStack_.push_back(std::move(text)); }
    std::wstring PopString();

    // Built-in commands.
    void Command(uint32_t code);
    void RunEdit(uint32_t command, uintptr_t wParam, intptr_t lParam);
    void RunDialog(uint32_t command, int lines, int count);
    void RunFile(uint32_t command);
    std::vector<int32_t> ReadNumbers(int count);
    void ReadStringArgs(std::vector<std::wstring>& list, int count);
    std::wstring TextList();
    void WriteChars(const std::wstring& text);
    void Stamp();
    void InputBox();
    void CheckFileHandle(int32_t handle, bool mustBeClosed, int wantedMode);
    int32_t ReadHandle();
    void OpenDataFile(bool forWriting);
    void CloseDataFile();
    void LoadData();
    void LoadVariable(const CMacRunToken& variable, const std::wstring& line, size_t& cursor);
    void SaveData();
    void SaveItem(CMacDataFile& file);

    [[noreturn]] void Fail(const CMacMsgPart& a);
    [[noreturn]] void Fail(const CMacMsgPart& a, const CMacMsgPart& b);
    [[noreturn]] void Fail(const CMacMsgPart& a, const CMacMsgPart& b, const CMacMsgPart& c);
    [[noreturn]] void Fail(const CMacMsgPart& a, const CMacMsgPart& b, const CMacMsgPart& c, const CMacMsgPart& d);
    std::wstring Text(const CMacRunToken& token) const;
    std::wstring Name(uint32_t code) const;
    int32_t& Current();

    CMacLex& lex_;
    CMacSym& sym_;
    CMacData& data_;
    CModalHost& host_;

    CMacCodeReader reader_{data_, numbers, strings};
    CMacRunToken token_;
    // Value slot at which the running function's frame begins, and the first slot after it.
    int32_t frameBase_ = 0;
    int32_t frameTop_ = 0;
    int32_t lastStatement_ = 0;
    int32_t functionResult_ = 1;
    bool breakFlag_ = false;
    bool returnFlag_ = false;
    bool exitFlag_ = false;
    // The type of the operands met so far in the statement's expression (a MacroValueType).
    uint8_t exprType_ = 0;
    std::vector<double> numberStack_;
    std::vector<std::wstring> stringStack_;
};
