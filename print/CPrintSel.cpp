#include "print/CPrintSel.h"

int CPrintSel::GetLineCount()
{
    return ScopeRows();
}

int CPrintSel::PrintPage(int page, int draw)
{
    return RunBody(page, draw);
}

void CPrintSel::PrintLineNumbers(int page, int draw)
{
    RunLineNumbers(page, draw);
}
