#include "win/CTreeCtrl.h"

HTREEITEM CTreeCtrl::InsertItem(const wchar_t* text, int image, int selectedImage, LPARAM itemData,
                                HTREEITEM parentItem, HTREEITEM insertAfter)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parentItem;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.lParam = itemData;
    return reinterpret_cast<HTREEITEM>(::SendMessageW(hWnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}
