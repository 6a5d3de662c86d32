#include "core/CInsert.h"

#include "core/CDocLine.h"

void CInsert::Execute(CDocLine* line, UndoKind undoKind)
{
    kind = undoKind;
    line->text.Insert(static_cast<size_t>(x1), text);
}
