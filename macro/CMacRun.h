#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The executor part of the macro engine: the constant tables that code words refer to by
// index, and the statement a run starts at.
class CMacRun {
public:
    // The index of an equal number constant, appended when there is none.
    int32_t AddNumber(double value);
    // The index of an equal string constant (whole-text equality), appended when there is none.
    int32_t AddString(const std::wstring& text);
    // Empties both constant tables and releases their storage.
    void ClearConstants();

    std::vector<double> numbers;
    std::vector<std::wstring> strings;
    // The statement a run starts at.
    int32_t startStatement = 1;
};
