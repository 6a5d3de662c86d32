#pragma once

#include "print/CPrint.h"

// The printer renderer of the whole text.
class CPrintDef : public CPrint {
public:
    int GetLineCount() override;
    int PrintPage(int page, int draw) override;
    void PrintLineNumbers(int page, int draw) override;
};
