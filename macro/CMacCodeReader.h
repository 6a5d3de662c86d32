#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "macro/CMacRunToken.h"

struct CMacData;

// Reads the tokens of the compiled code lines one statement at a time; the constant tables
// give number and string constants their values. The check pass and the interpreter each
// read with one of their own.
class CMacCodeReader {
public:
    // Where the reader is within a code line, kept across a nested read.
    struct Place {
        const uint16_t* code = nullptr;
        const uint16_t* codeEnd = nullptr;
    };

    CMacCodeReader(const CMacData& data, const std::vector<double>& numbers, const std::vector<std::wstring>& strings);

    // Points the reader at the code line of a statement (the empty line past the list).
    void PointAt(int32_t statement);
    // Decodes the word or words at the reader and advances it; at the line's 0 word the end
    // of line, again and again.
    CMacRunToken Next();
    // The first token of a statement, leaving the reader where it is.
    CMacRunToken First(int32_t statement);

    Place Where() const { return place_; }
    void GoTo(const Place& place) { place_ = place; }

private:
    const CMacData& data_;
    const std::vector<double>& numbers_;
    const std::vector<std::wstring>& strings_;
    Place place_;
};
