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
    bool OnPageFocus() override;
    // The page holds nothing but the buttons that empty a history: the focus goes to the
    // sheet's OK, so that an Enter pressed on opening empties nothing. False without an OK.
    bool FocusOk();
};
