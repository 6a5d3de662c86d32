#pragma once

#include "settings_ui/CDlgFmtKeyPage.h"

// "キー操作": starts from a key and its modifiers, shows the command bound to it and binds,
// unbinds or resets the keys.
class CDlgFmt5 : public CDlgFmtKeyPage {
public:
    explicit CDlgFmt5(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The page's own copy of the bindings, kept for the whole run.
    static CAccelTable& Table();

private:
    void OnInit(HWND dialog);
    void OnCommand(int id);
    void OnFamily();
    void OnKey();
    void ShowBoundCommand(int key, BYTE flags);
    void OnRegister();
    void OnDelete();
    void OnReset();
    // The caption of the chosen item: its list text, "不明" for an untitled menu entry.
    std::wstring ChosenCaption() const;
    void ClearKey();
};
