#include "view/DialogExecutor.h"

#include "view/CEditView.h"

void RunDialogCommand(CEditView&, const CCommandCall&, UpdateFlags&)
{
}

void RunDialogCommandFromMacro(CEditView&, const CCommandCall&, const wchar_t* const*, const int32_t*, UpdateFlags&)
{
}
