#pragma once

#include "print/CPrint.h"

// The printer renderer of the folding print: the lines of a folded block are left out, and
// its heading prints its first row followed by "{...}".
class CPrintFold : public CPrint {
public:
    int GetLineCount() override;
    int PrintPage(int page, int draw) override;
    void PrintLineNumbers(int page, int draw) override;

protected:
    Scope PrintScope() const override { return Scope::kFold; }
};
