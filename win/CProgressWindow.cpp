#include "win/CProgressWindow.h"

#include <commctrl.h>

#include <cwchar>
#include <iterator>

#include "core/CSystemCalls.h"

namespace {

// The step the dialog is made with; the bar is set directly here, not stepped.
constexpr int kStep = 20;

// The bar counts in ints: a total beyond them is scaled down.
int BarValue(uint64_t value, uint64_t total)
{
    constexpr uint64_t kMax = 0x7FFFFFFF;
    if (total <= kMax) {
        return static_cast<int>(value);
    }
    return static_cast<int>(value / (total / kMax + 1));
}

}  // namespace

CProgressWindow::CProgressWindow(HWND owner, HINSTANCE instance, const wchar_t* caption, const wchar_t* title)
    : owner_(owner), title_(title), start_(CSystemCalls::Get().GetTickCount64())
{
    dialog_.hInstance = instance;
    dialog_.templateName = CDlgProgress::kTemplateName;
    dialog_.hOwner = owner;
    if (caption) {
        wcsncpy(dialog_.caption, caption, std::size(dialog_.caption) - 1);
    }
    dialog_.step = kStep;
}

CProgressWindow::~CProgressWindow()
{
    if (window_) {
        CDialog::RemoveModeless(window_);
        ::DestroyWindow(window_);
    }
}

void CProgressWindow::Progress(uint64_t done, uint64_t total)
{
    const ULONGLONG now = CSystemCalls::Get().GetTickCount64();
    if (!tried_) {
        if (now - start_ < kShowAfterMs) {
            return;
        }
        tried_ = true;
        Show(total);
    }
    if (window_ && now - lastMove_ >= kUpdateEveryMs) {
        lastMove_ = now;
        Move(done, total);
    }
}

void CProgressWindow::Show(uint64_t total)
{
    if (!owner_) {
        return;
    }
    if (CDialog::HasModeless(owner_, ModelessKind::ReformatProgress)) {
        CSystemCalls::Get().MessageBoxW(owner_, L"エラー：既にモードレスダイアログが作成されています", title_, MB_OK);
        return;
    }
    dialog_.rangeMin = 0;
    dialog_.rangeMax = BarValue(total, total);
    window_ = ::CreateDialogParamW(dialog_.hInstance, CDlgProgress::kTemplateName, owner_, &CDialog::StaticDlgProc,
                                   reinterpret_cast<LPARAM>(&dialog_));
    if (!window_) {
        return;
    }
    CDialog::AddModeless(window_, owner_, ModelessKind::ReformatProgress);
    shown_ = true;
    // No message loop runs until the work ends: the dialog paints itself now.
    ::RedrawWindow(window_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

void CProgressWindow::Move(uint64_t done, uint64_t total)
{
    if (!dialog_.hProgress) {
        return;
    }
    // The bar keeps the range it was shown with; a later phase of the work with another total
    // is put on the same scale.
    const uint64_t range = static_cast<uint64_t>(dialog_.rangeMax);
    const uint64_t position =
        total == 0 ? 0 : (done >= total ? range : static_cast<uint64_t>(static_cast<double>(done) / total * range));
    ::SendMessageW(dialog_.hProgress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    ::UpdateWindow(dialog_.hProgress);
    ++moves_;
}
