#pragma once

#include <string>

#include "win/CDialog.h"
#include "win/CModalHost.h"

// The modal question of the macro built-in inputbox: a prompt above one edit box, OK and
// キャンセル. The caller makes one object on its stack per question.
class CDlgInputBox : public CDialog {
public:
    static constexpr const wchar_t* kTemplateName = L"IDD_MACROINPUT";
    // The answer holds at most this many characters.
    static constexpr int kMaxAnswer = 259;

    CDlgInputBox() = default;
    ~CDlgInputBox() override = default;

    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Asks the question modally, owned by the owner window and made from that window's module,
    // with the host's windows disabled meanwhile. 1 when the user answered with OK (the answer
    // is then in result), 0 when cancelled or when the dialog could not be made.
    INT_PTR Ask(HWND owner, CModalHost& host);

    // The prompt as it is shown: each backslash followed by "n" becomes a line feed, every
    // other character stays as it is.
    static std::wstring ShownPrompt(const std::wstring& prompt);

    std::wstring prompt;
    std::wstring result;
};
