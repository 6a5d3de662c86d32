#pragma once

#include <windows.h>

class CEnvSettings;

// What printing asks of the program that holds it: the caption of its message boxes, the
// disabling of the frame under the print preview, and the settings it follows. The
// application implements it and hands it to the print dialog and the preview; printing never
// sees the frames or the application.
class CPrintHost {
public:
    virtual ~CPrintHost() = default;

    // The caption of the boxes printing shows.
    virtual const wchar_t* BoxCaption() const = 0;
    // Disables (false) or enables (true) the frame with that window while the preview is open.
    virtual void EnablePreviewFrame(HWND frameWindow, bool enable) = 0;
    // Whether the toolbars show their large pictures.
    virtual bool LargeToolbar() const = 0;
    // The environment settings: whether printer properties and the print format are restored.
    virtual const CEnvSettings& Environment() const = 0;
};
