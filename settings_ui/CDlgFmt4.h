#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "動作２": URL and bracket highlighting, the Home key and word selection of the format
// settings.
class CDlgFmt4 : public CDlgFmtPage {
public:
    explicit CDlgFmt4(HINSTANCE instance);

private:
    void OnInitPage() override;
    bool OnControl(int id) override;
    // Opening a URL by click is greyed while URLs are not highlighted; its value stays.
    void EnableClickUrl();
};
