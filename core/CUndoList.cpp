#include "core/CUndoList.h"

CUndoList::~CUndoList()
{
    Clear();
}

void CUndoList::Clear()
{
    records.clear();
    textPool.Clear();
    current = 0;
    saved = 0;
    lost = 0;
}
