#pragma once

#include "win/CModalHost.h"

// The program around a macro engine under test, which has no frames to disable: its boxes
// take the editor's caption.
class StandInModalHost : public CModalHost {
public:
    const wchar_t* BoxCaption() const override { return L"タルベルエディタ"; }
    void EnableAllWindows(bool) override {}
};
