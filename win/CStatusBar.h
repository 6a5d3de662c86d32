#pragma once

#include <string>

#include "win/CWnd.h"

// The frame's status bar: the status-bar control its owner makes, taken over so that the
// texts of several parts are set with one paint.
class CStatusBar : public CWnd {
public:
    CStatusBar() = default;
    ~CStatusBar() override;

    // Takes over the control in hWnd; its creator calls it once the control exists.
    void Attach(int id);
    // Sets the text of each part whose changed flag is set. Under Wine every SB_SETTEXT
    // paints the whole bar at once; here the paints asked for meanwhile wait, and the parts
    // set are painted together at the bar's next paint.
    void SetPartTexts(const std::wstring* texts, const bool* changed, int parts);

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int height = 0;

private:
    // While set, a paint leaves the update region as it is for the next paint.
    bool holdPaints_ = false;
};
