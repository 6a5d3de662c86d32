#pragma once

#include "settings_ui/CDlgEnvPage.h"

// "その他": the input method at start-up, the printer settings after printing and the wheel.
class CDlgEnv3 : public CDlgEnvPage {
public:
    explicit CDlgEnv3(HINSTANCE instance);

private:
    void OnInitPage() override;
    void OnCommand(int id) override;
    // The field of a check box of the page.
    int* Field(int id) const;
};
