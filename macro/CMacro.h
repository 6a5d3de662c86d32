#pragma once

#include <windows.h>

#include <cstdint>

#include "macro/CMacCheck.h"
#include "macro/CMacComp.h"
#include "macro/CMacData.h"
#include "macro/CMacLex.h"
#include "macro/CMacRec.h"
#include "macro/CMacRun.h"
#include "macro/CMacSym.h"
#include "view/CMacroRecorder.h"
#include "win/CModalHost.h"

// The one macro engine of the process, owned by the application object. It records the
// editor commands given while recording is on, plays the macro in memory (compiling a chosen
// source file first), saves a recording as source text and keeps the path of the source file
// chosen by the user. Its boxes and dialogs are owned by the target edit window; the program
// around it, handed in as its modal host, captions them and disables its windows meanwhile.
class CMacro : public CMacroRecorder {
public:
    explicit CMacro(CModalHost& host) : host(host) {}
    ~CMacro() override = default;
    CMacro(const CMacro&) = delete;
    CMacro& operator=(const CMacro&) = delete;

    // Starts a recording: the recording replaces a loaded file as the macro in memory, whose
    // statements start over with the empty statement 0.
    void StartRecord();
    // Ends a recording: typed characters that still wait become its last statement.
    void StopRecord();

    bool IsRecording() const override { return recording != 0; }

    // The recording hook of every recordable command: while recording, the recorder writes
    // the command with its typed character (10001, 10004, 10208) or its text (10002, 10216;
    // null for none) as statements. The caller leaves a command's numbers and texts in the
    // recorder first. An error is reported and recording goes on.
    void Record(uint32_t command, wchar_t character, const wchar_t* text) override;
    void SetRecordedNumber(int index, int value) override;
    void SetRecordedText(int index, const wchar_t* text) override;
    // The chosen file becomes the macro in memory and plays at once.
    void PlayFile(const wchar_t* path) override;

    // Plays the macro with the stop dialog up: a chosen source file is compiled afresh, then
    // the statements are checked and run. Every error ends in its boxes; the source file, the
    // data files and the stop dialog are closed however the run ended. Always 0.
    int Run();
    // Asks for a file name and writes the macro in memory there as source text. 1 when a file
    // was chosen (whether or not the writing then failed), 0 when the dialog was cancelled.
    int SaveAs();
    // Asks for a macro source file; the chosen path is the macro that the next play compiles.
    // A cancelled dialog keeps the previous path. 1 when a file was chosen, else 0.
    int Load();

    // The window that owns the engine's boxes and dialogs: the target edit window's, or null.
    HWND OwnerWindow() const;

    CModalHost& host;
    // The parts keep references to each other and to the shared data, which they use only
    // after the engine is built.
    CMacLex lex{data};
    CMacSym sym{comp, data};
    CMacComp comp{lex, sym, run, data};
    CMacRun run{lex, sym, data, host};
    CMacCheck check{lex, data, run};
    CMacRec rec{lex, comp, run, data};
    // The macro source file chosen by the user; empty when none is loaded.
    wchar_t sourcePath[MAX_PATH] = {};
    // Nonzero while a macro is recorded.
    int recording = 0;
    CMacData data;

private:
    // Makes and registers the stop dialog at the target edit window's top-left corner; false
    // when the owner has one already (after saying so) or the window cannot be made.
    bool OpenStopDialog();
    // The end of every play: the source stream, the data files and the stop dialog are closed.
    void EndRun();
    // A plain OK box owned by the target edit window.
    void Box(const wchar_t* text, const wchar_t* caption) const;
};
