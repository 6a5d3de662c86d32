#include "print/CDlgFold.h"

#include <windows.h>
#include <commctrl.h>

#include "core/CFoldInfo.h"
#include "print/FoldPrint.h"
#include "resources/resource.h"

namespace {

constexpr UINT kSelectItem = WM_APP;
constexpr UINT kToggleItem = WM_APP + 1;
constexpr size_t kMaxHeadingChars = 259;
constexpr UINT kUnchecked = 1;
constexpr UINT kChecked = 2;

UINT StateImage(HWND tree, HTREEITEM item)
{
    const LRESULT state = ::SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK);
    return static_cast<UINT>((state & TVIS_STATEIMAGEMASK) >> 12);
}

}  // namespace

CDlgFold::CDlgFold(HWND owner)
{
    hOwner = owner;
    hInstance = CDialog::OwnerInstance(owner);
    templateName = L"IDD_FOLD";
}

INT_PTR CDlgFold::Run()
{
    return ::DialogBoxParamW(hInstance, templateName, hOwner, CDialog::StaticDlgProc, reinterpret_cast<LPARAM>(this));
}

void CDlgFold::OnInitDialog()
{
    tree_ = ::GetDlgItem(hDlg, IDC_FOLD_TREE);
    if (headings.empty()) {
        ::EndDialog(hDlg, -1);
        return;
    }
    for (const std::wstring& heading : headings) {
        std::wstring text = heading.substr(0, kMaxHeadingChars);
        TVINSERTSTRUCTW insert = {};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_STATE;
        insert.item.pszText = text.data();
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
        insert.item.state = INDEXTOSTATEIMAGEMASK(kUnchecked);
        ::SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    }
}

void CDlgFold::Apply()
{
    if (!foldInfo || !tree_) {
        return;
    }
    auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int k = 0; item; ++k) {
        if (StateImage(tree_, item) != kUnchecked) {
            FoldHeading(foldInfo->entries, k);
        }
        item = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
}

LRESULT CDlgFold::OnNotify(const NMHDR& header)
{
    if (header.hwndFrom != tree_) {
        return 0;
    }
    if (header.code == NM_CLICK) {
        TVHITTESTINFO hit = {};
        ::GetCursorPos(&hit.pt);
        ::ScreenToClient(tree_, &hit.pt);
        const auto item = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (!item) {
            return 0;
        }
        // On the box the control toggles it itself; elsewhere on the item the dialog does.
        ::PostMessageW(hDlg, (hit.flags & TVHT_ONITEMSTATEICON) ? kSelectItem : kToggleItem,
                       reinterpret_cast<WPARAM>(item), 0);
    } else if (header.code == TVN_KEYDOWN) {
        const auto& key = reinterpret_cast<const NMTVKEYDOWN&>(header);
        if (key.wVKey == VK_SPACE) {
            const LRESULT caret = ::SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0);
            ::PostMessageW(hDlg, kSelectItem, static_cast<WPARAM>(caret), 0);
        }
    }
    return 0;
}

INT_PTR CDlgFold::DlgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_NOTIFY:
        OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        return TRUE;
    case kSelectItem:
        ::SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(wParam));
        return TRUE;
    case kToggleItem: {
        const auto item = reinterpret_cast<HTREEITEM>(wParam);
        TVITEMW change = {};
        change.mask = TVIF_STATE;
        change.hItem = item;
        change.stateMask = TVIS_STATEIMAGEMASK;
        change.state = INDEXTOSTATEIMAGEMASK(StateImage(tree_, item) == kChecked ? kUnchecked : kChecked);
        ::SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            Apply();
            ::EndDialog(hDlg, 1);
        } else if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(hDlg, -1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}
