#include "macro/CMacro.h"

void CMacro::StartRecord()
{
    data.lineCounter = 0;
    data.currentStatement = -1;
    recording = 1;
    sourcePath[0] = L'\0';
    rec.StartOver();
}
