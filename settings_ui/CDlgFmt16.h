#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "検索": what a search that continues into the next window does there: whether the search
// dialog is shown again and which encoding files found there are read with.
class CDlgFmt16 : public CDlgFmtPage {
public:
    explicit CDlgFmt16(HINSTANCE instance);

private:
    void OnInitPage() override;
    bool OnControl(int id) override;
    void OnEncoding();
};
