#pragma once

#include <cstdint>

// What the panes ask of the macro engine: the recording hook of the commands they run, the
// numbers and texts a dialog command leaves for its statement, and the play of a macro file
// chosen from the menu. The engine implements it; the panes never see its parts.
class CMacroRecorder {
public:
    virtual ~CMacroRecorder() = default;

    virtual bool IsRecording() const = 0;
    // Writes the command with its typed character or its text (null for none) as statements
    // while recording; the numbers and texts set before belong to it.
    virtual void Record(uint32_t command, wchar_t character, const wchar_t* text) = 0;
    // Number or text index of the next recorded statement.
    virtual void SetRecordedNumber(int index, int value) = 0;
    virtual void SetRecordedText(int index, const wchar_t* text) = 0;
    // Plays the macro source file at path (its full path); never while recording.
    virtual void PlayFile(const wchar_t* path) = 0;
};
