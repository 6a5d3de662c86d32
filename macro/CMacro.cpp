#include "macro/CMacro.h"

void CMacro::StartRecord()
{
    data.lineCounter = 0;
    data.currentStatement = -1;
    comp.Reset();
    run.ClearConstants();
    recording = 1;
    sourcePath[0] = L'\0';
    comp.EndLine();
    run.startStatement = 1;
    rec.StartOver();
}

void CMacro::StopRecord()
{
    recording = 0;
    if (rec.lastCommand != CMacRec::kTypedCharCommand) {
        return;
    }
    rec.WritePendingChars(comp, run);
    comp.EndLine();
}

void CMacro::Record(uint32_t command, wchar_t character, const wchar_t* text)
{
    if (!recording) {
        return;
    }
    rec.Record(comp, run, command, character, text);
}
