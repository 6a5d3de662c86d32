#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "基本面": the font, line numbers, line spacing, tab stop, wrapping, ruler, visible marks and
// the wheel step of the format settings.
class CDlgFmt1 : public CDlgFmtPage {
public:
    explicit CDlgFmt1(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The texts of the line-number list under its settings 0 to 2.
    static const wchar_t* LineNumberDescription(int mode);

private:
    void OnInit();
    void OnCommand(int id);
    void OnFontName();
    void OnFontSize();
    void ChooseFont();
    void OnLineNumbers();
    void OnTabStop();
    void OnWrap(int id);
    void OnTextWidth();
    void OnRuler(int id);

    static CFmtSettings* record_;
};
