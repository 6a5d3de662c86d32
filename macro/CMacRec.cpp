#include "macro/CMacRec.h"

void CMacRec::StartOver()
{
    lastCommand = 0;
    pendingChars.Resize(0);
}
