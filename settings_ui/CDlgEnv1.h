#pragma once

#include "settings_ui/CDlgEnvPage.h"

// "履歴": empties the search and replace, file and grep histories after asking.
class CDlgEnv1 : public CDlgEnvPage {
public:
    explicit CDlgEnv1(HINSTANCE instance);

private:
    void OnInitPage() override;
    // Empties the history of the button after asking.
    void OnCommand(int id) override;
};
