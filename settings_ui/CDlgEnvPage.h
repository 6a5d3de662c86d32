#pragma once

#include <windows.h>

#include "win/CPropertyPage.h"

class CEnvSettings;

// A page of the environment settings sheet over the application's CEnvSettings, which the
// sheet hands over in its window's extra word 0. A page changes the record when a control
// changes; OK writes the record to "環境設定.ini", Cancel puts it back as it was when the sheet
// opened (histories the program added to since the file was written included). The
// procedure is the base's: a page fills its controls in OnInitPage and handles the commands of
// its own controls in OnCommand.
class CDlgEnvPage : public CPropertyPage {
public:
    // The commands of the controls firstControl to lastControl reach OnCommand.
    CDlgEnvPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title, int firstControl,
                int lastControl);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Shows the record (null when the sheet holds none) when the page is made; the page puts
    // the focus itself.
    virtual void OnInitPage() = 0;
    // A command of one of the page's controls, while the page has its record.
    virtual void OnCommand(int id) = 0;
    // The sheet gives the page the focus when its tab is chosen; true when the page put the
    // focus itself, false to let the dialog put it on its first control.
    virtual bool OnPageFocus() { return false; }
    // Stores the box's check state as 0 or 1 into value when it differs; true when stored.
    bool StoreCheck(int id, int& value) const;

    CEnvSettings* record = nullptr;

private:
    // Carries out PSN_APPLY and PSN_RESET; true for those two.
    bool OnSheetNote(LPARAM lParam);

    int firstControl_;
    int lastControl_;
};
