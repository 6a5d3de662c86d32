#include "search/CDlgGrepState.h"

#include <cstdio>
#include <iterator>

#include "core/CSystemCalls.h"
#include "resources/resource.h"

namespace {

constexpr const wchar_t* kTitle = L"タルベルエディタ";
constexpr const wchar_t* kSecondModeless = L"エラー：既にモードレスダイアログが作成されています";

}  // namespace

CDlgGrepState::~CDlgGrepState()
{
    currentFile[0] = L'\0';
    stopFlag = 0;
    Close();
}

INT_PTR CDlgGrepState::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        fileText = ::GetDlgItem(dialog, IDC_GREP_STATE_FILE);
        countText = ::GetDlgItem(dialog, IDC_GREP_STATE_COUNT);
        return TRUE;
    case WM_COMMAND:
        // The button, Escape and the close box all arrive as IDCANCEL. The window stays: the
        // run closes it once it has stopped.
        if (LOWORD(wParam) == IDCANCEL) {
            stopFlag = 1;
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        return TRUE;
    default:
        return FALSE;
    }
}

bool CDlgGrepState::Open(HWND owner)
{
    if (CDialog::HasModeless(owner, ModelessKind::GrepProgress)) {
        CSystemCalls::Get().MessageBoxW(owner, kSecondModeless, kTitle, MB_OK);
        return false;
    }
    hOwner = owner;
    templateName = kTemplateName;
    hInstance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    const HWND window = ::CreateDialogParamW(hInstance, templateName, owner, &CDialog::StaticDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    if (!window) {
        return false;
    }
    CDialog::AddModeless(window, owner, ModelessKind::GrepProgress);
    return true;
}

void CDlgGrepState::Refresh()
{
    if (!hDlg) {
        return;
    }
    wchar_t count[30] = {};
    swprintf(count, std::size(count), L"%d／%d", currentIndex, fileCount);
    ::SetWindowTextW(fileText, currentFile);
    ::SetWindowTextW(countText, count);
    ::RedrawWindow(hDlg, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlgGrepState::RefreshByTime()
{
    const ULONGLONG now = CSystemCalls::Get().GetTickCount64();
    if (refreshed_ && now - refreshedAt_ < kRefreshEveryMs) {
        return;
    }
    refreshed_ = true;
    refreshedAt_ = now;
    Refresh();
}

bool CDlgGrepState::PollStop()
{
    CSystemCalls& calls = CSystemCalls::Get();
    const ULONGLONG now = calls.GetTickCount64();
    if (looked_ && now - lookedAt_ < kLookEveryMs) {
        return stopFlag != 0;
    }
    looked_ = true;
    lookedAt_ = now;
    // A paint message stays in the queue until its window is painted, so it ends the look.
    MSG message;
    for (int taken = 0; taken < kMessagesPerLook && calls.PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) &&
                        message.message != WM_PAINT;
         ++taken) {
        if (hDlg) {
            ::IsDialogMessageW(hDlg, &message);
        }
    }
    return stopFlag != 0;
}

void CDlgGrepState::Close()
{
    if (!hDlg) {
        return;
    }
    const HWND window = hDlg;
    CDialog::RemoveModeless(window);
    ::DestroyWindow(window);
    hDlg = nullptr;
    fileText = nullptr;
    countText = nullptr;
}
