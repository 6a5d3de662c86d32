#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/CAccelTable.h"
#include "win/CDialog.h"

// The key-assignment list ("キー割り当て一覧"): every key binding saved in the format settings
// file with the menu caption of its command and its key. "実行" leaves the command of the
// chosen row for the frame to run after the list has closed.
class CDlgKeyBind : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_KEYBIND";

    CDlgKeyBind() = default;
    ~CDlgKeyBind() override;

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Reads the bindings of the settings file and fills the list, one row per binding.
    void FillList();

    // The caption of the command from the command table, empty when it has none.
    std::wstring Caption(WORD command) const;
    // A TAB, the modifiers and the key's name ("\tCtrl+S"); only the modifiers for a key
    // without a name.
    static std::wstring KeyText(BYTE flags, WORD key);

    HWND list = nullptr;
    CAccelTable bindings;
    // The command to run after the list closed; 0 for none.
    uint16_t chosenCommand = 0;

private:
    void InitList();
    // The command shown for binding index: that of the first binding of the same key and flags.
    WORD ShownCommand(int index) const;
    void OnRun();
    void ReleaseFont();

    HFONT font_ = nullptr;
};
