#pragma once

#include <string>
#include <vector>

// Splits a command line into file names and options. The caller puts the line into rest;
// Parse consumes it.
class CCmdLine {
public:
    // Tokens are separated by blanks (U+0020 only) or enclosed in double quotes; a token that
    // begins with "-" or "/" is an option, every other token (an empty one too) a file name.
    // Returns 1.
    int Parse();

    std::wstring rest;
    std::vector<std::wstring> files;
    std::vector<std::wstring> options;

private:
    // Takes the next token off rest; sets lastToken when it took all of rest.
    std::wstring TakeToken(bool& lastToken);
    void Append(std::wstring token);
};
