#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "画面色設計": how changed lines are marked and whether search matches are highlighted.
class CDlgFmt10 : public CDlgFmtPage {
public:
    explicit CDlgFmt10(HINSTANCE instance);

private:
    void OnInitPage() override;
    void OnCommand(int id) override;
};
