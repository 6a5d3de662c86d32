#pragma once

#include <windows.h>

#include <vector>

#include "win/CPropertyPage.h"

class CFmtSettings;
template <class Record>
class COpenedRecord;

// A page of the format settings sheet over the application's CFmtSettings, whose address the
// sheet keeps in its window's extra word 0. A page writes a control's value into the record
// when the control changes; OK writes the whole record to "書式設定.ini" once for all the pages
// made, Cancel puts the record back as it was when the sheet opened, which drops every edit
// made on any page and keeps what the program changed before.
//
// The procedure is the base's: a page fills its controls in OnInitPage and handles its own
// controls in OnCommand (or OnControl), with its record taken from the sheet.
class CDlgFmtPage : public CPropertyPage {
public:
    // The commands of the controls firstControl to lastControl reach OnCommand.
    CDlgFmtPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title, int firstControl,
                int lastControl);

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The record the page edits: the sheet's, taken when the page is made; null before.
    CFmtSettings* record = nullptr;

protected:
    // Shows the record in the controls when the page is made (record may be null when the
    // sheet holds none); the page puts the focus itself.
    virtual void OnInitPage() = 0;
    // Whether a command of control id is the page's own, carried out while the page has its
    // record: by default the controls of the page's range go to OnCommand.
    virtual bool OnControl(int id);
    virtual void OnCommand(int) {}
    // Before OK writes the record: a page that edits a copy of its part stores it.
    virtual void BeforeApply() {}
    // After OK (applied) has written the record or Cancel has put it back.
    virtual void AfterSheetEnd(bool) {}
    // Every other message of the page; FALSE by default.
    virtual INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Stores the box's check state as 0 or 1 into value when it differs; true when stored.
    bool StoreCheck(int id, int& value) const;
    // Stores the edit box's number (_wtoi), clamped into [low, high], into value when it
    // differs; true when stored.
    bool StoreNumber(int id, int low, int high, int& value) const;

private:
    // Carries out PSN_APPLY and PSN_RESET over the record; true for those two.
    bool OnSheetNote(LPARAM lParam);
    // The pages of the sheet that were made over the same record, in tab order; this page
    // first when the sheet is not found.
    std::vector<CDlgFmtPage*> PagesOverRecord();
    // The record as the sheet's run found it, which Cancel puts back.
    static COpenedRecord<CFmtSettings>& OpenedRecord();

    int firstControl_;
    int lastControl_;
};
