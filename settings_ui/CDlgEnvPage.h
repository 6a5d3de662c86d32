#pragma once

#include <windows.h>

#include "win/CPropertyPage.h"

class CEnvSettings;

// A page of the environment settings sheet over the application's CEnvSettings, which the
// sheet hands over in its window's extra word 0. A page changes the record when a control
// changes; OK writes the record to "環境設定.ini", Cancel reads it back from there.
class CDlgEnvPage : public CPropertyPage {
public:
    CDlgEnvPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title);

protected:
    // Takes the record from the sheet; called at WM_INITDIALOG.
    void TakeRecord(HWND dialog);
    // Carries out PSN_APPLY and PSN_RESET; true for those two.
    bool OnSheetNote(LPARAM lParam);
    // Stores the box's check state as 0 or 1 into value when it differs; true when stored.
    bool StoreCheck(int id, int& value) const;

    CEnvSettings* record = nullptr;
};
