#include "print/CPrintFold.h"

int CPrintFold::GetLineCount()
{
    return ScopeRows();
}

int CPrintFold::PrintPage(int page, int draw)
{
    return RunBody(page, draw);
}

void CPrintFold::PrintLineNumbers(int page, int draw)
{
    RunLineNumbers(page, draw);
}
