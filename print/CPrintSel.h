#pragma once

#include "print/CPrint.h"

// The printer renderer of the selection: the lines from the selection's first line to its last, whole lines.
class CPrintSel : public CPrint {
public:
    int GetLineCount() override;
    int PrintPage(int page, int draw) override;
    void PrintLineNumbers(int page, int draw) override;

protected:
    Scope PrintScope() const override { return Scope::kSelection; }
};
