#pragma once

#include "settings_ui/CDlgFmtPage.h"
#include "win/ControlFont.h"

// "単語補完＋": the prefixes that completion adds to the words of kinds 1 to 7, one field each.
class CDlgFmt14 : public CDlgFmtPage {
public:
    explicit CDlgFmt14(HINSTANCE instance);

private:
    void OnInitPage() override;
    // The font of the boxes goes with the sheet.
    void AfterSheetEnd(bool) override { font_.Reset(); }
    void OnCommand(int id) override;

    CFontHandle font_;
};
