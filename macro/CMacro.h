#pragma once

#include <windows.h>

#include <cstdint>

#include "macro/CMacComp.h"
#include "macro/CMacData.h"
#include "macro/CMacLex.h"
#include "macro/CMacRec.h"
#include "macro/CMacRun.h"
#include "macro/CMacSym.h"

// The one macro engine of the process, owned by the application object. It records the
// editor commands given while recording is on and keeps the path of a macro source file
// chosen by the user.
class CMacro {
public:
    CMacro() = default;
    virtual ~CMacro() = default;
    CMacro(const CMacro&) = delete;
    CMacro& operator=(const CMacro&) = delete;

    // Starts a recording: the recording replaces a loaded file as the macro in memory, whose
    // statements start over with the empty statement 0.
    void StartRecord();
    // Ends a recording: typed characters that still wait become its last statement.
    void StopRecord();

    bool IsRecording() const { return recording != 0; }

    // The recording hook of every recordable command: while recording, the recorder writes
    // the command with its typed character (10001, 10004, 10208) or its text (10002, 10216;
    // null for none) as statements. The caller leaves a command's numbers and texts in the
    // recorder first.
    virtual void Record(uint32_t command, wchar_t character, const wchar_t* text);

    // The parts keep references to each other and to the shared data, which they use only
    // after the engine is built.
    CMacLex lex{data};
    CMacSym sym{comp, data};
    CMacComp comp{lex, sym, run, data};
    CMacRun run;
    CMacRec rec;
    // The macro source file chosen by the user; empty when none is loaded.
    wchar_t sourcePath[MAX_PATH] = {};
    // Nonzero while a macro is recorded.
    int recording = 0;
    CMacData data;
};
