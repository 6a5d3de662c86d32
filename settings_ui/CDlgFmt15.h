#pragma once

#include "settings_ui/CDlgFmtPage.h"
#include "settings_ui/CPageDictSlots.h"
#include "win/ControlFont.h"

// "クイックヒント": switches quick hints and their automatic start on, chooses the three hint
// dictionaries and the height of the hint font.
class CDlgFmt15 : public CDlgFmtPage {
public:
    static constexpr int kUseId = 12401;
    static constexpr int kAutoId = 12402;
    static constexpr int kSlotId = 12403;
    static constexpr int kOpenId = 12404;
    static constexpr int kClearId = 12405;
    static constexpr int kPathId = 12406;
    static constexpr int kFontHeightId = 12407;

    explicit CDlgFmt15(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    static CFmtSettings* record;

private:
    void OnInit();
    void OnCommand(int id);
    void EnableControls(bool enable);
    void ChooseDictionary();

    CPageDictSlots dictionaries_{kSlotId, kPathId};
    CFontHandle font_;
};
