#pragma once

#include "settings_ui/CDlgFmtSignPage.h"

// "署名": the 50 text templates of the signature menu, entries 0 to 49 of "署名.ini".
class CDlgFmt8 : public CDlgFmtSignPage {
public:
    static constexpr int kContentChars = 3000;

    explicit CDlgFmt8(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The page's own copy of "署名.ini", read again whenever the page is made.
    static CSignTable& Table();

    // The stored form of a typed content, which ExpandEscapes reads back: CR LF becomes "\n",
    // "\t" and "\\t" stay, every other backslash is doubled.
    static std::wstring EscapeContent(const std::wstring& typed);

protected:
    std::wstring ShownContent(const wchar_t* stored) const override;
    std::wstring StoredContent(const std::wstring& typed) const override;
};
