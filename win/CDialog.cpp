#include "win/CDialog.h"

#include <algorithm>
#include <new>

#include "core/MemoryError.h"

namespace {

constexpr MemoryErrorCode kRegistryMemoryError = 2001;

std::vector<CModelessEntry>& Registry()
{
    static std::vector<CModelessEntry> registry;
    return registry;
}

}  // namespace

CDialog::~CDialog()
{
    RemoveModeless(hDlg);
    // A dialog window that outlives its object must not reach the freed object any more.
    if (hDlg && ::IsWindow(hDlg) && FromHandle(hDlg) == this) {
        ::SetWindowLongPtrW(hDlg, GWLP_USERDATA, 0);
    }
    hDlg = nullptr;
}

HINSTANCE CDialog::OwnerInstance(HWND owner)
{
    return owner ? reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(owner, GWLP_HINSTANCE))
                 : ::GetModuleHandleW(nullptr);
}

CDialog* CDialog::FromHandle(HWND dialog)
{
    return reinterpret_cast<CDialog*>(::GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

INT_PTR CALLBACK CDialog::StaticDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDialog* object = FromHandle(dialog);
    if (!object && message == WM_INITDIALOG && lParam) {
        object = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
        object->hDlg = dialog;
    }
    if (!object) {
        return FALSE;
    }
    INT_PTR result = FALSE;
    // No exception may unwind into the dialog manager: a failed message counts as not handled.
    try {
        result = object->DlgProc(dialog, message, wParam, lParam);
    } catch (...) {
        result = FALSE;
    }
    if (message == WM_NCDESTROY) {
        // A destroyed dialog leaves the registry, so the message loop never offers a message
        // to a dead (or reused) handle.
        RemoveModeless(dialog);
        ::SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
        if (object->hDlg == dialog) {
            object->hDlg = nullptr;
        }
    }
    return result;
}

void CDialog::AddModeless(HWND dialog, HWND owner, ModelessKind kind)
{
    try {
        Registry().push_back({dialog, owner, kind});
    } catch (const std::bad_alloc&) {
        FatalMemoryError(owner, kRegistryMemoryError);
    }
}

void CDialog::RemoveModeless(HWND dialog)
{
    if (!dialog) {
        return;
    }
    std::vector<CModelessEntry>& registry = Registry();
    const auto found = std::find_if(registry.begin(), registry.end(),
                                    [dialog](const CModelessEntry& entry) { return entry.dialog == dialog; });
    if (found != registry.end()) {
        registry.erase(found);
    }
}

const std::vector<CModelessEntry>& CDialog::ModelessEntries()
{
    return Registry();
}

bool CDialog::HasModeless(HWND owner, ModelessKind kind)
{
    const std::vector<CModelessEntry>& registry = Registry();
    return std::any_of(registry.begin(), registry.end(), [owner, kind](const CModelessEntry& entry) {
        return entry.owner == owner && entry.kind == kind;
    });
}

bool CDialog::IsModelessMessage(MSG& msg)
{
    // Indexes, not iterators: a dialog may leave the registry while it handles the message,
    // so the registry is read afresh after every call.
    for (size_t i = 0; i < Registry().size(); ++i) {
        const HWND dialog = Registry()[i].dialog;
        if (dialog && ::IsDialogMessageW(dialog, &msg)) {
            return true;
        }
    }
    return false;
}
