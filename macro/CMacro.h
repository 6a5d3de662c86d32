#pragma once

#include <windows.h>

#include "macro/CMacData.h"
#include "macro/CMacRec.h"

// The one macro engine of the process, owned by the application object. It records the
// editor commands given while recording is on and keeps the path of a macro source file
// chosen by the user.
class CMacro {
public:
    CMacro() = default;
    CMacro(const CMacro&) = delete;
    CMacro& operator=(const CMacro&) = delete;

    // Starts a recording: the recording replaces a loaded file as the macro in memory.
    void StartRecord();

    bool IsRecording() const { return recording != 0; }

    CMacRec rec;
    // The macro source file chosen by the user; empty when none is loaded.
    wchar_t sourcePath[MAX_PATH] = {};
    // Nonzero while a macro is recorded.
    int recording = 0;
    CMacData data;
};
