#pragma once

#include "settings_ui/CDlgFmtSignPage.h"

// "マクロ登録": the 50 macro files of the macro menu, entries 50 to 99 of "署名.ini"; a path is
// stored as typed.
class CDlgFmt9 : public CDlgFmtSignPage {
public:
    static constexpr int kPathChars = MAX_PATH - 1;
    static constexpr int kFirstEntry = 50;

    explicit CDlgFmt9(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The page's own copy of "署名.ini", read again whenever the page is made.
    static CSignTable& Table();

protected:
    std::wstring ShownContent(const wchar_t* stored) const override;
    std::wstring StoredContent(const std::wstring& typed) const override;

private:
    // Chooses a macro file for the path field.
    void ChooseMacroFile();
};
