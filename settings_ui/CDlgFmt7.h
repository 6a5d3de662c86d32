#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "部品表示": whether the frames show the toolbar, the status bar and the outline and bookmark
// panels.
class CDlgFmt7 : public CDlgFmtPage {
public:
    explicit CDlgFmt7(HINSTANCE instance);

private:
    void OnInitPage() override;
    bool OnControl(int id) override;
};
