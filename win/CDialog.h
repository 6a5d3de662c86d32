#pragma once

#include <windows.h>

#include <vector>

// The kinds of modeless dialog: an owner window has at most one of each kind.
enum class ModelessKind : int {
    Search = 0,
    MacroStop = 1,
    GrepProgress = 2,
    ReformatProgress = 3,
};

// One registered modeless dialog.
struct CModelessEntry {
    HWND dialog;
    HWND owner;
    ModelessKind kind;
};

// Base of every dialog: bound to its dialog window at WM_INITDIALOG by the one dialog procedure
// StaticDlgProc and receiving its messages through DlgProc. The code that shows a dialog fills
// the instance, template and owner, and passes the object as the creation parameter of
// DialogBoxParamW or CreateDialogParamW. Modeless dialogs are entered in a process-wide
// registry that the message loop offers every message to.
class CDialog {
public:
    CDialog() = default;
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    virtual INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) = 0;

    static INT_PTR CALLBACK StaticDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // The object bound to a dialog window, or nullptr.
    static CDialog* FromHandle(HWND dialog);

    // Registers a modeless dialog right after its window is made.
    static void AddModeless(HWND dialog, HWND owner, ModelessKind kind);
    // Removes the first entry of the dialog; nothing when it is not registered.
    static void RemoveModeless(HWND dialog);
    static const std::vector<CModelessEntry>& ModelessEntries();
    // Whether the owner has a modeless dialog of that kind already.
    static bool HasModeless(HWND owner, ModelessKind kind);
    // Offers a message to every registered dialog in registration order (IsDialogMessageW);
    // true when one of them took it.
    static bool IsModelessMessage(MSG& msg);

    // The module whose resources hold a dialog shown over owner: the owner's, or the program's
    // when there is no owner.
    static HINSTANCE OwnerInstance(HWND owner);

    HINSTANCE hInstance = nullptr;
    const wchar_t* templateName = nullptr;
    HWND hOwner = nullptr;
    HWND hDlg = nullptr;
};
