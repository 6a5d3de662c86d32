#pragma once

#include <windows.h>
#include <prsht.h>

#include <vector>

#include "win/CButton.h"
#include "win/CModalHost.h"
#include "win/CTabCtrl.h"
#include "win/CWnd.h"

class CPropertyPage;

// The program's own modal property sheet: a top-level window with a multi-line tab strip, OK
// and Cancel, and the pages as child dialogs made when their tab is first chosen. It runs its
// own message loop with the host's windows disabled; a keyboard hook turns Esc into Cancel and F1
// into OK anywhere in the sheet. The record the pages edit is handed over in the sheet
// window's extra word 0. One sheet runs at a time.
//
// Use: construct, Create, AddPage for every page, store the record in extra word 0, DoModal,
// then destroy the pages and the sheet.
class CPropertySheet : public CWnd {
public:
    static constexpr const wchar_t* kClassName = L"PropSheet";
    static constexpr int kTabId = 16;

    CPropertySheet(CModalHost& host, const wchar_t* caption, HWND owner, int startPage);
    ~CPropertySheet() override;

    // Makes the (hidden) sheet window; 1 when it exists, else 0 after a message.
    int Create();
    void AddPage(CPropertyPage* page);
    // Runs the sheet; returns the index of the page shown when it ended with OK or Cancel,
    // -1 when it was closed otherwise.
    int DoModal();

    // Which run of a sheet of the process this is, counted from 1 as runs begin; 0 before the
    // run. A page made later in the same run sees the same number as the first page.
    int RunNumber() const { return runNumber_; }

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);

    PROPSHEETHEADERW header;
    HWND hOwner = nullptr;
    HWND hCurrentPage = nullptr;
    // 0 while running, 1 OK, 2 Cancel, -1 closed otherwise.
    int result = 0;
    int lastPage = -1;
    // In dialog units; the run converts it with the first page's font.
    RECT pageRect = {0, 0, 320, 240};
    int tabRows = 1;
    CTabCtrl tab;
    CButton okButton;
    CButton cancelButton;
    std::vector<CPropertyPage*> pages;
    // One per page, null until the page is made; only during a run.
    std::vector<HWND> pageWindows;

private:
    int Run();
    void RunLoop();
    // Enter on the sheet's OK or Cancel button presses it; true when msg was that key.
    bool PressFocusedButton(const MSG& msg);
    void PlaceWindow();
    bool Build();
    bool CreateControls();
    bool CreatePage(int index);
    void InstallHook();
    void Layout();
    // Where the current page goes: the strip's display area below its rows.
    RECT PageArea() const;
    int ButtonTop() const;
    void OnSelChange();
    void End(int code);
    void Abort();
    void DestroyPages();
    void OnDestroy();
    int ShowError(const wchar_t* text, bool titled);

    CModalHost& host_;
    SIZE pageSize_ = {};
    int runNumber_ = 0;

    // Process-wide: the hook and the sheet it talks to, and the page shown.
    static int runsBegun_;
    static int currentPage_;
    static HHOOK hook_;
    static HWND hookSheet_;
};
