#include "print/CPrintDef.h"

int CPrintDef::GetLineCount()
{
    return ScopeRows();
}

int CPrintDef::PrintPage(int page, int draw)
{
    return RunBody(page, draw);
}

void CPrintDef::PrintLineNumbers(int page, int draw)
{
    RunLineNumbers(page, draw);
}
