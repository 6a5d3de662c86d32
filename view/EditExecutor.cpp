#include "view/EditExecutor.h"

#include "view/CEditView.h"

void RunEditCommand(CEditView&, const CCommandCall&, UpdateFlags&)
{
}

void RecordEditCommand(CEditView&, const CCommandCall&)
{
}
