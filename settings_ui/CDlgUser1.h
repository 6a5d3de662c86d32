#pragma once

#include <windows.h>

#include "view/CStampDate.h"
#include "win/CPropertyPage.h"

// The one page of the user settings sheet, "日付と時刻": what the date stamp holds, in which
// order, how its numbers are padded, the Japanese era and the weekday. It edits a record of
// its own, read from "ユーザ設定.ini" when the page is made and written there on OK.
class CDlgUser1 : public CPropertyPage {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_USER1";

    // The page block for the sheet window's module.
    explicit CDlgUser1(HINSTANCE instance);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    CStampDate record;

private:
    void OnInit();
    void OnCommand(int id);
};
