#include "view/FileExecutor.h"

#include "view/CEditView.h"

void RunFileCommand(CEditView&, const CCommandCall&, UpdateFlags&)
{
}

bool FileMacroRefused(CEditView&, uint32_t, const wchar_t*, const int32_t*)
{
    return false;
}

void RunFileCommandFromMacro(CEditView&, const CCommandCall&, const wchar_t*, const int32_t*, UpdateFlags&)
{
}
