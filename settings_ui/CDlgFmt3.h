#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "動作": the cursor mode, indentation, kinsoku characters and caret margins of the format
// settings.
class CDlgFmt3 : public CDlgFmtPage {
public:
    explicit CDlgFmt3(HINSTANCE instance);

private:
    void OnInitPage() override;
    void OnCommand(int id) override;
    // The dependent controls follow their switch: greyed while it is off, values kept.
    void EnableIndentPlace();
    void EnableKinsokuTexts();
    void OnAutoIndent();
    void StoreText(int id, wchar_t* field);
};
