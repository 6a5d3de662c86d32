#pragma once

#include "settings_ui/CDlgFmtPage.h"
#include "win/ControlFont.h"

// "単語補完＋": the prefixes that completion adds to the words of kinds 1 to 7, one field each.
class CDlgFmt14 : public CDlgFmtPage {
public:
    explicit CDlgFmt14(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    static CFmtSettings* record;

private:
    void OnInit();
    void OnPrefix(int id);

    CFontHandle font_;
};
