#include "macro/CDlgInputBox.h"

namespace {

constexpr int kPromptControl = 2401;
constexpr int kAnswerControl = 2402;

}  // namespace

std::wstring CDlgInputBox::ShownPrompt(const std::wstring& prompt)
{
    std::wstring shown;
    shown.reserve(prompt.size());
    for (size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] == L'\\' && i + 1 < prompt.size() && prompt[i + 1] == L'n') {
            shown += L'\n';
            ++i;
        } else {
            shown += prompt[i];
        }
    }
    return shown;
}

INT_PTR CDlgInputBox::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SetDlgItemTextW(dialog, kPromptControl, ShownPrompt(prompt).c_str());
        ::SetFocus(::GetDlgItem(dialog, kAnswerControl));
        // The focus is set here, so the dialog manager must not move it.
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            wchar_t answer[kMaxAnswer + 1] = {};
            ::GetDlgItemTextW(dialog, kAnswerControl, answer, kMaxAnswer + 1);
            result = answer;
            ::EndDialog(dialog, 1);
            return TRUE;
        }
        case IDCANCEL:
            ::EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR CDlgInputBox::Ask(HWND owner, CModalHost& host)
{
    hOwner = owner;
    hInstance = CDialog::OwnerInstance(owner);
    templateName = kTemplateName;
    CModalHost::WindowsDisabled disabled(host);
    const INT_PTR answer = ::DialogBoxParamW(hInstance, templateName, hOwner, &CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    return answer == 1 ? 1 : 0;
}
