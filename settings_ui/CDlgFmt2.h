#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "外観": the caret shape, the scroll bars, the window frame and the client-area size of the
// format settings.
class CDlgFmt2 : public CDlgFmtPage {
public:
    explicit CDlgFmt2(HINSTANCE instance);

private:
    void OnInitPage() override;
    void OnCommand(int id) override;
    // The size fields are greyed while the size is not given; their values stay.
    void EnableSizeControls();
};
