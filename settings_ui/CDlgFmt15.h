#pragma once

#include "resources/resource.h"
#include "settings_ui/CDlgFmtPage.h"
#include "settings_ui/CPageDictSlots.h"
#include "win/ControlFont.h"

// "クイックヒント": switches quick hints and their automatic start on, chooses the three hint
// dictionaries and the height of the hint font.
class CDlgFmt15 : public CDlgFmtPage {
public:
    explicit CDlgFmt15(HINSTANCE instance);

private:
    void OnInitPage() override;
    // The font of the boxes goes with the sheet.
    void AfterSheetEnd(bool) override { font_.Reset(); }
    void OnCommand(int id) override;
    void EnableControls(bool enable);
    void ChooseDictionary();

    CPageDictSlots dictionaries_{IDC_FMT_HINT_DICT_SLOT, IDC_FMT_HINT_DICT_PATH};
    CFontHandle font_;
};
