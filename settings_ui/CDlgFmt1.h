#pragma once

#include "settings_ui/CDlgFmtPage.h"

// "基本面": the font, line numbers, line spacing, tab stop, wrapping, ruler, visible marks and
// the wheel step of the format settings.
class CDlgFmt1 : public CDlgFmtPage {
public:
    explicit CDlgFmt1(HINSTANCE instance);

    // The texts of the line-number list under its settings 0 to 2.
    static const wchar_t* LineNumberDescription(int mode);

private:
    void OnInitPage() override;
    void OnCommand(int id) override;
    void OnFontName();
    void OnFontSize();
    void ChooseFont();
    void OnLineNumbers();
    void OnTabStop();
    void OnWrap(int id);
    void OnTextWidth();
    void OnRuler(int id);
};
