#pragma once

#include <windows.h>

#include "win/CPropertyPage.h"

class CFmtSettings;

// A page of the format settings sheet over the application's CFmtSettings, whose address the
// sheet keeps in its window's extra word 0. A page writes a control's value into the record
// when the control changes; OK writes the whole record to "書式設定.ini", Cancel reads it back
// from there, which drops every edit made on any page since the file was last written.
class CDlgFmtPage : public CPropertyPage {
public:
    CDlgFmtPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title);

protected:
    // The record the sheet that owns the dialog edits; each page class keeps it in a static of
    // its own at WM_INITDIALOG.
    static CFmtSettings* SheetRecord(HWND dialog);
    // Carries out PSN_APPLY and PSN_RESET over record; true for those two.
    static bool OnSheetNote(LPARAM lParam, CFmtSettings* record);
    // Stores the box's check state as 0 or 1 into value when it differs; true when stored.
    bool StoreCheck(int id, int& value) const;
    // Stores the edit box's number (_wtoi), clamped into [low, high], into value when it
    // differs; true when stored.
    bool StoreNumber(int id, int low, int high, int& value) const;
};
