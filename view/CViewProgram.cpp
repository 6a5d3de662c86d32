#include "view/CViewProgram.h"

#include <cstdarg>

#include "core/CGlobal.h"
#include "core/CSingleton.h"

int CViewProgram::MessageBoxF(HWND owner, UINT type, const wchar_t* caption, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = 0;
    {
        WindowsDisabled disabled(*this);
        result = CSingleton<CGlobal>::GetInstance().MessageBoxFormatV(owner, type, caption, format, args);
    }
    va_end(args);
    return result;
}
