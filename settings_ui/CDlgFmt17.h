#pragma once

#include "settings_ui/CDlgFmtKeyPage.h"

// "キー操作２": starts from a menu command, shows its key and binds or unbinds a key for it.
class CDlgFmt17 : public CDlgFmtKeyPage {
public:
    explicit CDlgFmt17(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The page's own copy of the bindings, kept for the whole run.
    static CAccelTable& Table();

private:
    void OnInit(HWND dialog);
    void OnCommand(int id);
    void OnFamily();
    void OnItem();
    // Lists the family's items, chooses the first and shows it.
    void ShowFirstItem(int family);
    // The caption, key text and binding of the chosen item.
    void ShowChosenItem();
    void ShowKeyText(WORD command);
    void ShowBinding(WORD command);
    void OnRegister();
    void OnDelete();
    // Titles of the signature and macro menus may have changed on their pages meanwhile.
    void OnFocus();

    int shownItem_ = -1;
};
